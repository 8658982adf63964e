"""The blank that every card is printed on, and the marks of rank and suit. Units are atlas pixels."""

from typing import NamedTuple

from drawing import INK, Region, circle, element, group, paint, rect, text, use

WIDTH, HEIGHT = 180, 256
PAPER = "#fffcf0"


class Suit(NamedTuple):
    pip: str
    dark: str
    light: str


# In the order of the card numbers.
SUITS = (
    Suit("pip-club", "#6b35a3", "#cfaee8"),
    Suit("pip-spade", "#1a5fae", "#9ccbf2"),
    Suit("pip-diamond", "#c85a00", "#ffc073"),
    Suit("pip-heart", "#1f7a35", "#8fd081"),
)


def window(fill, **attributes):
    """The printed area inside the card's margin."""
    return rect(10, 10, 160, 236, fill, rx=9, **attributes)


def card(name, picture, rim, marks=""):
    """All cards share this outline, so that one back can be painted over another."""
    blank = rect(2, 2, 176, 252, paint("paper"), rx=16, stroke=INK, stroke_width=3)
    clip = element("clipPath", window(INK), id="window")
    printed = element("g", picture, clip_path="url(#window)")
    return Region(name, WIDTH, HEIGHT, blank + clip + printed + window("none", stroke=rim, stroke_width=3.5) + marks)


def patterned(ground, pattern, opacity, scale=1):
    weave = rect(-300, -300, 600, 600, paint(pattern), opacity=opacity)
    return window(paint(ground)) + group(weave, WIDTH / 2, HEIGHT / 2, scale)


def haloed(draw, width):
    """Draws a mark over a paper-coloured copy of itself, which keeps it legible on any picture."""
    return draw(stroke=PAPER, stroke_width=width, stroke_linejoin="round") + draw()


def pip(suit, x, y, size, turn=0):
    return haloed(lambda **halo: use(suit.pip, x, y, size / 100, turn, fill=suit.dark, **halo), 600 / size)


def badge(suit):
    return circle(146, 221, 25, suit.dark, stroke=PAPER, stroke_width=4)


def rank_marks(label, suit):
    """The rank, large at the top left and again in a badge at the bottom right."""
    wide = len(label) > 1
    spacing = -4 if wide else 0
    large = haloed(lambda **halo: text(label, 14 if wide else 17, 69, 68, suit.dark, letter_spacing=spacing, **halo), 9)
    small = text(label, 145 if wide else 146, 233 if wide else 235, 32 if wide else 38, "#fff", text_anchor="middle",
                 letter_spacing=spacing / 2)
    return large + badge(suit) + small
