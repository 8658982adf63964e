"""Trees, grasses and flowers. Each grows up from its origin; a tree is about 130 high."""

import math

from drawing import group, line, path, use

from .brush import SNOW, beam, dark, dots, fade, light, limb, lit, oval, polyline, puff, shadow, shape, spline, spots

BARK, PINK, GREEN, PINE = "#6b4230", "#f9aec4", "#5aa846", "#2a7d52"
AUTUMN = ("#dd3f2a", "#ee7426", "#f3ae2b", "#c92f35")
CLUMPS = ((0, -104, 33), (-33, -88, 27), (34, -90, 28), (-46, -64, 22), (47, -65, 22), (-2, -78, 29))


def _florets(places, colour, size):
    petals = [
        (x + size * math.sin(i * math.tau / 5), y - size * math.cos(i * math.tau / 5))
        for x, y in places
        for i in range(5)
    ]
    return dots(petals, colour, size * 1.35) + dots(places, "#f3a93a", size * 0.9)


def _star_leaves(places, colour, size):
    rim = [
        (math.sin(i * math.tau / 12) * reach, -math.cos(i * math.tau / 12) * reach)
        for i, reach in enumerate((1, 0.4, 0.95, 0.35, 0.7, 0.2, 0.3, 0.2, 0.7, 0.35, 0.95, 0.4))
    ]
    return path("".join(polyline((x + u * size, y + v * size) for u, v in rim) + "Z" for x, y in places), fill=colour)


def _clump(rng, x, y, radius, colour, sprinkle=None):
    drawing = shape(
        puff(x, y, radius, radius * 0.68, rng, 11), fade(colour, dark(colour, 0.14)), dark(colour, 0.5), 1.3
    )
    drawing += path(puff(x - 3, y - radius * 0.2, radius * 0.7, radius * 0.4, rng, 9), fill=light(colour, 0.26))
    if sprinkle:
        drawing += sprinkle(spots(rng, 5, x - radius * 0.8, y - radius * 0.45, x + radius * 0.8, y + radius * 0.55))
    return drawing


def tree(rng, colour=GREEN, sprinkle=None):
    trunk = shape(
        "M-13 1Q-4-10-6-32Q-14-46-36-58L-32-63Q-12-54-3-45L-2-70H5L5-44Q18-52 32-64L36-58Q16-44 7-30"
        "Q5-10 14 1Q0 4-13 1Z",
        lit(BARK),
        width=1.4,
    ) + line("M-1-6Q1-18-1-28", dark(BARK, 0.4), 1.2)
    return (
        shadow(44)
        + trunk
        + "".join(
            _clump(rng, x + rng.uniform(-4, 4), y + rng.uniform(-4, 4), radius, colour, sprinkle)
            for x, y, radius in CLUMPS
        )
    )


def cherry(rng):
    return tree(rng, rng.choice((PINK, "#fbc3d2", "#f79bb8")), lambda places: _florets(places, "#fff4f6", 2))


def maple(rng, colour=None):
    colour = colour or rng.choice(AUTUMN)
    return tree(rng, colour, lambda places: _star_leaves(places, light(colour, 0.5), 5))


def bush(rng, colour=GREEN, bloom=None):
    sprinkle = bloom and (lambda places: _florets(places, bloom, 2.2))
    return shadow(32) + _clump(rng, 13, -11, 16, colour, sprinkle) + _clump(rng, -7, -14, 21, colour, sprinkle)


def pine(rng, snow=False):
    drawing = shadow(40) + beam("M4-48Q24-52 40-62M-6-70Q-22-68-36-72M0-88L26-94", BARK, 3)
    drawing += limb("0,1 1,-10 7,-30 2,-52 -7,-76 0,-108", 17, 6, lit(BARK))
    drawing += line("M-2-5q0-7 3-13M8-28q1-6-2-13M-1-52l-4-10", dark(BARK, 0.4), 1.1)
    for x, y, size in ((40, -66, 0.56), (-36, -78, 0.58), (28, -98, 0.5), (-4, -116, 0.62)):
        x += rng.uniform(-4, 4)
        drawing += use("pine-tuft", x, y, size)
        if snow:
            drawing += shape(puff(x, y - 9, 42 * size, 11 * size, rng, 8), SNOW, "#8fa6c8", 1.2)
    return drawing


def cedar(rng, colour=PINE, snow=False):
    drawing = shadow(30) + shape("M-5 0V-24H5V0Z", BARK)
    for foot, reach in ((-16, 36), (-42, 30), (-66, 23), (-90, 16)):
        r, top = reach + rng.uniform(-2, 2), foot - 44
        drawing += shape(
            f"M0 {top}Q{r * .4} {foot - 16} {r} {foot - 3}q{-r * .2} 7 {-r * .5} 2q{-r * .5} 9 {-r} 0"
            f"q{-r * .3} 5 {-r * .5} -2Q{-r * .4} {foot - 16} 0 {top}Z",
            lit(colour),
            dark(colour, 0.6),
            1.4,
        )
        if snow:
            drawing += path(
                f"M0 {top}Q{r * .35} {foot - 20} {r * .8} {foot - 9}q{-r * .25} 5 {-r * .5} -2"
                f"q{-r * .3} 8 {-r * .6} 0q{-r * .25} 7 {-r * .5} 2Q{-r * .35} {foot - 20} 0 {top}Z",
                fill=SNOW,
            )
    return drawing


def willow(rng):
    drawing = shadow(44) + limb("0,0 -5,-35 4,-70 0,-105", 16, 6, lit(BARK)) + _clump(rng, 0, -108, 36, "#6fb04c")
    for x in (-58, 58, -48, 48, -37, 37, -25, 25, -13, 14):
        strand = f"M{x * .15} -124Q{x} -132 {x} {rng.uniform(-50, -22) - (58 - abs(x)) * .7:.0f}"
        drawing += line(strand, "#3c7a3c", 7) + line(strand, "#9ad162", 4.6, stroke_dasharray="7 5")
    return drawing


def bare_tree(_rng, colour="#3d2a2c"):
    twigs = "M0-30L-22-52L-26-74M-22-52L-40-58M2-46L22-66L24-88M22-66L38-72M0-70L-10-92"
    return shadow(24) + line(twigs, colour, 4.5) + limb("0,0 -2,-28 3,-52 0,-80", 13, 3, colour, colour)


def bamboo_leaves(rng, colour, count=4):
    leaf = shape("M0 0Q14-7 38 0Q14 6 0 0Z", colour, dark(colour, 0.4), 0.8)
    return "".join(group(leaf, 0, 0, rng.uniform(0.75, 1.1), -22 + i * 27 + rng.uniform(-8, 8)) for i in range(count))


def bamboo(rng, height=170, width=8, colour="#7dbb4a", bare=0.4):
    """One cane, leafless up to the fraction `bare` of its height."""
    nodes = range(round(width * rng.uniform(1.5, 3.5)), height, round(width * 3.6))
    cane = shape(f"M{-width / 2} 0V{-height}h{width}V0q{-width / 2} 4 {-width} 0Z", colour, dark(colour, 0.55), 1.3)
    cane += line(f"M{-width * .2} -3V{3 - height}", light(colour, 0.4), width * 0.2)
    joints = "".join(f"M{-width * .56} {-y}q{width * .56} {width * .22} {width * 1.12} 0" for y in nodes)
    cane += line(joints, dark(colour, 0.5), 1 + width * 0.12) + group(
        line(joints, light(colour, 0.5), width * 0.08), y=-2.4
    )
    for i, y in enumerate([*nodes, height]):
        if y > height * bare:
            cane += group(bamboo_leaves(rng, dark(colour, rng.uniform(0, 0.25))), 0, -y, 0.4 + width / 26, flip=i % 2)
    return group(cane, turn=rng.uniform(-3, 3))


def bamboo_clump(rng):
    return shadow(36) + "".join(
        group(bamboo(rng, rng.randint(115, 170), 8, colour), x, y, turn=x / 4)
        for x, y, colour in ((-18, -5, "#5a9f48"), (19, -3, "#6cb04a"), (0, 2, "#98cb55"))
    )


def grass(rng, colour=GREEN, height=16, blades=5):
    d = ""
    for i in range(blades):
        x, tall = (i - blades / 2) * 2.6, height * rng.uniform(0.65, 1.1)
        d += (
            f"M{x:.1f} 0Q{x:.1f} {-tall * .6:.1f} {x * (2 + height / 40) + 3:.1f} {-tall:.1f}"
            f"Q{x + 3:.1f} {-tall * .5:.1f} {x + 3.4:.1f} 0Z"
        )
    return shape(d, colour, dark(colour, 0.4), 0.8 if height > 30 else 0)


def flowers(rng):
    colour = rng.choice(("#ffffff", "#ffe36b", "#ffc4d6"))
    return grass(rng, "#3f8f3f", 11) + _florets(((-8, -10), (1, -15), (9, -8)), colour, 2.4)


def irises(rng):
    heads = ((-15, -44), (14, -40), (0, -58))
    return (
        line("".join(f"M{x / 4} 0L{x} {y}" for x, y in heads), "#2f7a45", 2)
        + grass(rng, "#4c9f4a", 48, 8)
        + "".join(use("iris", x, y + rng.uniform(-3, 3), 0.24) for x, y in heads)
    )


def reeds(rng):
    return (
        line("M-3 0L-9-62M4 0L10-70", "#5d7d35", 1.6)
        + beam("M-7.5-46L-8.6-57M8.5-53L9.5-65", "#8a5632", 3)
        + grass(rng, "#86b04a", 50, 7)
    )


def pampas(rng, plume="#f7e8bd", blade="#8f9a55"):
    drawing = grass(rng, blade, 40, 7)
    for lean in (-14, 2, 17):
        top = -rng.uniform(48, 66)
        hairs = "".join(
            f"M{lean + i * i * .3:.1f} {top - i * 4:.1f}q{5 + i} -10 {15 + i * .6} {-3 - i * .5}" for i in range(6)
        )
        drawing += (
            line(f"M{lean / 4} 0Q{lean * .7} {top / 2:.0f} {lean} {top:.0f}", blade, 1.4)
            + line(hairs, dark(plume, 0.4), 3.1)
            + line(hairs, plume, 2)
        )
    return drawing


def lily_pad(rng):
    pad = shape("M0 0L19 5A21 9 0 1 1 21-2Z", lit("#5fb254"), "#2c6b45", 1.1)
    if rng.random() < 0.35:
        petal = shape("M0 0Q-7-8 0-17Q7-8 0 0Z", fade("#f78fb3", "#ffffff"), "#b8467a", 0.9)
        pad += "".join(group(petal, -3, -1, turn=turn) for turn in (-68, 68, -34, 34, 0))
    return oval(1, 3, 22, 8, "#1d5a70", opacity=0.25) + pad


def bough(rng, ornament, count=34):
    """A near branch reaching 330 to the right, hung with `ornament(rng)`."""
    limbs = (
        ("0,0 90,26 190,22 330,56", 20),
        ("90,26 130,74 200,104", 9),
        ("170,22 220,-8 290,-12", 8),
        ("20,6 40,70 30,130", 8),
    )
    drawing = "".join(limb(through, width, 3, BARK) for through, width in reversed(limbs))
    places = [place for through, _ in limbs for place in spline(through, step=14)[2:]]
    return drawing + "".join(
        group(
            ornament(rng),
            x + rng.uniform(-12, 12),
            y + rng.uniform(-16, 18),
            rng.uniform(0.75, 1.15),
            rng.uniform(0, 360),
        )
        for x, y in rng.sample(places, count)
    )
