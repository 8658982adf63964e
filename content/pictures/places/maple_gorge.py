"""World 7: a waterfall and red bridges between cliffs, in autumn."""

from random import Random

from drawing import group, path, rect, use

from . import animals, buildings, land, plants
from .brush import background, blob, fade, haze, put, spline, strew
from .chart import WATER, Chart

SKY = ("#f3b06c", "#fbdca4", "#fdf0d2")
CRAG, TURF = "#9a8078", "#c9ac54"


def leaf(rng, scale=0.16):
    return use("maple", scale=scale, fill=rng.choice(plants.AUTUMN))


def ledge(rng, edge, back, height):
    """A shelf of turf between its front edge and the points `back`, with the cliff below it."""
    return path(blob(f"{edge} {back}"), fill=TURF) + land.cliff(rng, edge, height, CRAG, TURF)


def level():
    rng = Random(7)
    head = (
        land.cliff(rng, "200,240 420,196 560,186 667,190 780,184 920,194 1140,240", 270, CRAG, TURF)
        + group(land.waterfall(rng, 120, 270), 667, 184)
        + put(plants.maple(rng), "480,190,.6 850,188,.65")
        + put(plants.maple(rng), "565,188,.5 770,186,-.5 400,200,.55 940,198,.55")
    )
    walls = (
        ledge(rng, "-90,330 100,350 260,356 380,372 450,400", "380,330 150,290 -90,280", 190)
        + ledge(rng, "890,400 960,372 1080,354 1240,348 1420,330", "1420,280 1180,290 960,330", 190)
        + put(buildings.pagoda(3), "1070,340,1.05")
        + put(plants.cedar(rng), "1180,330,1.2 60,320,1.3")
        + put(plants.maple(rng, plants.AUTUMN[0]), "1270,340,1.35 170,338,1.3")
        + put(plants.maple(rng), "300,350,.95")
    )
    return background(
        land.sky(460, *SKY),
        land.peaks(rng, "200,110 470,140 900,120 1180,90", 340, "#d09488", "#f6d6b0"),
        land.treeline(rng, "0,270 400,240 900,236 1334,270", "#e69a6c", 22),
        rect(0, 420, 1334, 330, fade("#b4e2dc", "#4aa8b0", "#226c84")),
        haze(head, "#f8e0bc", 0.45),
        land.mist("520,440,2.6 830,450,-2.4"),
        haze(put(buildings.arched_bridge(on_piers=False), "667,392,2.25"), "#f8e0bc", 0.3),
        land.ripples(rng, 50, (200, 490, 1134, 740), opacity=0.3),
        haze(walls, "#f8e0bc", 0.12),
        put(land.rock(rng, CRAG), "380,560,1.3 960,570,-1.5 60,560,2 1260,560,2 220,566,-1.6 1110,562,1.5"),
        land.hill("0,590 180,606 340,670 450,770", "#c9a44a", "#8a5a2c"),
        land.hill("890,770 1000,670 1160,610 1334,596", "#c9a44a", "#8a5a2c"),
        put(use("deer", y=-55), "235,690,-1.3"),
        put(buildings.stone_lantern(), "1110,690,1.6"),
        put(animals.duck(), "900,640,1 850,660,.6"),
        put(plants.bush(rng, "#d9532c"), "60,730,2.6 1270,740,-2.6"),
        strew(rng, leaf, 30, (0, 640, 1334, 750), (1, 1.5), 180),
        group(plants.bough(rng, lambda r: leaf(r, 0.5)), -10, 60),
        group(plants.bough(rng, lambda r: leaf(r, 0.5)), 1350, 40, flip=True),
        strew(rng, leaf, 12, (0, 140, 1334, 560), spin=180),
    )


def world_map():
    chart = Chart("stage7", 250)
    rng = chart.rng
    chart.paint(
        land.sky(280, *SKY),
        land.peaks(rng, "120,110 380,90 680,100 920,120", 260, "#d09488", "#f6d6b0"),
        land.treeline(rng, "0,236 500,222 1024,236", "#e58a54", 20),
        land.hill("0,246 500,228 1024,246", "#dcc468", "#b08c44", 1460),
    )
    chart.mottle("#d9632c", 50, 0.2)
    chart.water(
        spline(
            "470,380 560,360 650,390 615,490 590,620 615,760 600,900 610,1040 570,1180 540,1320 "
            "560,1500 330,1500 370,1320 420,1180 425,1040 440,900 415,760 440,620 440,480",
            True,
        ),
        ("#7fd6d6", "#2f94ac"),
        CRAG,
    )
    chart.paint(
        land.ripples(rng, 30, (450, 430, 530, 1460)),
        land.cliff(rng, "370,270 450,246 550,240 660,248 780,280", 150, CRAG, TURF),
        group(land.waterfall(rng, 84, 165), 550, 236),
    )
    chart.keep_clear("420,320 720,320", 170)
    for edge in (
        "-60,640 100,650 260,660 380,640 440,620",
        "610,870 720,870 860,850 1080,830",
        "-60,1130 120,1140 290,1150 420,1130",
    ):
        chart.cliff(edge, 62, CRAG, TURF)
    chart.road("720,1500 690,1380", "320,300", "#f0d9ac")
    chart.place(buildings.shrine(), "300,290,.9", (200, 120))
    chart.place(buildings.pagoda(), "880,440,1", (120, 230))
    chart.place(buildings.farmhouse() + group(buildings.water_wheel(), 84, 6), "270,1330,1.05", (190, 110))
    chart.place(buildings.tea_bench(), "930,1020,.95", (110, 100))
    chart.place(buildings.torii(), "692,1400,1.1", (120, 100))
    chart.place(use("deer", y=-55), "720,700,.65 310,940,-.6", (90, 100))
    chart.place(use("boar", y=-36), "900,1320,.75", (110, 110))
    chart.place(animals.monkey(False), "290,480,.8", (60, 70))
    chart.place(buildings.boat(False), "480,1240,.9", (110, 50))
    chart.place(animals.duck(), "520,690,.8", (60, 40))
    chart.scatter(plants.maple, 46, (90, 112), (0.8, 1.15))
    chart.scatter(plants.cedar, 12, (60, 120))
    chart.scatter(lambda r: land.rock(r, CRAG), 9, (70, 30), (0.5, 0.9), on=WATER)
    chart.scatter(lambda r: plants.bush(r, r.choice(plants.AUTUMN)), 18, (56, 26))
    chart.scatter(lambda r: plants.grass(r, "#9a8a34"), 100)
    return chart.picture(strew(rng, leaf, 70, (0, 200, 1024, 1460), spin=180))
