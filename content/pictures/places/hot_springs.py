"""World 8: steaming pools, an inn and bathing monkeys in the mountains at dawn."""

from random import Random

from drawing import group, line, path, use

from . import animals, buildings, land, plants
from .brush import WOOD, background, beam, blob, fade, haze, lit, oval, put, shape, spline
from .chart import Chart

SKY = ("#8f8fd0", "#f0b4c0", "#fde4c4")
SPRING, BOULDER = ("#c4f4ea", "#52c0c4"), "#9a94a0"


def inn():
    return buildings.shop("#c8362b", "#3f6f78", floors=3, width=170, shine=False)


def tub():
    return (
        shape("M-17-22L-14 0Q0 5 14 0L17-22Z", lit("#e0b678"))
        + line("M-16-15Q0-10 16-15M-14-5Q0 0 14-5", WOOD, 1.6)
        + oval(0, -22, 17, 5, "#9fe4de", stroke="#2b1b17", stroke_width=1.5)
    )


def spout():
    return (
        line("M44-44Q54-40 55 4", "#e8fbff", 5)
        + oval(55, 5, 16, 4, "#ffffff", opacity=0.7)
        + beam("M0 0V-56", "#8cb04a", 7)
        + beam("M-16-56L42-45", "#a9c860", 7)
    )


def plum_tree(rng):
    return plants.tree(
        rng, "#e86a8c", lambda places: "".join(use("plum", x, y, 0.08, fill="#fff0f0") for x, y in places)
    )


def rim(rng, outline, step, scale):
    stones = sorted(spline(outline, True, step), key=lambda point: point[1])
    return "".join(
        group(land.rock(rng, BOULDER), x, y + 8 * scale, scale * rng.uniform(0.8, 1.2), flip=rng.random() < 0.5)
        for x, y in stones
    )


def level():
    rng = Random(8)
    pool = "90,600 260,490 660,462 1080,490 1260,610 1100,770 660,810 220,770"
    return background(
        land.sky(420, *SKY),
        land.sun(760, 250, 44, "#fff4dc"),
        land.peaks(rng, "330,150 560,190 980,160 1230,130 90,180", 400, "#8a84bc", "#e0c0cc", True),
        land.mist("620,330,3 1000,290,-2.4", opacity=0.5),
        land.treeline(rng, "0,380 400,396 900,396 1334,376", "#7f94ac", 18, True),
        land.hill("0,400 667,406 1334,398", "#9aa894", "#565868"),
        haze(put(buildings.fence(420, "#c9a86c"), "700,446,1.5"), "#e8d0d0", 0.35),
        haze(
            put(plants.cedar(rng), "40,420,1.7 390,428,1.1 1300,430,1.6")
            + put(inn(), "215,456,1.45")
            + put(buildings.pavilion("#3f6f78", WOOD), "1050,452,1.2"),
            "#e8d0d0",
            0.12,
        ),
        put(plum_tree(rng), "1215,500,1.7"),
        path(blob(pool), fill=fade(*SPRING, "#2f94a8")),
        land.ripples(rng, 34, (260, 510, 1050, 740), opacity=0.35),
        rim(rng, pool, 56, 1.15),
        put(spout(), "1130,540,-1.5"),
        put(animals.monkey(), "275,620,1.55 365,650,1 1040,650,1.4"),
        put(tub(), "950,690,1.2 70,720,1.7"),
        put(animals.monkey(False), "1270,690,1.4"),
        put(buildings.stone_lantern(True), "60,580,1.8"),
        group(put(land.steam(), "450,560,1.7 700,540,-1.5 900,570,1.8 200,560,1.3"), opacity=0.7),
    )


def world_map():
    chart = Chart("stage8")
    rng = chart.rng
    chart.paint(
        land.sky(290, *SKY),
        land.sun(700, 150, 32, "#fff4dc"),
        land.peaks(rng, "130,110 580,130 860,100 340,90", 280, "#8a84bc", "#e0c0cc", True),
        land.treeline(rng, "0,268 500,276 1024,266", "#6f8c9c", 15, True),
        land.hill("0,270 500,278 1024,268", "#b4c094", "#7f9a74", 1460),
    )
    chart.mottle("#e4d4b0", 44, 0.35)
    for edge in ("-60,1160 100,1190 240,1210 380,1260", "-60,590 100,610 240,590"):
        chart.cliff(edge, 54, BOULDER, "#a0b488")
    pools = (
        "680,1190 750,1120 880,1110 970,1170 900,1245 760,1255",
        "230,910 270,835 360,840 420,930 390,1010 280,1000",
        "580,830 630,765 730,780 790,850 750,925 630,920",
        "50,470 110,400 230,395 290,450 220,510 110,520",
        "400,620 470,555 620,550 700,600 630,670 490,680",
    )
    for outline in pools:
        chart.water(spline(outline, True), SPRING, BOULDER)
        chart.paint(rim(rng, outline, 30, 0.56))
        chart.keep_clear(spline(outline, True), 50)
    chart.road("560,1500 590,1370", "460,410 440,372", "#e6d8c0", paved=True)
    chart.place(inn(), "440,368,1.1", (220, 190))
    chart.place(buildings.shop("#24356b", "#3f6f78", shine=False), "930,400,.9 900,1410,1.1 190,1400,1.1", (130, 130))
    chart.place(buildings.pavilion("#3f6f78", WOOD), "570,1150,.8", (120, 100))
    chart.place(buildings.stall("#e88a1e", "#fff8e8"), "410,1380,1", (110, 90))
    chart.place(animals.monkey(), "790,1205,1 865,1190,.75 325,950,.9 690,875,1 170,470,.85 550,630,.9")
    chart.place(animals.monkey(False), "130,1180,.85 120,612,.8")
    chart.place(spout(), "410,610,.8 955,1160,-.9")
    chart.place(tub(), "670,1250,.9 325,1385,1 310,500,.8")
    chart.place(buildings.stone_lantern(True), "510,1390,1 670,1385,1 590,340,.8 970,720,1", (40, 60))
    chart.scatter(plum_tree, 11, (96, 120), (0.8, 1))
    chart.scatter(plants.cedar, 36, (60, 120), (0.8, 1.15))
    chart.scatter(lambda r: land.rock(r, BOULDER), 14, (56, 26), (0.5, 0.9))
    chart.scatter(plants.bush, 16, (56, 26))
    chart.scatter(plants.grass, 100)
    return chart.picture(
        put(
            land.steam(),
            "735,1195,.9 910,1190,-.9 310,890,.8 635,850,.9 745,860,-.8 110,470,.8 235,460,-.8 490,630,.9 620,620,-.9",
        )
    )
