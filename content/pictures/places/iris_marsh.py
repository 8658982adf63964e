"""World 3: plank walks over an iris marsh, after the rain."""

from random import Random

from drawing import group, line, rect, use

from . import animals, buildings, land, plants
from .brush import background, beam, fade, haze, oval, points, put, shape, spline, strew
from .chart import WATER, Chart

SKY = ("#8fa9e0", "#cfd6f2", "#f6e9ee")


def plank_walk(corners):
    """A zigzag of boards through "x,y,half width ..."."""
    drawing, corners = "", points(corners)
    for (x0, y0, w0), (x1, y1, w1) in zip(corners, corners[1:]):
        deck = f"M{x0 - w0} {y0}H{x0 + w0}L{x1 + w1} {y1}H{x1 - w1}Z"
        seams = "".join(f"M{x0 + w0 * k} {y0}L{x1 + w1 * k} {y1}" for k in (-0.5, 0, 0.5))
        drawing += (
            beam(f"M{x1 - w1 + 4} {y1}v{w1 * .4}M{x1 + w1 - 4} {y1}v{w1 * .4}", "#6b4a34", w1 / 9)
            + group(shape(deck, "#7d5a3c"), y=w1 / 9)
            + shape(deck, "#d2ab78", width=1.3)
            + line(seams, "#9a744c", 1.2)
        )
    return drawing


def wisteria_arbour():
    blooms = "".join(use("wisteria", x, -78, 0.4 + i % 2 * 0.1) for i, x in enumerate(range(-60, 61, 17)))
    return (
        beam("M-58 0V-80M58 0V-80M-72-80H72", "#8a5632", 5)
        + blooms
        + "".join(use("leaf", x, -78, 0.22, 60 if i % 2 else -60) for i, x in enumerate(range(-64, 65, 10)))
    )


def level():
    rng = Random(3)
    shore = (
        put(buildings.pavilion(), "1010,372,.95")
        + put(plants.willow(rng), "1140,374,1.15 250,362,.8 1280,370,-.9")
        + put(buildings.arched_bridge(), "400,366,.7")
    )
    return background(
        land.sky(360, *SKY),
        land.rainbow(640, 400, 330, 0.3),
        put(land.cloud(rng, "#f4f2fc", "#cfd3ee"), "330,200,.9 930,130,-1 1220,220,.7"),
        land.hill("0,290 200,262 480,318 760,300 1050,250 1334,290", "#a9b4dc", "#c9d3e6", 400, False),
        land.mist("620,310,2.6 1150,290,-2"),
        land.treeline(rng, "0,340 500,350 900,346 1334,336", "#8fb9a8"),
        rect(0, 350, 1334, 400, fade("#d3e6ee", "#7dbfd0", "#2f7f9c")),
        oval(1160, 372, 260, 16, "#86b878"),
        oval(150, 362, 185, 12, "#86b878"),
        oval(530, 364, 62, 7, "#86b878"),
        haze(shore, "#d5dff0", 0.25),
        haze(
            strew(rng, plants.irises, 30, (880, 380, 1334, 410), (0.4, 0.55))
            + strew(rng, plants.irises, 22, (0, 372, 300, 410), (0.4, 0.55)),
            "#d5dff0",
            0.25,
        ),
        land.ripples(rng, 46, (0, 380, 1334, 740), opacity=0.3),
        plank_walk("1010,384,16 1090,430,26 990,486,36 1170,560,52 1040,650,70 1200,770,92"),
        strew(rng, plants.lily_pad, 12, (200, 560, 900, 740), (0.9, 1.7)),
        put(animals.koi(rng), "420,600,-1.2 880,570,1.1"),
        use("crane", 260, 440, 1.45, flip=True),
        strew(rng, plants.reeds, 7, (0, 500, 170, 580), (1.4, 1.8)),
        strew(rng, plants.irises, 15, (0, 640, 330, 790), (1.7, 2.5)),
        strew(rng, plants.irises, 9, (1230, 560, 1340, 790), (1.5, 2.4)),
        use("frog", 1060, 596, 0.85),
        line("M-10 40Q140 70 330 10", "#6b4230", 9),
        "".join(use("wisteria", x, 46 - abs(x - 110) / 9, rng.uniform(0.9, 1.7) - x / 700) for x in range(10, 320, 36)),
        strew(rng, lambda _: use("leaf", scale=0.4), 26, (0, 14, 320, 60), spin=170),
    )


def world_map():
    chart = Chart("stage3")
    rng = chart.rng
    chart.paint(
        land.sky(280, *SKY),
        land.rainbow(330, 310, 220, 0.45),
        put(land.cloud(rng), "120,200,.7 820,150,-.8"),
        land.hill("0,230 240,244 560,216 820,196 1024,226", "#a9b4dc", "#c9d3e6", 300, False),
        land.treeline(rng, "0,262 500,266 1024,258", "#7fb39a"),
        rect(0, 268, 1024, 1200, fade("#b7e0e8", "#63b7cc", "#3f93b4")),
        land.ripples(rng, 150, (0, 290, 1024, 1460), opacity=0.3),
    )
    chart.flood(260)
    for outline in (
        "390,320 480,280 660,285 720,330 600,372 450,366",
        "-40,330 120,310 260,370 170,440 -40,470",
        "860,340 1060,310 1060,520 920,490 830,420",
        "400,820 500,780 620,810 640,870 520,905 420,885",
        "800,760 930,700 1070,720 1070,900 900,880",
        "-40,1120 130,1090 290,1170 330,1330 250,1480 -40,1480",
        "660,1350 830,1310 1060,1260 1060,1490 640,1480",
        "-40,760 60,750 110,790 40,840 -40,850",
    ):
        chart.island(spline(outline, True), fade("#9fd078", "#6cb25c"), "#8a7a52")
    chart.road("450,1500 450,1370", "610,385 560,340", "#dcc08c", rails=None, deck="#d2ab78")
    chart.place(buildings.pavilion(), "555,338,1.25", (130, 110))
    chart.place(buildings.farmhouse(), "930,820,1", (150, 110))
    chart.place(wisteria_arbour(), "520,860,1.05", (150, 90))
    chart.place(buildings.pagoda(3), "950,440,.9", (110, 150))
    chart.place(buildings.stone_lantern(), "445,340,.8 665,335,.8 720,1370,1.1", (40, 60))
    chart.place(use("crane", y=-60), "420,500,.7 350,1190,-.8 760,850,.7", (80, 110))
    chart.place(use("frog", y=-50), "220,1220,.75", (90, 110))
    chart.place(animals.duck(), "700,1095,.9 755,1108,.55 580,560,-.8", (60, 40))
    chart.place(animals.turtle(), "150,400,.9", (70, 50))
    chart.place(buildings.boat(False), "110,1050,-.9 900,660,.75", (110, 50))
    chart.scatter(plants.willow, 7, (110, 120), (1, 1.25))
    chart.scatter(plants.irises, 60, (38, 50), (0.9, 1.15))
    chart.scatter(plants.irises, 46, (44, 56), (0.85, 1.1), on=WATER, area=(0, 360, 1024, 1460))
    chart.scatter(plants.reeds, 18, (40, 60), on=WATER, area=(0, 360, 1024, 1460))
    chart.scatter(plants.lily_pad, 50, (46, 14), on=WATER)
    chart.scatter(animals.koi, 12, (60, 16), on=WATER)
    return chart.picture()
