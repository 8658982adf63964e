"""World 4: a summer beach with pine islands, fishing boats and a gate in the sea."""

import math
from random import Random

from drawing import group, line, path, rect

from . import animals, buildings, land, plants
from .brush import background, blob, dots, fade, haze, oval, polyline, put, shape, spline, spots, strew
from .chart import WATER, Chart

SKY = ("#3fa4ec", "#9edcf8", "#eefaf6")
CRAG = "#a08a78"


def wave(rng):
    crest = spline("-40,-13 -28,-27 -10,-37 8,-34 16,-24 10,-18", step=4)
    return (
        path(
            "M-66 2Q-44-6-30-24Q-10-44 10-30Q16-22 10-18Q-6-26-6-12Q0 0 44 2Q-10 8-66 2Z",
            fill=fade("#17549c", "#2278bc", "#2278bc60"),
        )
        + line("M-46-2Q-28-10-18-24M-30-1Q-20-6-15-17M-15 0q3-2 3-6", "#9fdcf2", 1.4)
        + "".join(
            dots([place], "#ffffff", 3 + 7 * math.sin(math.pi * (i + 1) / (len(crest) + 2)) + i % 2 * 2)
            for i, place in enumerate(crest)
        )
        + dots(spots(rng, 3, 18, -32, 28, -14), "#ffffff", 2.6)
    )


def shell(rng):
    if rng.random() < 0.5:
        return shape(
            polyline(
                (math.sin(i * math.pi / 5) * (4.5 if i % 2 else 12), -math.cos(i * math.pi / 5) * (4 if i % 2 else 10))
                for i in range(10)
            )
            + "Z",
            "#f58a5a",
            "#a84a2c",
            1.2,
        )
    return shape("M-3 3L-11-6Q0-20 11-6L3 3Z", "#fde3e0", "#b9807a", 1.1) + line(
        "M0 2V-12M-1 2L-6-10M1 2L6-10", "#d9a19a", 1
    )


def islet(rng):
    return (
        oval(0, 2, 84, 10, "#ffffff", opacity=0.6)
        + put(land.rock(rng, CRAG, "#7dbb5a"), "0,0,2 -48,4,.9 52,5,-.7")
        + put(plants.pine(rng), "-4,-50,.75")
    )


def level():
    rng = Random(4)
    surf = "0,520 160,548 340,540 520,580 720,572 900,606 1120,590 1334,620"
    headland = (
        path("M1020 338Q1100 296 1340 288V352H1060Z", fill="#7dbb5a")
        + land.cliff(rng, "1020,338 1090,346 1180,350 1290,348 1440,346", 72, CRAG, "#7dbb5a")
        + put(buildings.lighthouse(), "1120,324,.9")
        + put(plants.pine(rng), "1230,314,.8 1310,312,-.9")
        + put(land.rock(rng, CRAG), "1050,410,1.5 1120,436,-.9 1250,438,1.1")
    )
    return background(
        land.sky(340, *SKY),
        land.sun(330, 120, 38),
        put(land.cloud(rng), "560,300,1.7 800,318,-1.1 150,310,1.2 980,150,.7"),
        land.hill("560,338 660,314 740,326 800,318 900,338", "#8fb9d6", depth=340, rim=False),
        rect(0, 336, 1334, 300, fade("#2f8fd0", "#3fbcd8", "#a5ecdc")),
        land.ripples(rng, 70, (0, 344, 1334, 540)),
        haze(
            headland + put(islet(rng), "400,372,.55") + put(buildings.boat(), "620,366,.42 720,352,-.26"),
            "#bfe4f4",
            0.15,
        ),
        oval(900, 452, 66, 7, "#ffffff", opacity=0.5),
        put(buildings.torii(), "900,452,1"),
        put(wave(rng), "380,490,1 1060,520,1.3 1230,548,1.5"),
        dots(spline(surf, step=17), "#ffffff", 30),
        group(land.hill(surf, "#dcc794", rim=False), y=6),
        group(land.hill(surf, "#f8e6b4", "#dcb478", rim=False), y=28),
        dots(spots(rng, 130, 0, 640, 1334, 750), "#c9a468", 2.5),
        put(plants.pine(rng), "110,630,2.7"),
        put(land.rock(rng, CRAG), "50,660,2.2 175,650,1.3"),
        strew(rng, shell, 8, (380, 660, 1000, 740), (1.1, 1.6), 40),
        put(animals.crab(), "300,690,1.25"),
        put(animals.turtle(), "1080,690,1.4"),
        put(buildings.tea_bench(), "1240,716,1.4"),
        put(plants.grass(rng, "#86b04a", 44, 8), "30,750,1.8 130,760,1.5"),
        land.birds("700,150,1.3 760,120,1 660,108,.8"),
    )


def world_map():
    chart = Chart("stage4", 250)
    rng = chart.rng
    chart.paint(
        land.sky(250, *SKY),
        land.sun(560, 130, 30),
        put(land.cloud(rng), "720,222,1.1 930,230,-.8 200,190,.9"),
        rect(0, 240, 1024, 1220, fade("#2f8fd0", "#3ab4d8", "#2a9ccc")),
        land.ripples(rng, 170, (300, 250, 1024, 1460)),
    )
    chart.flood(230)
    sand, turf = fade("#fbebbd", "#f2d79c"), fade("#a2d56c", "#6cb654")
    for outline in (
        "-60,250 200,236 420,270 545,370 530,470 440,505 540,570 555,690 "
        "480,750 535,860 500,980 560,1110 660,1250 640,1380 700,1500 -60,1500",
        "690,720 800,660 920,730 960,880 900,1000 760,1070 650,1020 665,900",
        "700,400 790,340 920,330 970,400 880,470 750,490",
    ):
        chart.island(spline(outline, True), sand, "#d9bb80")
    for outline in (
        "-60,256 190,244 370,280 330,340 170,420 80,560 210,680 60,800 60,1000 240,1160 330,1330 260,1500 -60,1500",
        "800,370 900,340 950,390 870,425",
    ):
        chart.paint(path(blob(outline), fill=turf, stroke="#8fae58", stroke_width=3))
    chart.road("490,1500 500,1380", "840,420 880,396", "#dcb678")
    chart.place(buildings.lighthouse(), "885,392,1.1", (90, 170))
    chart.place(buildings.castle(), "150,370,.9", (190, 200))
    chart.place(buildings.farmhouse(), "330,985,.72 130,730,.8 200,1230,1", (150, 110))
    chart.place(buildings.stall("#2f7fc4", "#8fd8f0"), "330,520,.75", (110, 80))
    chart.place(oval(0, 0, 62, 8, "#ffffff", opacity=0.5) + buildings.torii(), "800,1210,1.2", (130, 110))
    chart.place(buildings.tea_bench(), "570,1200,.85", (100, 90))
    chart.place(buildings.boat(), "660,590,.8 940,1120,-.85 640,310,.5", (120, 90))
    chart.place(animals.whale(), "900,590,.95", (150, 80))
    chart.place(islet(rng), "900,1370,1", (170, 150))
    chart.place(animals.crab(), "590,1320,.9 730,880,.7", (70, 50))
    chart.place(animals.turtle(), "420,730,-.85", (80, 50))
    chart.scatter(plants.pine, 20, (96, 120), (0.9, 1.2), area=(-10, 280, 360, 1500))
    chart.scatter(lambda r: land.rock(r, CRAG), 14, (56, 26), (0.5, 0.9))
    chart.scatter(wave, 10, (130, 40), (0.8, 1.1), on=WATER, area=(560, 300, 990, 1440))
    chart.scatter(shell, 36, area=(330, 300, 1024, 1460))
    chart.scatter(plants.grass, 70, area=(0, 280, 330, 1460))
    return chart.picture(land.birds("620,490,1.2 670,470,.9 640,1130,1.3 420,170,.9"))
