#!/usr/bin/python3
"""Prints the shape of the layouts in content/data/layouts.json beside what the set aims at: figures.py [--made]

With --made, only the generated layouts count, not the teaching ones."""

import math
import sys
from collections import Counter
from statistics import mean, quantiles

import documents
import lessons
from layouts import LONG_LINK


def tiers(slots):
    """For each slot, the longest chain of slots on top of it."""
    tier = {}

    def of(slot_id):
        if slot_id not in tier:
            tier[slot_id] = max((of(upper) + 1 for upper in covers[slot_id]), default=0)
        return tier[slot_id]
    covers = {slot["id"]: [upper for upper in slot["covers"] if upper != "-1"] for slot in slots}
    return {slot_id: of(slot_id) for slot_id in covers}


def quartiles(values):
    return "/".join(f"{value:.0f}" for value in quantiles(values, n=4))


def share(count, total):
    return f"{count / total:.1%}"


def figures(layouts):
    sizes, free, bottoms, depths, xs, ys, turns, links, long_layouts = [], [], [], [], [], [], [], [], 0
    kinds, face_down, covered, covered_up, cover_counts = Counter(), 0, 0, 0, Counter()
    for layout in layouts:
        slots = layout["level"]["cards"]
        by_id = {slot["id"]: slot for slot in slots}
        on_others = {upper for slot in slots for upper in slot["covers"]}
        sizes.append(len(slots))
        free.append(sum(slot["covers"] == ["-1"] for slot in slots))
        bottoms.append(sum(slot["id"] not in on_others for slot in slots))
        depths.append(max(tiers(slots).values()) + 1)
        own_links = []
        for slot in slots:
            xs.append(int(slot["x"]))
            ys.append(int(slot["y"]))
            turns.append(int(slot.get("rotation", 0)))
            kinds[slot["type"]] += 1
            face_down += slot["faceUp"] == "0"
            uppers = [by_id[upper] for upper in slot["covers"] if upper != "-1"]
            if uppers:
                covered += 1
                covered_up += slot["faceUp"] == "1"
                cover_counts[min(len(uppers), 4)] += 1
            own_links += [math.dist((int(slot["x"]), int(slot["y"])), (int(upper["x"]), int(upper["y"])))
                          for upper in uppers]
        links += own_links
        long_layouts += any(length > LONG_LINK for length in own_links)
    total = len(xs)
    most_covers = max(len(slot["covers"]) for layout in layouts for slot in layout["level"]["cards"])
    return [
        ("layouts", f"{len(layouts)}", ""),
        ("slots", f"{min(sizes)}-{max(sizes)}, quartiles {quartiles(sizes)}, "
                  f"{share(sum(size >= 30 for size in sizes), len(sizes))} 30 or more",
         "14-52, quartiles 37/42/47, nearly all 30 or more"),
        ("free", f"{min(free)}-{max(free)}, mean {mean(free):.1f}", "1-22, mean 11"),
        ("bottoms", f"{min(bottoms)}-{max(bottoms)}, mean {mean(bottoms):.1f}", "4-30, mean 13"),
        ("depth", f"{min(depths)}-{max(depths)}, {share(sum(3 <= d <= 6 for d in depths), len(depths))} 3-6",
         "2-10, mostly 3-6"),
        ("x", f"{min(xs)}-{max(xs)}", "within 45-978"),
        ("y", f"{min(ys)}-{max(ys)}", "within 168-543"),
        ("rotation", f"{min(turns)} to {max(turns)}, 0 on {share(turns.count(0), total)}", "-135 to 135, 0 on 58%"),
        ("face down", share(face_down, total), "59%"),
        ("covered slots face up", share(covered_up, covered), "1 in 5"),
        ("covered slots with 1/2/3/4+ on them",
         "/".join(share(cover_counts[n], covered) for n in range(1, 5)) + f", most {most_covers}",
         "45/33/14/8%, most 16"),
        ("link length",
         f"quartiles {quartiles(links)}, {share(sum(40 <= length <= 85 for length in links), len(links))} 40-85",
         "half 40-85"),
        ("links over 150", f"{share(sum(length > LONG_LINK for length in links), len(links))}, "
                           f"in {share(long_layouts, len(layouts))} of layouts", "about 3%, in 1 layout of 7"),
        ("types", ", ".join(f"{kind} {share(count, total)}" for kind, count in kinds.most_common()), "N 96%"),
    ]


def main():
    document = documents.read(documents.DATA / "layouts.json")
    made_by_hand = set(lessons.layouts()) if "--made" in sys.argv[1:] else set()
    chosen = [layout for key, layout in document.items() if int(key[5:8]) not in made_by_hand]
    rows = figures(chosen)
    width = max(len(name) for name, _, _ in rows)
    for name, measured, aim in rows:
        print(f"{name:<{width}}  {measured}" + (f"   [aim: {aim}]" if aim else ""))


if __name__ == "__main__":
    main()
