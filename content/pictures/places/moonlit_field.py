"""World 6: pampas grass and rabbits under the harvest moon."""

from random import Random

from drawing import group, line, use

from . import animals, buildings, land, plants
from .brush import background, glow, haze, oval, put, shadow, shape, lit, spline, strew
from .chart import WATER, Chart

SKY = ("#0f1a45", "#24407e", "#5f86b4")
NIGHT = "#1c2f66"


def silver_grass(rng):
    return plants.pampas(rng, "#f1e6c4", "#5f8f86")


def rice_stack(_rng=None):
    return (
        shadow(28)
        + shape("M-25 0Q-22-30-5-44L-8-56H8L5-44Q22-30 25 0Q0 6-25 0Z", lit("#c2ac6c"))
        + line("M-14-2L-4-38M0 0V-38M14-2L4-38M-6-44H6M-21-18Q0-11 21-18", "#7d6a42", 1.3)
    )


def geese(places):
    return haze(put(use("goose"), places), NIGHT, 0.75)


def level():
    rng = Random(6)
    return background(
        land.sky(470, *SKY),
        land.stars(rng, 360, 170),
        land.moon(950, 220, 118),
        land.mist("820,300,2.8 1130,170,-2 330,200,2.4", "#8fa6d6", 0.45),
        geese("900,190,.46 965,160,.38 975,225,.36 1025,196,.3"),
        land.hill("0,370 220,330 520,400 860,410 1120,366 1334,390", "#35548c", "#45699a", rim=False),
        land.treeline(rng, "0,424 400,436 900,446 1334,420", "#2a4878", 13),
        land.hill("0,420 300,428 700,456 1334,436", "#4c7c94", "#2c5470"),
        haze(
            put(buildings.farmhouse(buildings.LAMPLIGHT), "270,446,.9")
            + put(plants.tree(rng), "150,450,1")
            + put(rice_stack(), "385,458,.6 425,464,.5"),
            NIGHT,
            0.35,
        ),
        glow(260, 432, 80, opacity=0.45),
        haze(strew(rng, silver_grass, 70, (480, 462, 1334, 500), (0.35, 0.55)), "#4c7c94", 0.5),
        land.hill("0,520 300,500 700,540 1050,530 1334,490", "#3f7080", "#173650"),
        glow(900, 570, 330, "#cfe0d0", 0.22, 0.22),
        strew(rng, lambda r: plants.grass(r, "#4c8488"), 60, (0, 550, 1334, 740), (0.9, 1.6)),
        land.fireflies(rng, 30, (0, 440, 1334, 730)),
        haze(
            put(silver_grass(rng), "20,560,1.7 110,570,1.5 190,590,1.3 1310,550,-1.8 1220,560,-1.5 1140,574,-1.3"),
            NIGHT,
            0.25,
        ),
        put(animals.rabbit(), "250,670,1.3 395,684,-.95"),
        put(animals.dumplings(), "325,680,1.15"),
        put(buildings.stone_lantern(True), "1070,660,1.7"),
        put(silver_grass(rng), "10,770,2.8 120,790,2.2 1320,770,-2.8 1200,790,-2.3"),
    )


def world_map():
    chart = Chart("stage6", 290)
    rng = chart.rng
    chart.paint(
        land.sky(300, *SKY),
        land.stars(rng, 240),
        land.moon(512, 200, 92),
        land.mist("370,225,1.8 690,170,-1.5", "#8fa6d6", 0.5),
        geese("490,170,.36 545,150,.3 555,200,.28"),
        land.hill("0,230 200,220 500,284 800,236 1024,214", "#35548c", depth=340, rim=False),
        land.treeline(rng, "0,284 500,296 1024,280", "#2a4878", 13),
    )
    for skyline in ("0,286 500,298 1024,284", "0,620 300,560 700,600 1024,560", "0,1100 300,1160 700,1090 1024,1130"):
        chart.paint(land.hill(skyline, "#4c8490", "#2c586e", 1460))
    chart.mottle("#8fbcb0", opacity=0.14)
    chart.water(
        spline("290,720 370,640 500,620 580,680 570,800 520,890 400,900 310,830", True),
        ("#2c4c94", "#22386e"),
        "#6a8490",
        "#9fbcf0",
    )
    chart.paint(
        glow(440, 760, 120, "#fdf2c6", 0.5, 0.7),
        oval(440, 760, 48, 34, "#fdf2c6"),
        line("M384 748h36M450 768h46M404 781h40", "#45609c", 3),
    )
    chart.road("540,1500 540,1360", "672,690", "#c4c8bc")
    chart.place(
        glow(0, -40, 110, opacity=0.5) + buildings.pavilion() + group(animals.dumplings(), y=-10, scale=0.65),
        "672,690,1.1",
        (130, 110),
    )
    chart.place(buildings.farmhouse(buildings.LAMPLIGHT), "900,410,.9 130,400,.8 200,1230,1.1", (150, 110))
    chart.place(buildings.torii(), "540,1400,1.1", (120, 100))
    chart.place(animals.rabbit(), "400,570,.85 520,565,-.75 400,1200,1 760,1050,-.8", (60, 90))
    chart.place(animals.dumplings(), "460,570,.8 455,1200,.85", (50, 80))
    chart.place(animals.fox(), "900,1300,-1.05", (90, 100))
    chart.place(rice_stack(), "60,1130,1 120,1100,.9 780,370,.7 310,1270,1 980,500,.8", (56, 60))
    chart.place(buildings.stone_lantern(True), "445,1370,1 640,1380,1 275,680,.85 570,930,.8 765,780,.8", (40, 60))
    chart.scatter(lambda r: haze(plants.pine(r), NIGHT, 0.25), 9, (100, 120), (1, 1.25))
    chart.scatter(silver_grass, 120, (48, 66), (0.85, 1.2), area=(0, 350, 1024, 1500))
    chart.scatter(lambda r: plants.bush(r, "#35706c", "#d9a8f0"), 14, (56, 26))
    chart.scatter(plants.lily_pad, 4, (44, 10), on=WATER, area=(300, 830, 560, 890))
    chart.scatter(lambda r: plants.grass(r, "#6aa09c"), 110)
    chart.scatter(lambda r: land.fireflies(r, 2, (-20, -40, 20, -10)), 40)
    return chart.picture()
