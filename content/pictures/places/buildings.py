"""Buildings, gates and bridges, seen from the front. Each stands on its origin."""

from drawing import INK, circle, group, line, path, rect, use

from .brush import (
    GOLD,
    PAPER,
    RED,
    SLATE,
    SNOW,
    STONE,
    WOOD,
    beam,
    box,
    dark,
    dots,
    fade,
    glow,
    light,
    lit,
    oval,
    shadow,
    shape,
    spline,
    polyline,
)

LAMPLIGHT = "#ffdd85"


def roof(y, width, height, colour=SLATE, ridge=0.5, snow=False):
    """A tiled roof with upturned eaves at `y`; `ridge` is the share of its width that the top takes."""
    a, t, h = width / 2, width / 2 * ridge, height
    slopes = f"M{-a} -8Q{-(a + t) / 2.2} {-h * .3} {-t} {-h}H{t}Q{(a + t) / 2.2} {-h * .3} {a} -8"
    eaves = f"M{-a} -8Q{-a * .9} 1 {-a * .65} 1H{a * .65}Q{a * .9} 1 {a} -8"
    count = round(a / 9)
    tiles = "".join(
        f"M{t * i / count:.1f} {-h}Q{(t * .7 + a * .25) * i / count:.1f} {-h * .35} {a * .82 * i / count:.1f} -1"
        for i in range(-count, count + 1)
    )
    drawing = shape(f"{slopes}Q{a * .9} 1 {a * .65} 1H{-a * .65}Q{-a * .9} 1 {-a} -8Z", lit(colour))
    drawing += line(tiles, dark(colour, 0.35), 1.2) + beam(eaves, light(colour, 0.45), 2.2)
    if snow:
        drifts = f"q{-a / 5} 8 {-a * .4} 1" + f"q{-a / 5} 7 {-a * .4} 0" * 3
        return group(
            drawing + shape(f"{slopes}{drifts}Q{-a * .8} 0 {-a} -8Z", fade(SNOW, "#dde8f8"), "#7f95bb", 1.4), y=y
        )
    if ridge > 0.4:
        drawing += beam(f"M{-t - 4} {-h - 5}q1 5 7 5H{t - 3}q6 0 7 -5", dark(colour, 0.15), 3.5)
    return group(drawing, y=y)


def gable(y, width, colour=SLATE, wall=PAPER):
    a = width / 2
    edge = f"M{-a} {y}Q{-a * .35} {y - a * .2} 0 {y - a * .75}Q{a * .35} {y - a * .2} {a} {y}"
    return shape(edge + "Z", wall) + beam(edge, colour, 4.5) + circle(0, y - a * 0.25, a * 0.1, GOLD, stroke=INK)


def screen(x, y, width, height, fill=PAPER):
    """A latticed paper window."""
    bars = "".join(f"M{x + width * i / 3:.1f} {y}v{height}M{x} {y + height * i / 3:.1f}h{width}" for i in (1, 2))
    return box(x, y, width, height, fill) + line(bars, WOOD, 1)


def storey(y, width, height, bays=3, timber=RED, window=PAPER, wall=PAPER):
    bay, left = width / bays, -width / 2
    drawing = box(left, y - height, width, height, wall)
    drawing += "".join(
        screen(left + bay * (i + 0.22), y - height * 0.66, bay * 0.56, height * 0.52, window) for i in range(bays)
    )
    drawing += "".join(box(left + bay * i - 2.5, y - height, 5, height, timber) for i in range(bays + 1))
    return drawing + box(left, y - height, width, height * 0.24, dark(timber, 0.2))


def railing(y, width, colour=RED):
    count = round(width / 14)
    posts = "".join(f"M{width * (i / count - .5):.1f} {y}v-10" for i in range(count + 1))
    return beam(f"{posts}M{-width / 2 - 3} {y - 9}h{width + 6}M{-width / 2} {y}h{width}", colour, 1.8)


def plinth(width, height=12, stairs=30):
    steps = "".join(
        box(-stairs / 2 - i * 2, -height + i * 4, stairs + i * 4, 4.5, light(STONE, 0.5))
        for i in range(height // 4 + 1)
    )
    return shadow(width * 0.62) + box(-width / 2, -height, width, height, lit(STONE)) + steps


def lantern(x, y, size=0.18, colour="#ee4a33", shine=True):
    return (glow(x, y, size * 150, "#ffb84d", 0.6) if shine else "") + use("lantern", x, y, size, fill=colour)


def pagoda(tiers=5, colour=SLATE, snow=False, window=PAPER):
    drawing, y = plinth(84), -12
    for tier in range(tiers):
        width = 60 - tier * 6
        drawing += storey(y, width, 27, 3, window=window) + (railing(y, width + 12) if tier else "")
        drawing += roof(
            y - 25, width + 52, 19 if tier < tiers - 1 else 28, colour, 0.38 if tier < tiers - 1 else 0.05, snow
        )
        y -= 39
    rings = "".join(f"M{-6 + i * .7} {y - 20 - i * 5.5}h{12 - i * 1.4}" for i in range(5))
    return drawing + beam(f"M0 {y - 12}v-40{rings}", GOLD, 2)


def rope(y, width):
    """A sacred straw rope with paper streamers."""
    d = f"M{-width / 2} {y}q{width / 2} 12 {width} 0"
    papers = "".join(
        shape(f"M{width * k - 2} {y + 6}h5l-2 5h4l-3 9-4-1 2-5h-4Z", "#ffffff", width=0.9) for k in (-0.27, 0, 0.27)
    )
    return papers + beam(d, "#e8c878", 3.6) + line(d, "#a9803a", 3, stroke_dasharray=".1 6")


def shrine(colour="#3f8f7c", snow=False, window=PAPER):
    return (
        plinth(170, 16, 44)
        + storey(-16, 136, 52, 5, window=window)
        + box(-13, -54, 26, 38, "#4a2a20")
        + group(railing(-16, 52), -54)
        + group(railing(-16, 52), 54)
        + roof(-66, 204, 52, colour, 0.55, snow)
        + gable(-68, 92, SNOW if snow else colour)
        + rope(-60, 58)
        + lantern(-76, -50, shine=False)
        + lantern(76, -50, shine=False)
    )


def pavilion(colour=SLATE, timber=RED, snow=False):
    posts = "".join(box(x - 3, -62, 6, 54, timber) for x in (-38, -20, 20, 38))
    return (
        plinth(96, 8, 26)
        + posts
        + box(-42, -62, 84, 8, timber)
        + railing(-10, 76, timber)
        + roof(-60, 128, 40, colour, 0.05, snow)
        + circle(0, -104, 5, GOLD, stroke=INK, stroke_width=1.5)
    )


def castle(colour="#3f8f7c", timber=PAPER, window="#46587f"):
    courses = "M-84-12H84M-78-24H78" + "".join(f"M{x} 0v-12m10 0v-12m-10 0v-11" for x in range(-66, 66, 22))
    drawing = shadow(104) + shape("M-92 0Q-78-14-74-36H74Q78-14 92 0Z", lit(STONE)) + line(courses, dark(STONE), 1.1)
    drawing += shape("M-14 0V-18A14 12 0 0 1 14-18V0Z", "#5a3220")
    for y, width, bays in ((-36, 136, 6), (-84, 100, 4), (-132, 64, 3)):
        drawing += storey(y, width, 32, bays, timber, window) + roof(y - 30, width + 52, 26, colour, 0.56)
        drawing += gable(y - 31, 62 if bays == 4 else 44, colour)
    fish = shape("M0 0Q-9-8-2-18L3-22L2-15L7-14Q1-9 8 0Z", GOLD, width=1.2)
    return drawing + group(fish, -32, -190) + group(fish, 32, -190, flip=True)


def farmhouse(window=PAPER, snow=False):
    thatch = SNOW if snow else "#d2a757"
    straws = "".join(f"M{x * .55} -88L{x * .7} -70M{x * .8 + 3} -62L{x + 3} -42" for x in range(-60, 61, 10))
    return (
        shadow(80)
        + storey(0, 112, 42, 4, WOOD, window)
        + box(2, -30, 24, 30, "#4a2a20")
        + shape("M-74-38Q-56-62-40-96H40Q56-62 74-38Q74-31 64-31H-64Q-74-31-74-38Z", lit(thatch))
        + line(straws + "M-70-39H70", dark(thatch, 0.22), 1.2)
        + box(-44, -103, 88, 11, "#6b4a34", 4)
        + beam("M-30-106v14M-10-106v14M10-106v14M30-106v14", "#b98a4a", 2)
    )


def curtain(x, y, width, colour):
    return (
        box(x, y, width, 17, colour)
        + line(f"M{x + width / 3} {y + 7}v10m{width / 3} 0v-10", INK, 1)
        + circle(x + width / 2, y + 8, 3.6, "none", stroke=PAPER, stroke_width=1.6)
    )


def shop(cloth="#24356b", colour=SLATE, window=LAMPLIGHT, floors=2, width=104, shine=True):
    wall = "#e9cf9f"
    drawing = (
        shadow(width * 0.65)
        + storey(0, width, 46, round(width / 34), WOOD, window, wall)
        + box(-17, -38, 34, 38, window)
    )
    drawing += curtain(-21, -38, 42, cloth)
    lamps = ""
    for floor in range(1, floors):
        y, inner = -floor * 50 + 6, width - floor * 12
        drawing += roof(y, inner + 42, 16, colour, 0.72) + storey(
            y - 14, inner, 38, round(inner / 30), WOOD, window, wall
        )
        drawing += railing(y - 14, inner + 6, RED if floors > 2 else WOOD)
        lamps += lantern(-inner / 2 - 11, y + 14, 0.16, shine=shine) + lantern(
            inner / 2 + 11, y + 14, 0.16, shine=shine
        )
    return drawing + roof(6 - floors * 50, width + 46 - floors * 10, 30, colour, 0.66) + lamps


def stall(colour=RED, wares="#ff6a55"):
    stripes = "".join(
        shape(f"M{x * .8} -76h11.2L{x + 14} -54q-7 12 -14 0Z", PAPER if i % 2 else colour, width=1.2)
        for i, x in enumerate(range(-49, 49, 14))
    )
    goods = [(x, -31) for x in range(-28, 29, 11)]
    return (
        shadow(52)
        + rect(-38, -56, 76, 32, LAMPLIGHT)
        + beam("M-39 0V-56M39 0V-56", WOOD, 3)
        + dots(goods, INK, 11)
        + dots(goods, wares, 8.5)
        + box(-42, -26, 84, 26, lit(colour))
        + box(-45, -28, 90, 5, light(WOOD))
        + use("blossom-white", 0, -11, 0.17)
        + stripes
        + lantern(-49, -40, 0.15)
        + lantern(49, -40, 0.15)
    )


def torii(colour=RED, snow=False):
    drawing = shadow(52) + "".join(
        group(box(-5, -92, 10, 92, lit(colour)) + box(-6.5, -13, 13, 14, "#3a2a28"), x, turn=-x / 14) for x in (-36, 36)
    )
    drawing += box(-50, -73, 100, 8, colour) + shape("M-54-97Q0-90 54-97L51-87Q0-82-51-87Z", colour)
    drawing += shape("M-63-107Q0-94 63-107L58-96Q0-88-58-96Z", "#3a2a28") + box(-6, -88, 12, 17, GOLD)
    return drawing + (
        shape("M-63-107Q-56-114-40-110Q0-105 40-110Q56-114 63-107Q0-92-63-107Z", SNOW, "#7f95bb", 1.2) if snow else ""
    )


def stone_lantern(shine=False, snow=False):
    stone = lit(STONE)
    return (
        shadow(18)
        + (glow(0, -40, 40) if shine else "")
        + shape("M-13 0L-10-6H-5V-25L-13-30V-33H13V-30L5-25V-6H10L13 0Z", stone, width=1.4)
        + box(-9, -47, 18, 14, stone)
        + box(-4, -44, 8, 8, LAMPLIGHT)
        + shape(
            "M-20-49Q-8-51-3-60Q-6-65 0-69Q6-65 3-60Q8-51 20-49Q18-45 12-45H-12Q-18-45-20-49Z",
            SNOW if snow else stone,
            width=1.4,
        )
    )


def arched_bridge(colour=RED, on_piers=True):
    """220 across."""

    def arc(lift):
        return f"M-110 {-lift}Q0 {-lift - 76} 110 {-lift}"

    tops = [(x, -38 * (1 - (x / 110) ** 2)) for x in range(-105, 106, 35)]
    piers = beam("M-60-24V16M60-24V16M-22-34V18M22-34V18M-66-4H66", "#4a2e26", 4)
    posts = beam("".join(f"M{x} {y:.1f}v-26" for x, y in tops), colour, 4)
    knobs = [(x, y - 30) for x, y in tops]
    return (
        (piers if on_piers else "")
        + beam(arc(22), colour, 3)
        + beam(arc(12), colour, 1.5)
        + posts
        + beam(arc(0), colour, 9)
        + line(arc(2), light(colour, 0.35), 2)
        + dots(knobs, INK, 10)
        + dots(knobs, GOLD, 7)
    )


def fence(width=90, colour="#c9b064"):
    posts = "".join(f"M{x} 0v-24" for x in range(-width // 2, width // 2 + 1, 15))
    return beam(posts, colour, 3) + beam(
        f"M{-width / 2 - 5} -17h{width + 10}M{-width / 2 - 5} -7h{width + 10}", dark(colour, 0.12), 2
    )


def tea_bench():
    ribs = "".join(f"M0-92L{x} {-66 - abs(x) * .07}" for x in range(-36, 37, 18))
    return (
        shadow(50)
        + beam("M-34 0v-14M34 0v-14M0-4V-90", WOOD, 3)
        + shape("M-38-24H38L43-14V-9H-43V-14Z", lit(RED))
        + oval(-20, -22, 9, 3, PAPER)
        + dots(((-24, -26), (-16, -26)), "#f9aec4", 7)
        + box(16, -30, 9, 9, "#7fb069", 3)
        + shape("M-52-70Q-26-90 0-93Q26-90 52-70Q0-60-52-70Z", lit(RED))
        + line(ribs, dark(RED), 1)
    )


def carp_streamers():
    drawing = shadow(12) + beam("M0 0V-150", "#d9c08a", 3) + circle(0, -154, 5, GOLD, stroke=INK, stroke_width=1.4)
    for i, colour in enumerate(("#2f4a86", RED, "#3fa58a")):
        carp = (
            shape("M3-8Q26-16 58-4L74-12L68 0L75 10L58 4Q28 14 3 8Z", lit(colour), width=1.4)
            + line("M24-8q5 4 0 8q5 4 0 8M34-7q5 3 0 7q5 3 0 7M44-5q4 5 0 10", PAPER, 1.3)
            + circle(13, -2, 4, PAPER)
            + circle(13, -2, 2, INK)
        )
        drawing += group(carp, 0, -136 + i * 27, 1 - i * 0.12, 6)
    return drawing


def garland(through, size=0.2, colours=("#ee4a33", "#fff0c4", "#f6a02e")):
    """A string of lit lanterns."""
    curve = spline(through, step=size * 30)
    return line(polyline(curve), INK, 1.6) + "".join(
        lantern(x, y + size * 48, size, colours[i % len(colours)]) for i, (x, y) in enumerate(curve[3::6])
    )


def boat(sail=True):
    rig = (
        beam("M0-10V-92", WOOD, 2.5)
        + shape("M-26-84H26Q36-54 28-24Q0-31-24-24Q-16-54-26-84Z", fade(PAPER, "#ecd9ac"))
        + line("M-12-84Q-3-54-10-27M13-84Q22-54 15-27", "#c4a971", 1)
        + circle(6, -56, 10, RED)
    )
    awning = shape("M-18-10V-22Q-16-34 0-34H18Q30-32 30-10Z", lit("#d2a757")) + line("M-4-12V-33M10-12V-33", WOOD, 1)
    return (
        oval(0, 2, 58, 6, "#ffffff", opacity=0.4)
        + (rig if sail else awning)
        + shape("M-58-24Q-36-12 0-13H48L42 2H-30Q-48-6-58-24Z", lit("#a9713f"))
        + line("M-44-11Q-20-5 44-6", dark(WOOD), 1)
    )


def lighthouse():
    return (
        plinth(84)
        + shape("M-34-12Q-22-60-19-112H19Q22-60 34-12Z", lit(PAPER))
        + path("M-25-48L-22-70H22L25-48Z", fill=RED)
        + box(-8, -36, 16, 24, WOOD, 3)
        + screen(-6, -96, 12, 14, SLATE)
        + glow(0, -128, 60)
        + storey(-112, 38, 30, 2, WOOD, LAMPLIGHT)
        + railing(-112, 56)
        + roof(-140, 78, 26, RED, 0.05)
    )


def water_wheel():
    spokes = "".join(
        group(
            beam("M-34 0H34", WOOD, 2.5) + box(-41, -3, 12, 6, light(WOOD)) + box(29, -3, 12, 6, light(WOOD)), turn=turn
        )
        for turn in range(10, 190, 30)
    )
    return group(
        spokes
        + beam("M-30 0a30 30 0 1 0 60 0a30 30 0 1 0 -60 0", light(WOOD), 5)
        + circle(0, 0, 6, dark(WOOD), stroke=INK),
        y=-36,
    )


def drum_tower():
    drum = (
        oval(0, -100, 17, 17, RED, stroke=INK, stroke_width=1.6)
        + oval(0, -100, 12, 12, PAPER, stroke=INK)
        + use("crest", 0, -100, 0.18)
    )
    skirt = "".join(box(x, -40, 14, 40, PAPER if i % 2 else RED) for i, x in enumerate(range(-63, 63, 14)))
    return (
        shadow(76)
        + glow(0, -90, 130)
        + beam("M-40-40V-136M40-40V-136M-40-42L40-76M40-42L-40-76", WOOD, 4)
        + skirt
        + railing(-41, 126)
        + drum
        + box(-50, -82, 100, 7, WOOD)
        + roof(-134, 130, 30, RED, 0.45)
        + "".join(lantern(x, -124, 0.15) for x in (-52, -26, 26, 52))
    )
