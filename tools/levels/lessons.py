"""The teaching layouts, composed and scripted by hand."""

import random

import hazards
from shapes import (above, arc, beside, centred, diamond, flipped, grid, inside_out, line, moved, peak, quincunx,
                    repeated, ring, ripple, rows)
from tableau import Tableau

SKYBALL, WORM, EXPLOSIVE = "P01", "P02", "P03"


def lesson(cards, pile=(), ranks=(), suits="", critters=(), hazard=None, open_tiers=0):
    """`ranks` and `suits` go to the slots in the order in which they can be played: tier by tier, as dealt.
    A critter is (code, x, y), and takes the free slot nearest to that point."""
    tableau = Tableau(cards, "lesson")
    assert tableau.is_sound()
    tableau.pile_top = list(pile)
    tier = tableau.tiers()
    for slot in tableau.slots:
        slot.face_up = tier[slot] <= open_tiers
    for code, x, y in critters:
        plain = [slot for slot in tableau.free() if slot.kind == "N"]
        min(plain, key=lambda slot: abs(slot.card.x - x) + abs(slot.card.y - y)).kind = code
    order = sorted((slot for slot in tableau.slots if slot.kind == "N"), key=lambda s: (tier[s], s.card.x, s.card.y))
    for slot, rank in zip(order, ranks):
        slot.rank = rank
    for slot, suit in zip(order, suits):
        slot.suit = suit
    if hazard:
        placed = hazard(random.Random(1), tableau)
        assert placed
    return tableau


def sand_with_free_wedge(rng, tableau):
    return hazards.sand(rng, tableau, wedge_tiers=(0,))


def fan(count=5, radius=200, step=11):
    return centred(inside_out(arc(count, radius, step, ripple(count, count // 2))))


def layouts():
    three_hills = repeated(rows((2, 3), dy=76), 3, 30)
    chain = line(15, 54, layers=ripple(15, 1))
    long_chain = line(17, 54, layers=ripple(17, 1))
    return {
        # Level 1. The leftmost card is dealt first, and so is the one that the first lesson points at.
        900: lesson(three_hills, pile=(6, 10), ranks=(7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 9, 8, 7),
                    suits="HDCSHDCSH"),
        901: lesson(repeated(rows((2, 3, 4, 3, 4)), 2, 60), pile=(11,), open_tiers=1,
                    ranks=(10, 11, 12, 1, 2, 3, 4, 5, 6, 5)),
        902: lesson(rows((6, 7, 8, 9), 100, 72), pile=(4,), ranks=(3, 4, 5, 13, 9, 10, 11, 10, 9), suits="SSHHDDCC"),
        # Level 2: a row for the worm, a column for the skyball, a heap for the explosive.
        903: lesson(above(chain, chain, 60), pile=(3,), ranks=(2, 4, 5, 6), critters=[(WORM, -400, 100)]),
        904: lesson(beside(line(6, 0, 60), rows((2, 3, 2, 3, 4)), 40), pile=(8,), ranks=(7, 6, 5, 4),
                    critters=[(SKYBALL, 0, 160)]),
        905: lesson(beside(diamond(3, layers=ripple(5, 2)), rows((3, 2, 3, 2, 3)), 30), pile=(5,), ranks=(6, 7, 8, 9),
                    critters=[(EXPLOSIVE, 0, 0)]),
        # The limited pile, then a run long enough for a super combo.
        906: lesson(beside(peak(4), rows((2, 3, 2, 3), 96), 12), ranks=(4, 5, 6, 7), critters=[(WORM, 0, 160)]),
        907: lesson(rows((7, 8, 9, 8), 100, 80), pile=(1,), open_tiers=1, suits="HHDDCCSS",
                    ranks=(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 11, 10, 9, 8, 7, 6)),
        # Nothing plays on the first discards, which calls for the shuffle.
        908: lesson(repeated(rows((2, 3, 2, 3)), 3, 30), pile=(6, 7), ranks=(1, 10, 3, 12, 2, 11, 3),
                    critters=[(EXPLOSIVE, -320, 160), (EXPLOSIVE, 320, 160)], open_tiers=1),
        # The store; then a fork whose wrong branch is worth taking back.
        909: lesson(above(repeated(fan(), 3, 12), repeated(flipped(fan()), 3, 12), 60), ranks=(8, 9, 10),
                    critters=[(EXPLOSIVE, -200, -100), (EXPLOSIVE, 200, -100)]),
        910: lesson(beside(diamond(3), rows((2, 3, 2, 3)), 30), pile=(7,), ranks=(8, 11, 2, 6, 5, 4),
                    critters=[(WORM, 0, 160)]),
        # Two open tableaus with more than the 52 plays that flawless mode needs, even when bonus cards take a few.
        911: lesson(above(long_chain, moved(long_chain, layers=2), -50), ranks=(5, 6, 7, 8), open_tiers=3,
                    critters=[(EXPLOSIVE, 0, 0)]),
        912: lesson(repeated(grid(3, 3) + grid(2, 2, layer=1), 2, 80), open_tiers=1,
                    critters=[(EXPLOSIVE, -190, 0), (EXPLOSIVE, 190, 0)]),
        # One card blocks a run: for the bullseye. A run has a gap: for the joker. Much to clear: for the mega.
        913: lesson(beside(inside_out(flipped(peak(3))), rows((2, 3, 2, 3, 2)), 30), pile=(3,), open_tiers=1,
                    ranks=(4, 5, 11, 6, 7)),
        914: lesson(rows((8, 7, 8, 9), 100, 84), pile=(2,), ranks=(3, 4, 5, 9, 10, 11, 12, 1),
                    critters=[(SKYBALL, 0, 160)]),
        915: lesson(rows((8, 9, 8, 9, 8), 100, 72), ranks=(9, 10, 11),
                    critters=[(WORM, -400, 160), (SKYBALL, 400, 160)]),
        # Water, sand and rough.
        916: lesson(repeated(rows((3, 2, 3), dy=84), 3, 30), ranks=(2, 3, 4, 5, 6, 7), hazard=hazards.water),
        917: lesson(beside(rows((2, 3, 4, 3, 4), 96), rows((1, 2, 1, 2, 3), 96), 12), ranks=(9, 10),
                    hazard=sand_with_free_wedge),
        918: lesson(rows((6, 7, 8, 9), 104, 84), ranks=(6, 7, 8), hazard=hazards.rough),
        # The lucky bounce needs a plain free card in the lower half; the de-fuser needs hazards.
        919: lesson(beside(rows((1, 2, 3, 2, 3)), rows((2, 3, 2, 3)), 40, 33), open_tiers=1),
        920: lesson(grid(7, 3, 126, 150) + grid(6, 2, 126, 150, 1), hazard=hazards.rough),
        # Playgrounds for the critters.
        260: lesson(ring(24, 400, 158, 2) + line(7, 50, layers=ripple(7, 1)),
                    critters=[(WORM, -150, 0), (WORM, 150, 0), (SKYBALL, 0, 160)]),
        261: lesson(above(repeated(peak(2, dy=30), 4, 50), repeated(quincunx(), 4, 50)), ranks=(1, 2, 3, 4, 5, 6),
                    critters=[(EXPLOSIVE, -370, 100), (EXPLOSIVE, 370, 100)]),
    }
