"""Puts hazards on a tableau, symmetrically. Each function answers whether the tableau had a place for them."""

import math

MIN_OPEN_CARDS = 4


def twins(slots):
    """The slots grouped with their mirror images, from the middle outwards."""
    groups = {}
    for slot in sorted(slots, key=lambda s: (abs(s.card.x), s.card.y)):
        groups.setdefault((abs(slot.card.x), slot.card.y), []).append(slot)
    return list(groups.values())


def take(groups, count):
    chosen = []
    for group in groups:
        if len(chosen) < count:
            chosen += group
    return chosen


def from_middle_or_edge(rng, slots, count):
    return take(twins(slots)[::rng.choice((1, -1))], count)


def peeks_out(slot):
    return all(math.dist(slot.card[:2], upper.card[:2]) >= 60 for upper in slot.covers)


def rough(rng, tableau):
    groups = twins(tableau.free())
    rng.shuffle(groups)
    chosen = take(groups, rng.choice((1, 2, 3, 4, 4, 6, 8)))
    for slot in chosen:
        slot.kind = "R"
    return len(tableau.free()) - len(chosen) >= MIN_OPEN_CARDS - 1


def water(rng, tableau):
    """Water cards lie free, so that none can be locked away under another's pond."""
    chosen = from_middle_or_edge(rng, tableau.free(), rng.choice((3, 3, 4, 5, 6, 8)))
    for slot in chosen:
        slot.kind = "W"
    pond = [slot for slot in tableau.slots if any(upper.kind == "W" for upper in slot.covers)]
    for slot in pond:
        slot.lock, slot.face_up = "waterLocked", False
    return len(chosen) >= 3 and 2 <= len(pond) <= len(tableau.slots) / 3


def sand(rng, tableau, wedge_tiers=(1, 2)):
    locked = from_middle_or_edge(rng, tableau.free(), rng.choice((2, 3, 4, 6)))
    trap = [slot for slot in tableau.slots if slot in locked or slot.above() & set(locked)]
    tier = tableau.tiers()
    places = [slot for slot in tableau.slots if slot not in trap and tier[slot] in wedge_tiers and peeks_out(slot)]
    if not places or len(trap) > len(tableau.slots) * 0.6 or len(tableau.free()) - len(locked) < MIN_OPEN_CARDS:
        return False
    wedge = min(places, key=lambda slot: abs(slot.card.x))
    wedge.kind, wedge.face_up = "D", True
    for slot in trap:
        slot.kind, slot.face_up = "S", False
    for slot in locked:
        slot.lock = "sandLocked"
        slot.covers.append(wedge)
    tableau.restack()
    return True


def crabgrass(rng, tableau):
    twins(tableau.free())[0][0].kind = "GG"
    return len(tableau.free()) >= 2 * MIN_OPEN_CARDS
