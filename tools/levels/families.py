"""The families of layouts. Each makes one random attempt at its picture; the caller discards what does not work."""

import math

from shapes import (Card, above, arc, beside, centred, diamond, flipped, grid, inside_out, line, mirrored, moved,
                    offsets, paired, peak, quincunx, repeated, ring, ripple, rows, trail, turned, whorl)

FAMILIES = []


def family(function):
    FAMILIES.append(function)
    return function


def either_way(rng, cards, chance=0.5):
    return inside_out(cards) if rng.random() < chance else cards


def gap(rng):
    return rng.choice((14, 24, 40, 60))


def drop(rng):
    return rng.choice((-90, -50, 0, 50, 90))


def ornament(rng):
    """A small symmetric motif, for the middle of a ring or an empty corner: some of its cards lie on one other card, or
    on none."""
    return centred(either_way(rng, rng.choice((
        lambda: line(rng.randint(2, 4), 0, rng.choice((30, 44, 66))),
        lambda: peak(2, dy=rng.choice((40, 66))),
        lambda: diamond(2, dy=rng.choice((44, 66))),
        lambda: arc(3, 190, 15, ripple(3, 1)),
        lambda: line(3, 50, layers=ripple(3, 1)),
        lambda: rows((1, 1, 2), dy=44),
        lambda: quincunx(),
        lambda: line(rng.randint(2, 3), 0, 66),
        lambda: line(rng.randint(2, 3), 100, layers=(0, 0, 0)),
        lambda: [Card(0, 0)],
    ))(), 0.35))


@family
def peaks(rng):
    count, height = rng.choice(((3, 3), (3, 4), (2, 4), (2, 5), (4, 3), (3, 5), (4, 4)))
    apart, dx, dy = rng.randint(2, height), rng.choice((96, 100)), rng.choice((64, 66, 70))
    cards = list(dict.fromkeys(c for x in offsets(count, apart * dx) for c in moved(peak(height, dx, dy), x)))
    return either_way(rng, cards, 0.3)


@family
def mountain(rng):
    first = rng.randint(1, 4)
    cards = rows(range(first, first + rng.randint(4, 5)), rng.choice((96, 104, 116)), rng.choice((64, 66, 68)))
    return either_way(rng, cards, 0.3)


@family
def foothills(rng):
    dy = rng.choice((64, 70, 78))
    side = peak(3, 96, dy) if rng.random() < 0.6 else rows((1, 2, 1, 2, 3)[rng.randint(0, 1):], 96, dy)
    return beside(peak(rng.randint(3, 4), 96, dy), rng.choice((side, flipped(side))), rng.choice((12, 24)), drop(rng))


@family
def funnels(rng):
    widths = rng.choice(((3, 2, 1), (4, 3, 2, 1), (3, 2, 1, 1), (4, 3, 2), (3, 2, 3, 2, 1), (5, 4, 3, 2, 1)))
    funnel = either_way(rng, rows(widths, 96, rng.choice((66, 72, 78))), 0.7)
    return repeated(funnel, rng.randint(2, 3), gap(rng), drop(rng))


@family
def diamonds(rng):
    def one(width):
        return either_way(rng, diamond(width, 98, dy, rng.choice((None, ripple(2 * width - 1, width - 1)))))
    dy = rng.choice((64, 66, 70))
    return beside(one(rng.randint(2, 4)), one(rng.randint(2, 3)), gap(rng))


@family
def hourglasses(rng):
    widths = rng.choice(((3, 2, 1, 2, 3), (2, 1, 2, 1, 2), (4, 3, 2, 3, 4), (3, 2, 3), (2, 1, 1, 1, 2)))
    glass = rows(widths, 98, rng.choice((66, 78)), ripple(len(widths), rng.randint(1, 2)))
    return repeated(either_way(rng, glass), rng.randint(2, 4), gap(rng))


@family
def fans(rng):
    count = rng.choice((5, 7))
    fan = centred(arc(count, rng.choice((200, 240, 280)), rng.choice((12, 14, 16)),
                      rng.choice((None, ripple(count, 3), ripple(count, 2), ripple(count, 1)))))
    fan = either_way(rng, fan)
    lower = repeated(rng.choice((fan, flipped(fan))), rng.randint(2, 3), gap(rng))
    return above(repeated(fan, rng.randint(2, 3), gap(rng)), lower, rng.choice((16, 40)))


@family
def peacock(rng):
    radius, step, cards = rng.choice((600, 750, 900, 1200)), rng.choice((64, 70, 76)), []
    count, tiers = rng.randint(7, 9), rng.randint(3, 5)
    angle = math.degrees(93 / (radius - 64))
    for tier in range(tiers):
        cards += arc(count - tier % 2, radius + tier * step * (1 - tier / 40), angle, [tier] * count)
    return either_way(rng, cards, 0.3)


@family
def rings(rng):
    count, height = rng.choice(((12, 1), (12, 2), (12, 3), (16, 2), (16, 4), (16, 1)))
    loop = either_way(rng, ring(count, rng.choice((150, 170, 190)), 160, height))
    return beside(rng.choice(([], line(rng.randint(3, 6), 0, 56))), loop + line(rng.randint(1, 4), 0, 14), gap(rng))


@family
def wreath(rng):
    count, height = rng.choice(((24, 1), (24, 2), (24, 3), (28, 1), (32, 2), (32, 4), (36, 3)))
    loop = ring(count, rng.choice((330, 380, 425)), rng.choice((152, 160)), height, rng.random() < 0.5)
    inner = rng.choice((5, 7, 9))
    return either_way(rng, loop) + either_way(rng, line(inner, 50, layers=ripple(inner, rng.randint(1, 4))))


@family
def flowers(rng):
    petals, radius = rng.choice(((4, 112), (4, 122), (5, 132), (5, 142), (6, 146), (6, 152)))
    bloom = whorl([Card(0, -radius, 0, 1)], petals)
    bloom += whorl([Card(0, -radius + rng.choice((0, 20)))], petals, 180 / petals)
    if rng.random() < 0.5:
        bloom += line(rng.randint(1, 2), 0, 0, (2, 3), twist=90 * rng.randint(0, 1))
    return beside(rng.choice(([], ornament(rng), line(rng.randint(4, 6), 0, 60))), bloom, gap(rng))


@family
def bridge(rng):
    count, radius = rng.choice((13, 15, 17)), rng.choice((700, 900, 1300))
    deck = moved(arc(count, radius, math.degrees(52 / radius), ripple(count, rng.randint(1, 4))), 0, radius - 158, 5)
    piers = []
    for x in offsets(rng.randint(4, 7), rng.choice((110, 150, 200))):
        top = -158 + x * x / (2 * radius) + 84
        length = max(2, int((160 - top) / 56 + 1))
        piers += [Card(x, top + (160 - top) * index / (length - 1), 0, 4 - index) for index in range(length)]
    return inside_out(deck + piers) if rng.random() < 0.75 else deck + piers


@family
def gate(rng):
    count, apart = rng.choice((11, 13, 15)), rng.choice((150, 200, 250))
    lintel = moved(flipped(arc(count, 2400, 1.25, ripple(count, rng.randint(1, 3)))), 0, -2400 - 132)
    post = moved(rows(rng.choice(((1, 1, 1, 2), (2, 1, 2, 1), (1, 2, 1, 2), (1, 1, 2, 3), (2, 2, 2, 2))), dy=66),
                 apart, 58, 4)
    return lintel + paired(post)


@family
def waves(rng):
    count, crests, swell = rng.choice((15, 17)), rng.choice((1, 1.5, 2, 3)), rng.choice((20, 32, 44))
    lines, follow = rng.randint(2, 3), rng.random() < 0.5
    cards = []
    for y in offsets(lines, 156 if lines == 3 else rng.choice((170, 210))):
        height = swell if lines == 2 else 4 + swell / 8
        cards += either_way(rng,
                            trail(lambda t: (860 * (t - 0.5), y + height * math.cos(2 * math.pi * crests * (t - 0.5))),
                                       ripple(count, rng.randint(1, 4)), follow))
    return cards


@family
def spirals(rng):
    count, turns, start = rng.randint(15, 21), rng.choice((1.0, 1.15, 1.3)), rng.choice((0, 0.25, 0.5, 0.75))

    def curl(t):
        angle, size = 2 * math.pi * (start + turns * t), 1 - 0.62 * t
        return 205 * size * math.sin(angle), -172 * size * math.cos(angle)
    return beside([], centred(trail(curl, ripple(count, rng.randint(2, 4)), rng.random() < 0.4)), gap(rng))


@family
def curtain(rng):
    count, step, cards = rng.randint(7, 10), rng.choice((44, 54, 66)), []
    lengths = rng.choice(((2, 3, 4, 5, 6), (6, 5, 4, 3, 2), (5, 3, 5, 3, 5), (3, 5, 3, 5, 3), (3, 4, 5, 4, 3),
                          (6, 4, 3, 4, 6), (4, 4, 5, 5, 6)))
    anchor = rng.choice((0, 0.5, 1))
    for offset in offsets(count):
        length = lengths[int(abs(offset))]
        cards += [Card(offset * min(124, 900 // (count - 1)), (index - anchor * (length - 1)) * step, 0, index)
                  for index in range(length)]
    return cards


@family
def wall(rng):
    width, courses = rng.randint(6, 10), rng.randint(4, 5)
    bricks = rows([width - index % 2 for index in range(courses)], rng.choice((98, 110)), rng.choice((64, 66)),
                  rng.choice((None, ripple(courses, 2))))
    door = rng.choice((0, 60, 110))
    return either_way(rng, [c for c in bricks if abs(c.x) >= door or c.y < 0], 0.3)


@family
def terraces(rng):
    columns, count = rng.choice(((3, 2), (4, 2), (5, 1), (6, 1), (3, 1), (4, 1), (2, 3), (3, 3)))
    lines = rng.randint(2, 3)
    mound = [c for tier in range(min(lines, columns)) for c in grid(columns - tier, lines - tier, 100, 138, tier)]
    return either_way(rng, repeated(mound, count, gap(rng)), 0.4)


@family
def butterfly(rng):
    upper = turned(moved(rows(rng.choice(((3, 2, 1), (2, 2, 1), (2, 1, 1, 1), (3, 2, 1, 1))), 96, 62), 0, -250),
                   rng.choice((70, 75, 80)))
    upper = moved(upper, rng.choice((-30, 10, 40)), rng.choice((0, -15)))
    lower = moved(turned(line(rng.randint(3, 5), 0, 50), rng.choice((95, 105))), rng.choice((210, 260)), 150)
    return line(rng.randint(4, 6), 0, 56) + paired(either_way(rng, upper, 0.7) + either_way(rng, lower))


@family
def geese(rng):
    count, slope, cards = rng.choice((11, 13, 15, 17)), rng.choice((10, 14, 18)), []
    tilt, height = rng.choice((0, 10, 15)), rng.randint(1, 4)
    for index in range(rng.randint(2, 3)):
        length = count - rng.choice((4, 6)) * index * (index > 1 or rng.random() < 0.3)
        cards += [Card(offset * 53, abs(offset) * slope - index * 146, math.copysign(tilt, offset) if offset else 0,
                       layer)
                  for offset, layer in zip(offsets(length), ripple(length, height))]
    return either_way(rng, rng.choice((cards, flipped(cards))))


@family
def crosses(rng):
    length, dx = rng.randint(1, 2), rng.choice((50, 56))
    arm = [Card(dx * step, 72 * step, 0, length - step) for step in range(1, length + 1)]
    cross = paired(arm + flipped(arm)) + line(rng.randint(1, 3), 0, 0, range(length, length + 3))
    cross = either_way(rng, cross) if length > 1 else cross
    return beside(rng.choice((cross, either_way(rng, diamond(3)))), cross, gap(rng))


@family
def lanterns(rng):
    count, sag = rng.choice((13, 15, 17)), rng.choice((0, 30, 60))

    def rope(x):
        return -158 + sag * (1 - (x / 430) ** 2)
    cards = trail(lambda t: (860 * (t - 0.5), rope(860 * (t - 0.5))), ripple(count, rng.randint(1, 2)), True)
    lantern = rows(rng.choice(((1, 2, 1), (1, 2, 2, 1), (1, 2, 2), (1, 1, 2, 1))), 96, rng.choice((46, 56)))
    number = rng.randint(3, 5)
    for x in offsets(number, min(290, 800 / (number - 1))):
        cards += moved(lantern, x, rope(x) + 90 - lantern[0].y, 3)
    return cards


@family
def pagodas(rng):
    def tower(widths):
        return rows(widths, 96, dy, splay=splay)
    dy, splay = rng.choice((52, 62)), rng.choice((0, 0, 4))
    tall = tower(rng.choice(((1, 2, 1, 3, 2, 4), (1, 3, 2, 4, 3), (1, 2, 3, 2, 3, 4), (1, 2, 1, 2, 3))))
    short = tower(rng.choice(((1, 2, 1, 2), (1, 2, 1, 2, 3), (1, 2, 2, 3), (1, 1, 2, 1, 2))))
    return beside(tall, short, gap(rng), tall[-1].y - short[-1].y)


@family
def boat(rng):
    count, radius = rng.choice((13, 15, 17)), rng.choice((900, 1400))
    hull = moved(flipped(arc(count, radius, math.degrees(52 / radius), ripple(count, rng.randint(1, 3)))), 0,
                 158 - radius)
    sail = either_way(rng, peak(rng.randint(2, 3), 96, rng.choice((50, 66))), 0.3)
    mainsail = peak(rng.randint(3, 4), 96, rng.choice((44, 56)))
    sails = rng.choice((beside(mainsail, sail, 16, -20), repeated(mainsail, 2, 20)))
    return either_way(rng, hull) + moved(sails, 0, -160 - min(c.y for c in sails))


@family
def heart(rng):
    width, count = rng.choice((300, 350, 400)), rng.randint(13, 17)

    def half(t):
        angle = math.pi * (0.1 + 0.9 * t)
        rise = 13 * math.cos(angle) - 5 * math.cos(2 * angle) - 2 * math.cos(3 * angle) - math.cos(4 * angle)
        return width * math.sin(angle) ** 2 * (1 - 0.1 * t) - width * 0.095 * (1 - t), -11 * rise - 28
    height = rng.randint(1, 4)
    outline = trail(half, [abs(index % (2 * height) - height) for index in range(count)])
    return either_way(rng, paired(outline))


@family
def sunrise(rng):
    count, length = rng.choice((7, 8, 9)), rng.randint(3, 6)
    cards, spread, inner = [], rng.choice((140, 150, 160, 170)), rng.choice((300, 320))
    for angle in offsets(count, spread / (count - 1)):
        sin, cos = math.sin(math.radians(angle)), math.cos(math.radians(angle))
        for index in range(length):
            share = index / (length - 1)
            cards.append(Card((inner + (428 - inner) * share) * sin, -(inner - 40 + 90 * share) * cos, angle, index))
    sun = rng.choice((3, 5))
    return either_way(rng, cards, 0.3) + moved(either_way(rng, line(sun, 50, layers=ripple(sun, 1))), 0, -50)


@family
def braid(rng):
    count, knots, swell = rng.choice((15, 17, 19)), rng.randint(1, 3), rng.choice((110, 135, 158))
    layers, wave = ripple(count, rng.randint(1, 3)), rng.choice((math.sin, math.cos))
    strand = trail(lambda t: (880 * (t - 0.5), swell * wave(math.pi * knots * (t - 0.5))), layers)
    return either_way(rng, strand + moved(flipped(strand), layers=4))


@family
def stairs(rng):
    steps, dy = rng.randint(3, 5), rng.choice((64, 70))
    flight = [c for index in range(rng.randint(2, 4))
              for c in moved(line(steps, 30, dy), index * 126)]
    flight = centred(rng.choice((flight, mirrored(flight))))
    return beside(rng.choice(([], ornament(rng))), either_way(rng, flight, 0.3), gap(rng))


@family
def windmills(rng):
    blades, length = rng.choice(((4, 3), (4, 4), (4, 5), (5, 3), (5, 4), (6, 3)))
    sweep, radius = rng.choice((5, 8, 12)) if blades < 6 else 0, rng.choice((112, 124, 136)) + 6 * (blades - 4)
    blade = [turned([Card(0, -radius - (3 if sweep else 6) * index, 0, index)], sweep * index)[0]
             for index in range(length)]
    mill = whorl(either_way(rng, blade), blades, rng.choice((0, 15, 45))) + [Card(0, 0, 0, length)] * rng.randint(0, 1)
    return beside(rng.choice(([], line(rng.randint(3, 6), 0, 56))), mill, gap(rng))


@family
def lattice(rng):
    columns, dx = rng.randint(5, 8), rng.choice((112, 126, 140))
    cards = grid(columns, 3, dx, 156) + grid(columns - 1, 2, dx, 156, 1)
    if rng.random() < 0.6:
        cards += grid(columns - rng.choice((2, 4)), 1, dx, layer=2)
    hole = rng.choice((0, 0, dx * 0.8))
    return either_way(rng, [c for c in cards if abs(c.x) >= hole or abs(c.y) > 100])


@family
def crown(rng):
    count, points = rng.choice((11, 13, 15)), rng.randint(3, 5)
    cards = moved(line(count, 54, layers=ripple(count, rng.randint(1, 2))), 0, 150, 6)
    lean, widths = rng.choice((0, 5, 8)), rng.choice(((1, 1, 2), (1, 2, 1), (1, 1, 1, 1), (1, 2, 1, 1), (1, 1, 1, 2)))
    for offset in offsets(points):
        spike = rows(widths, 96, 64)
        cards += moved(turned(moved(spike, 0, -spike[-1].y), offset * lean), offset * 54 * (count - 2) / (points - 1),
                       62)
    return cards


@family
def bamboo(rng):
    count, lean, joints = rng.randint(6, 8), rng.choice((-3, 2, 3, 4)), rng.randint(4, 6)
    stalk = line(joints, 0, rng.choice((52, 60, 70)), rng.choice((None, ripple(joints | 1, 2))))
    stagger, apart = rng.choice((0, 30)), rng.choice((112, 124, 140))
    return [c for offset in offsets(count)
            for c in moved(turned(stalk, offset * lean), offset * apart, stagger * (int(abs(offset)) % 2))]


@family
def koi(rng):
    widths = rng.choice(((1, 2, 3, 4, 3, 2, 1, 2, 3), (2, 3, 4, 4, 3, 2, 1, 2, 3), (1, 2, 3, 4, 3, 4, 3, 2, 1, 2, 3),
                         (1, 2, 3, 2, 3, 2, 3, 2, 1, 2, 3), (2, 3, 4, 3, 4, 3, 2, 1, 2, 3, 4)))
    layers = ripple(len(widths), rng.randint(2, 4))
    fish = turned(rows(widths, rng.choice((96, 108)), rng.choice((60, 62, 64)), layers), rng.choice((-90, 90)))
    return either_way(rng, fish)


@family
def eye(rng):
    count, width = rng.choice((13, 15, 17)), rng.choice((760, 840))
    lid = trail(lambda t: (width * (t - 0.5), -86 - 72 * math.sin(math.pi * t)), ripple(count, rng.randint(1, 4)), True)
    pupil = rng.choice((3, 5, 7))
    return (either_way(rng, lid) + either_way(rng, flipped(lid)) +
            either_way(rng, line(pupil, 50, layers=ripple(pupil, rng.randint(1, 3)))))


@family
def pines(rng):
    tree = rows(rng.choice(((1, 2, 3, 1), (1, 2, 2, 3, 1), (1, 2, 1, 2, 1), (1, 2, 3, 2, 3, 1), (1, 2, 1, 2, 3, 1))),
                96,
                rng.choice((64, 66)))
    return repeated(either_way(rng, tree, 0.3), rng.randint(3, 4), gap(rng), drop(rng))


@family
def bowls(rng):
    count = rng.choice((7, 9))
    bowl = flipped(arc(count, rng.choice((300, 400, 500)), rng.choice((5, 6, 8)), ripple(count, rng.randint(1, 4))))
    filled = centred(above(either_way(rng, peak(rng.randint(3, 4), 96, rng.choice((44, 52))), 0.3),
                           either_way(rng, bowl), 6))
    return beside(rng.choice(([], line(rng.randint(3, 6), 0, 56))), filled, gap(rng))


# Families of small stacks, in which a card mostly lies on a single other card, a short step away.

def profile(rng, count, low, high):
    """Symmetric lengths for a row of stacks: rising to the middle, falling, alternating or even."""
    half = (count + 1) // 2
    shape = rng.choice(("rise", "fall", "alternate", "even"))
    if shape == "even":
        side = [rng.randint(low, high)] * half
    elif shape == "alternate":
        long, short = rng.randint(low + 1, high), rng.randint(low, high - 1)
        side = [long if index % 2 == 0 else short for index in range(half)]
    else:
        side = [round(low + (high - low) * index / max(1, half - 1)) for index in range(half)]
        side = side[::-1] if shape == "rise" else side
    return side[::-1] + side[count % 2:]


def spread(count, widest=900, step=(104, 112, 120)):
    """Where a row of stacks stands: evenly, a step apart, within the widest span."""
    return offsets(count, min(max(step), widest / max(1, count - 1)))


@family
def cascades(rng):
    columns = rng.randint(7, 9)
    lengths, dy = profile(rng, columns, rng.randint(1, 2), rng.randint(4, 5)), rng.choice((64, 68, 72))
    hang = rng.random() < 0.6
    cards = []
    for x, length in zip(spread(columns, 880, (rng.choice((104, 112, 124)),)), lengths):
        column = [Card(x, index * dy, 0, index) for index in range(length)]
        cards += column if hang else flipped(column)
    return either_way(rng, cards, 0.2)


@family
def drapes(rng):
    columns, dy = rng.randint(7, 9), rng.choice((64, 68))
    upper, lower = profile(rng, columns, 1, 2), profile(rng, columns, 1, 2)
    gap_between = rng.choice((150, 160))
    cards = []
    for x, above_length, below_length in zip(spread(columns, 880, (104, 112)), upper, lower):
        cards += [Card(x, -gap_between / 2 - (above_length - 1 - index) * dy, 0, index)
                  for index in range(above_length)]
        cards += [Card(x, gap_between / 2 + (below_length - 1 - index) * dy, 0, index)
                  for index in range(below_length)]
    return cards


@family
def stacks(rng):
    count, step = rng.randint(5, 7), rng.choice(((46, 20), (48, 30), (0, 66), (46, 66), (-46, 24)))
    apart, spin = rng.choice((216, 236)), rng.choice((0, 0, 5, 8))
    cards = []
    for y in offsets(2, apart):
        for x, length in zip(spread(count, 900, (120, 150)), profile(rng, count, 1, 3)):
            lean = math.copysign(step[0], x) if abs(x) > 1 else 0
            fanned = line(length, lean, step[1] if lean or abs(step[1]) >= 64 else 66, twist=math.copysign(spin, x))
            cards += moved(fanned if abs(x) > 1 else line(length, 0, 66), x, y)
    return either_way(rng, cards, 0.25)


@family
def dominoes(rng):
    lines, count = 3, rng.randint(5, 7)
    step = rng.choice(((46, 0), (48, 10), (52, 6), (46, -8)))
    cards = []
    for index, y in enumerate(offsets(lines, 150)):
        row_count = count - (index == 1) * rng.randint(0, 1)
        for x, length in zip(spread(row_count, 840, (146, 160)), profile(rng, row_count, 1, 3)):
            lean = math.copysign(step[0], x) if abs(x) > 1 else 0
            cards += moved(line(length if lean else 1, lean, step[1] * (1 - 2 * (index == 2))), x, y)
    return either_way(rng, cards, 0.3)


@family
def hands(rng):
    def hand(count):
        return centred(arc(count, rng.choice((200, 230, 260)), rng.choice((14, 16, 18))))
    upper, lower = rng.choice(((3, 4), (4, 3), (3, 3), (4, 4), (2, 3), (3, 2))), rng.choice((3, 4, 5))
    top = repeated(hand(rng.choice((3, 4, 5))), upper[0], rng.choice((16, 30)))
    bottom = repeated(hand(lower), upper[1], rng.choice((16, 30)))
    return above(either_way(rng, top, 0.3), rng.choice((bottom, flipped(bottom))), rng.choice((10, 24)))


@family
def organ(rng):
    pipes, dy = rng.choice((7, 9, 11)), rng.choice((64, 68, 72))
    lengths = profile(rng, pipes, 1, rng.randint(3, 4))
    base = rng.choice((0, 1))
    cards = []
    for x, length in zip(spread(pipes, 900, (100, 108)), lengths):
        offset = (pipes // 2 - abs(round(x / 100))) * 12 * base
        cards += [Card(x, -index * dy - offset, 0, index) for index in range(length)]
    keys = rng.choice((0, 5, 7))
    if keys:
        cards += moved(line(keys, 60, layers=ripple(keys, 2)), 0, 150)
    return either_way(rng, cards, 0.3)


@family
def garlands(rng):
    swags, count = rng.choice(((2, 7), (3, 5), (3, 7), (4, 5))), rng.choice((5, 7))
    sag = rng.choice((40, 50, 60))
    width = min(440, 900 / swags[0] - 96)

    def swag(t):
        return width * (t - 0.5), sag * (1 - (2 * t - 1) ** 2)
    one = trail(swag, ripple(swags[1], swags[1] // 2), rng.random() < 0.5)
    row = repeated(one, swags[0], 12)
    return either_way(rng, above(row, rng.choice((row, flipped(row))), rng.choice((20, 40))), 0.3)


def chain(count, dx, height, sag=0):
    """A row of cards a short step apart, its layers rising and falling, straight or bent."""
    width = dx * (count - 1) / 2 or 1
    return [Card(offset, sag * (offset / width) ** 2, 0, layer)
            for offset, layer in zip(offsets(count, dx), ripple(count, height))]


@family
def ribbons(rng):
    lines, dx = rng.choice((2, 3, 3)), rng.choice((48, 52, 56))
    longest = min(17, int(880 / dx) + 1)
    cards = []
    for index, y in enumerate(offsets(lines, rng.choice((150, 160)) if lines == 3 else rng.choice((170, 220)))):
        count = longest - 2 * rng.randint(0, 3) * (index != lines // 2) - rng.randint(0, 1) * 2
        sag = rng.choice((0, 0, 30, -30)) * (lines == 2 or index != 1)
        cards += moved(chain(count | 1, dx, rng.randint(2, 4), sag), 0, y)
    return either_way(rng, cards, 0.3)


@family
def zigzags(rng):
    lines, dx, rise = rng.choice((2, 3)), rng.choice((50, 56)), rng.choice((24, 32, 40))
    herring = rng.choice((0, 0, 10, 15))
    cards = []
    for y in offsets(lines, 150 if lines == 3 else rng.choice((180, 220))):
        count = rng.choice((11, 13, 15, 17))
        row = chain(count, dx, rng.randint(2, 3))
        phase = rng.choice((0, 1))
        cards += [Card(c.x, y + rise * ((index + phase) % 2 - 0.5),
                       herring * (1 - 2 * ((index + phase) % 2)) * (1 if c.x > 1 else -1 if c.x < -1 else 0), c.layer)
                  for index, c in enumerate(row)]
    return either_way(rng, cards, 0.3)


@family
def chevrons(rng):
    count, dx, slope = rng.choice((9, 11, 13)), rng.choice((50, 56)), rng.choice((14, 20, 26))
    number, upward = rng.choice((2, 2, 3)), rng.random() < 0.5
    slope, follow = slope if number == 2 else 10, rng.random() < 0.6
    cards = []
    for index, y in enumerate(offsets(number, 150 if number == 3 else rng.choice((170, 190)))):
        row = chain(count + 2 * (index % 2), dx, rng.randint(2, 4))
        sign = 1 if upward else -1
        cards += [Card(c.x, y + abs(c.x) * slope / dx * sign,
                       follow * math.copysign(math.degrees(math.atan(slope / dx)), c.x * sign) if abs(c.x) > 1 else 0,
                       c.layer) for c in row]
    return either_way(rng, cards, 0.3)



@family
def bows(rng):
    """Rows of pairs side by side, each held together by a card across the two."""
    apart, lift = rng.choice((96, 100)), rng.choice((0, 0, 14, -14))
    wide, tie = rng.random() < 0.3, rng.choice((0, 0, 10, 15, 45))
    cards = []
    for index, y in enumerate(offsets(3, 150)):
        count = rng.choice((3, 4, 5)) if index != 1 or rng.random() < 0.5 else rng.choice((3, 4))
        for x in spread(count, 1000 - 2 * apart, (220, 240, 260)):
            cards += [Card(x - apart / 2, y, 0, 0), Card(x + apart / 2, y, 0, 0)]
            cards += [Card(x, y + lift * (1 - 2 * (index == 2)), math.copysign(tie, x) if abs(x) > 1 else 0, 1)]
            if wide and abs(x) < 1:
                cards += [Card(x, y - 2 * lift, 0, 2)]
    return either_way(rng, cards, 0.2)
