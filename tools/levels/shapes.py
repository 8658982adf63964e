"""Cards as geometry, and the motifs that layouts are composed of. The origin is the middle of the playing field."""

import math
from functools import lru_cache
from typing import NamedTuple

CARD_WIDTH, CARD_HEIGHT = 90, 128
# What the HUD and the draw pile leave free, even when a wide screen enlarges the layout by 15%.
FIELD_CENTRE = (512, 363)
HALF_WIDTH, HALF_HEIGHT = 496, 225


class Card(NamedTuple):
    x: float
    y: float
    turn: float = 0
    layer: int = 0


@lru_cache(maxsize=None)
def axes(turn):
    return math.cos(math.radians(turn)), math.sin(math.radians(turn))


def reach(card, along_x, along_y):
    """How far the card extends from its centre in a direction."""
    cos, sin = axes(card.turn)
    return (CARD_WIDTH * abs(along_x * cos + along_y * sin) + CARD_HEIGHT * abs(along_y * cos - along_x * sin)) / 2


def overlap(a, b):
    """How far one card must move to clear the other; negative for a gap."""
    dx, dy = b.x - a.x, b.y - a.y
    if dx * dx + dy * dy > 180 ** 2:
        return -math.inf
    directions = [d for cos, sin in (axes(a.turn), axes(b.turn)) for d in ((cos, sin), (-sin, cos))]
    return min(reach(a, x, y) + reach(b, x, y) - abs(dx * x + dy * y) for x, y in directions)


def bounds(cards):
    return (min(c.x - reach(c, 1, 0) for c in cards), min(c.y - reach(c, 0, 1) for c in cards),
            max(c.x + reach(c, 1, 0) for c in cards), max(c.y + reach(c, 0, 1) for c in cards))


def fits(cards):
    left, top, right, bottom = bounds(cards)
    return max(-left, right) <= HALF_WIDTH and max(-top, bottom) <= HALF_HEIGHT


def snapped(cards):
    """On whole points and degrees, and never upside down."""
    def upright(turn):
        turn = round(turn)
        return turn - 180 * round(turn / 180)
    return [Card(round(c.x), round(c.y), upright(c.turn), c.layer) for c in cards]


def moved(cards, dx=0, dy=0, layers=0):
    return [Card(c.x + dx, c.y + dy, c.turn, c.layer + layers) for c in cards]


def turned(cards, degrees):
    cos, sin = axes(degrees)
    return [Card(c.x * cos - c.y * sin, c.x * sin + c.y * cos, c.turn + degrees, c.layer) for c in cards]


def mirrored(cards):
    return [Card(-c.x, c.y, -c.turn, c.layer) for c in cards]


def flipped(cards):
    return [Card(c.x, -c.y, -c.turn, c.layer) for c in cards]


def inside_out(cards):
    """The same picture, dealt in the opposite order."""
    top = max(c.layer for c in cards)
    return [c._replace(layer=top - c.layer) for c in cards]


def paired(cards):
    """With their mirror images; a card on the axis is its own."""
    return cards + mirrored([c for c in cards if abs(c.x) > 1])


def centred(cards):
    left, top, right, bottom = bounds(cards)
    return moved(cards, -(left + right) / 2, -(top + bottom) / 2)


def beside(middle, side, gap=24, drop=0):
    """The side motif to the right of the middle one, and its mirror image to the left."""
    edge = bounds(middle)[2] + gap if middle else gap / 2
    return middle + paired(moved(side, edge - bounds(side)[0], drop))


def repeated(motif, count, gap=24, stagger=0):
    """A symmetric row of copies, every other one dropped by the stagger."""
    cards = motif if count % 2 else []
    for index in range(count // 2):
        cards = beside(cards, motif, gap, stagger if index % 2 == 0 else 0)
    return cards


def above(upper, lower, gap=16):
    return lower + moved(upper, 0, bounds(lower)[1] - gap - bounds(upper)[3])


def offsets(count, step=1):
    return [(index - (count - 1) / 2) * step for index in range(count)]


def ripple(count, height):
    """Layers that fall from the middle of a line to a depth of `height`, rise again, and so on."""
    return [abs(int(abs(offset)) % (2 * height) - height) for offset in offsets(count)]


def line(count, dx, dy=0, layers=None, turn=0, twist=0):
    """Evenly spaced cards, by default each on the one before."""
    return [Card(offset * dx, offset * dy, turn + offset * twist, layer)
            for offset, layer in zip(offsets(count), layers or range(count))]


def rows(widths, dx=98, dy=66, layers=None, splay=0):
    """Centred rows from the top down, by default each on the one before."""
    return [Card(offset * dx, y, -offset * splay, layer)
            for width, y, layer in zip(widths, offsets(len(widths), dy), layers or range(len(widths)))
            for offset in offsets(width)]


def peak(height, dx=98, dy=66, splay=0):
    return rows(range(1, height + 1), dx, dy, splay=splay)


def diamond(width, dx=98, dy=66, layers=None):
    return rows([*range(1, width), *range(width, 0, -1)], dx, dy, layers)


def grid(columns, lines, dx=98, dy=136, layer=0):
    return [Card(x, y, 0, layer) for y in offsets(lines, dy) for x in offsets(columns, dx)]


def arc(count, radius, step, layers=None):
    """A fan about the origin, `step` degrees between cards."""
    return [turned([Card(0, -radius, 0, layer)], angle)[0]
            for angle, layer in zip(offsets(count, step), layers or range(count))]


def ring(count, radius_x, radius_y, height=1, radial=False):
    """A closed loop whose layers ripple from the top card on."""
    def oval(t):
        return radius_x * math.sin(2 * math.pi * t), -radius_y * math.cos(2 * math.pi * t)
    layers = [abs(index % (2 * height) - height) for index in range(count + 1)]
    return trail(oval, layers, radial)[:-1]


def trail(curve, layers, follow=False):
    """A card for each layer, evenly overlapping along curve(0..1); upright, or following the curve."""
    points = [curve(index / 120) for index in range(121)]
    lengths = [0]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        upright_step = max(abs(x1 - x0) / CARD_WIDTH, abs(y1 - y0) / CARD_HEIGHT)
        lengths.append(lengths[-1] + (math.hypot(x1 - x0, y1 - y0) if follow else upright_step))
    cards, at = [], 0
    for index, layer in enumerate(layers):
        wanted = lengths[-1] * index / (len(layers) - 1)
        while at < 119 and lengths[at + 1] < wanted:
            at += 1
        t = (at + (wanted - lengths[at]) / (lengths[at + 1] - lengths[at])) / 120
        (x0, y0), (x1, y1) = curve(t - 1e-4), curve(t + 1e-4)
        cards.append(Card(*curve(t), math.degrees(math.atan2(y1 - y0, x1 - x0)) if follow else 0, layer))
    return cards


def whorl(motif, count, start=0):
    """Copies of a motif all round the origin."""
    return [card for index in range(count) for card in turned(motif, start + 360 * index / count)]


def quincunx(dx=52, dy=68):
    return grid(2, 2, 2 * dx, 2 * dy) + [Card(0, 0, 0, 1)]
