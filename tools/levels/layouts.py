"""The set of 950 layouts: which id gets which family, size and hazard."""

import itertools
import math
import multiprocessing
import random

import hazards
import lessons
from families import FAMILIES, ornament
from shapes import HALF_HEIGHT, HALF_WIDTH, Card, bounds, centred, fits, moved, overlap, paired, turned
from tableau import MAX_DEPTH, Tableau

IDS = [*range(949), 999]
FILLER_ID, FILLER_SIZE = 999, 42
SIZES = (30, 32, 35, 37, 38, 40, 42, 43, 44, 46, 47, 48, 49, 50, 51, 52)
ATTEMPTS_PER_FAMILY, CANDIDATES_PER_FAMILY = 6000, 450
ORNAMENT_GAP = 14
LEAN_CHANCE = 0.85
# Of the attempts that the random choice of additions left without an overlay, the share that get one all the same.
MORE_OVERLAYS = 0.3
# What each layout is drawn to: its size, its number of free cards and of cards that lie on no other, and few heaps.
SIZE_WEIGHT = 5
FREE, BOTTOMS, FREE_WEIGHT, BOTTOMS_WEIGHT, HEAP_WEIGHT = (11, 21), (14, 28), 7, 7, 100
# What the set should come to on average. The layouts made so far fall short of it or overshoot, and the next targets
# lean the other way by this share of the difference, at most by the limit.
MEAN_SIZE, MEAN_FREE, MEAN_BOTTOMS, CATCH_UP, MOST_CATCH_UP = 42, 11, 13, 0.5, 8
# The share of layouts that look for a place for a keystone, which holds so many cards at least this far away.
KEYSTONE_SHARE, KEYSTONE_HOLDS, LONG_LINK = 0.22, (12, 16, 20, 24), 150
# Small layouts with critters in fixed places, for the first worlds.
PRACTICE_IDS = range(866, 882)

HAZARDS = {
    **dict(zip([*range(17, 34, 2), *range(330, 641, 3), *range(812, 820), *range(930, 936)],
               itertools.cycle((hazards.water, hazards.sand, hazards.rough)))),
    **dict.fromkeys(range(200, 219), hazards.rough),
    **dict.fromkeys(range(219, 238), hazards.sand),
    **dict.fromkeys(range(240, 258), hazards.water),
    **dict.fromkeys((430, 470), hazards.crabgrass),
}


def with_ornaments(rng, cards):
    """Adds a small motif in the middle, or a pair at the sides, where there is room to spare."""
    upright = ornament(rng)
    motif = centred(turned(upright, rng.choice((0, 5, -5, 10, -10, 15, -15, 45, -45))))
    _, _, half_width, half_height = bounds(motif)
    y = rng.choice((-1, 0, 1)) * (min(HALF_HEIGHT, bounds(cards)[3] + 20) - half_height - 1)

    def has_room(x):
        return all(overlap(new, old) < -ORNAMENT_GAP for new in moved(motif, x, y) for old in cards)
    if has_room(0):
        return cards + moved(upright, 0, y)
    places = [x for x in range(int(HALF_WIDTH - half_width), int(half_width), -16) if has_room(x)][:5]
    return cards + paired(moved(motif, places[len(places) // 2], y)) if places else cards


def with_underlay(rng, cards):
    """Slips a second card under each one of the lowest layer."""
    lowest, lift = min(card.layer for card in cards), rng.choice((0, 12, 18))
    return cards + [Card(c.x, c.y - lift, c.turn, lowest - 1) for c in cards if c.layer == lowest]


def with_overlay(rng, cards):
    """Lays a second card on each one of the highest layer."""
    highest, shift = max(card.layer for card in cards), rng.choice((12, 18))
    return cards + [Card(c.x, c.y + shift, c.turn, highest + 1) for c in cards if c.layer == highest]


def with_lean(rng, cards):
    """Leans every card by its distance from the middle, outwards like a fan held open, or inwards."""
    rate = rng.choice((0.025, 0.035, 0.045)) * rng.choice((1, -1))
    return [c._replace(turn=c.turn + rate * c.x) for c in cards]


def attempt(rng, family):
    cards = centred(family(rng))
    if not fits(cards):
        return None
    additions = rng.sample((with_ornaments, with_ornaments, with_ornaments, with_underlay, with_overlay),
                           rng.randint(0, 5))
    if with_overlay not in additions and rng.random() < MORE_OVERLAYS:
        additions.append(with_overlay)
    for addition in additions:
        larger = centred(addition(rng, cards))
        if len(larger) <= max(SIZES) and fits(larger):
            cards = larger
    if rng.random() < LEAN_CHANCE:
        leaning = centred(with_lean(rng, cards))
        cards = leaning if fits(leaning) else cards
    if not min(SIZES) - 2 <= len(cards) <= max(SIZES):
        return None
    tableau = Tableau(cards, family.__name__)
    return tableau if tableau.is_sound() else None


def candidates(family):
    """Sound layouts of the family, no two alike."""
    rng = random.Random(family.__name__)
    found = {}
    for _ in range(ATTEMPTS_PER_FAMILY):
        if tableau := attempt(rng, family):
            found.setdefault(tableau.outline(), tableau)
        if len(found) == CANDIDATES_PER_FAMILY:
            break
    return list(found.values())


def turn_up(rng, tableau):
    """Shows some covered cards, a whole tier at a time, so that the player can plan ahead."""
    tier = tableau.tiers()
    shown = rng.choices(((), (1,), (2,), (1, 3), (2, 4), range(10)), (44, 26, 14, 6, 9, 1))[0]
    for slot in tableau.slots:
        slot.face_up |= tier[slot] in shown


def add_keystone(rng, tableau):
    """Lets a free card in the middle hold down buried cards far out, so that the layout must be opened from the centre.

    Only face-down cards that something visibly lies on are held: such a card stays face down while it is held, so that
    none looks free that is not."""
    tier = tableau.tiers()
    lying_on_others = {upper for slot in tableau.slots for upper in slot.covers}
    middle = [slot for slot in tableau.free() if abs(slot.card.x) <= 1 and slot.kind == "N" and slot in lying_on_others]
    if not middle:
        return

    def far_from(keystone):
        return [slot for slot in tableau.slots if slot.covers and not slot.face_up and slot.kind == "N" and
                not slot.lock and math.dist(slot.card[:2], keystone.card[:2]) > LONG_LINK]
    keystone = max(middle, key=lambda slot: (len(far_from(slot)), -abs(slot.card.y)))
    far = far_from(keystone)
    groups = sorted(hazards.twins(far), key=lambda group: -tier[group[0]])
    for slot in hazards.take(groups, rng.choice(KEYSTONE_HOLDS)):
        slot.covers.append(keystone)
    tableau.restack()


def add_critters(rng, tableau):
    code = rng.choice((lessons.SKYBALL, lessons.WORM, lessons.EXPLOSIVE))
    for slot in rng.choice(hazards.twins(tableau.free())):
        slot.kind = code


def finished(rng, layout_id, candidate):
    tableau = Tableau([slot.card for slot in candidate.slots], candidate.family)
    turn_up(rng, tableau)
    if layout_id in PRACTICE_IDS:
        add_critters(rng, tableau)
    placed = layout_id not in HAZARDS or HAZARDS[layout_id](rng, tableau)
    if placed and rng.random() < KEYSTONE_SHARE:
        add_keystone(rng, tableau)
    return tableau if placed and tableau.depth() <= MAX_DEPTH else None


def heaped(tableau):
    """The share of covered cards that lie under more than one card, those under four or more counting 2.5 times."""
    counts = [len(slot.covers) for slot in tableau.slots if slot.covers]
    return sum((count > 1) + 1.5 * (count > 3) for count in counts) / len(counts)


class Tally:
    """The shape of the layouts made so far, against what the whole set should come to."""

    def __init__(self):
        self.count, self.sums = 0, [0, 0, 0]

    def add(self, tableau):
        self.count += 1
        for index, value in enumerate((len(tableau.slots), len(tableau.free()), len(tableau.bottoms()))):
            self.sums[index] += value

    def leaning(self, size, free, bottoms):
        """The drawn targets, moved towards what makes up for the difference so far."""
        def leaned(value, mean, index):
            shortfall = mean * self.count - self.sums[index]
            return value + max(-MOST_CATCH_UP, min(MOST_CATCH_UP, round(CATCH_UP * shortfall)))
        return leaned(size, MEAN_SIZE, 0), leaned(free, MEAN_FREE, 1), leaned(bottoms, MEAN_BOTTOMS, 2)


def make(layout_id, pools, taken, tally):
    """Takes the candidate nearest to a drawn size and openness, from the id's family or else the next that has one.

    A candidate whose cards lie where those of a layout already made lie is passed over: stacked in another order, they
    still look the same to a player."""
    rng = random.Random(layout_id)
    size = FILLER_SIZE if layout_id == FILLER_ID else min(SIZES) if layout_id in PRACTICE_IDS else rng.choice(SIZES)
    free, bottoms = rng.randint(*FREE), rng.randint(*BOTTOMS)
    if layout_id != FILLER_ID and layout_id not in PRACTICE_IDS:
        size, free, bottoms = tally.leaning(size, free, bottoms)

    def distance(tableau):
        return (SIZE_WEIGHT * abs(len(tableau.slots) - size) + FREE_WEIGHT * abs(len(tableau.free()) - free) +
                BOTTOMS_WEIGHT * abs(len(tableau.bottoms()) - bottoms) + HEAP_WEIGHT * heaped(tableau))
    for step in range(len(pools)):
        pool = pools[(layout_id + step) % len(pools)]
        for candidate in sorted(pool, key=distance):
            if (layout_id == FILLER_ID and len(candidate.slots) != size) or candidate.places() in taken:
                continue
            if tableau := finished(rng, layout_id, candidate):
                pool.remove(candidate)
                taken.add(candidate.places())
                tally.add(tableau)
                return tableau
    raise RuntimeError(f"no family has a layout left for id {layout_id}")


def build():
    with multiprocessing.Pool() as workers:
        pools = workers.map(candidates, FAMILIES, 1)
    by_hand, taken, tally = lessons.layouts(), set(), Tally()
    return {layout_id: by_hand.get(layout_id) or make(layout_id, pools, taken, tally) for layout_id in IDS}


def document(tableaus):
    return {f"Level{layout_id:03}_json": tableau.document() for layout_id, tableau in tableaus.items()}
