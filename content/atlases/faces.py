"""The two decks. Card number = 13 x suit + rank."""

import math

from card import PAPER, SUITS, badge, card, haloed, pip, rank_marks, window
from drawing import INK, circle, paint, use
from months import GOLD, MONTHS, RED

WILD = 13
LETTERS = {1: "A", 11: "J", 12: "Q", 13: "K"}
WILD_GARLANDS = ("iris", "blossom", "maple", "plum")
# What a court figure holds, by suit: (drawing, scale, turn).
REGALIA = (("iris", .56, -12), ("fan", .66, -20), ("lantern", .54, 0), ("peony", .5, 0))

# Pips of the classic ranks, as (column, row) with both from -1 to 1.
CORNERS = [(x, y) for x in (-1, 1) for y in (-1, 1)]
SIX = CORNERS + [(-1, 0), (1, 0)]
EIGHT = CORNERS + [(x, y / 3) for x, y in CORNERS]
PIPS = {
    2: [(0, -.7), (0, .7)], 3: [(0, -1), (0, 0), (0, 1)], 4: [(x, y * .75) for x, y in CORNERS],
    5: CORNERS + [(0, 0)], 6: SIX, 7: SIX + [(0, -.5)], 8: SIX + [(0, -.5), (0, .5)],
    9: EIGHT + [(0, 0)], 10: EIGHT + [(0, -2 / 3), (0, 2 / 3)],
}


def suit_circle(suit, **attributes):
    return circle(90, 146, 77, suit.light, **attributes)


def flower_face(name, suit_index, rank):
    suit = SUITS[suit_index]
    # The animals move on by a suit each month, so that every suit has three.
    scene = MONTHS[rank - 1]()[(suit_index + rank) % 4]
    return card(name, suit_circle(suit) + scene, suit.dark, rank_marks(str(rank), suit) + pip(suit, 33, 93, 32))


def wild_face(name, suit_index):
    suit = SUITS[suit_index]
    picture = window(paint("gold")) + use("rays", 90, 146, 4, fill="#fff6c8", opacity=.7)
    picture += circle(90, 146, 62, suit.light, stroke=PAPER, stroke_width=4)
    for i in range(10):
        angle = math.tau * i / 10
        picture += use(WILD_GARLANDS[suit_index], 90 + 64 * math.sin(angle), 146 - 64 * math.cos(angle), .27, 36 * i,
                       fill=RED)
    picture += haloed(lambda **halo: use("asterisk", 90, 146, .98, fill=suit.dark, **halo), 9)
    marks = haloed(lambda **halo: use("asterisk", 43, 44, .56, fill=suit.dark, **halo), 16)
    marks += pip(suit, 144, 38, 34) + badge(suit) + use("asterisk", 146, 221, .36, fill="#fff")
    return card(name, picture, suit.dark, marks)


def classic_picture(suit_index, rank):
    suit = SUITS[suit_index]
    if rank == 1:
        ring = circle(90, 146, 68, "none", stroke=PAPER, stroke_width=2.5)
        return (suit_circle(suit) + ring + pip(suit, 90, 146, 104)
                + use("blossom-shape", 90, 144, .36, fill=PAPER) + circle(90, 144, 4, GOLD))
    if rank in PIPS:
        size = 48 if rank <= 4 else 40 if rank <= 6 else 33
        pips = "".join(pip(suit, 88 + 35 * x, 142 + 48 * y, size, 180 * (y > 0)) for x, y in PIPS[rank])
        return suit_circle(suit, opacity=.55) + pips
    hand = circle(52, 234, 9, "#ffe4c6", stroke=INK, stroke_width=2)
    held, scale, turn = REGALIA[(suit_index + rank) % 4]
    return (suit_circle(suit) + use(f"courts.svg#{LETTERS[rank]}", 0, 6, color=suit.dark)
            + use(held, 48, 208, scale, turn, fill=RED) + hand)


def classic_face(name, suit_index, rank):
    suit = SUITS[suit_index]
    marks = rank_marks(LETTERS.get(rank, str(rank)), suit) + pip(suit, 144, 40, 38)
    return card(name, classic_picture(suit_index, rank), suit.dark, marks)


def faces():
    for suit_index in range(len(SUITS)):
        for rank in range(1, 14):
            name = f"card{13 * suit_index + rank:04}"
            yield wild_face(name, suit_index) if rank == WILD else flower_face(name, suit_index, rank)
            yield classic_face(name + "b", suit_index, rank)
