"""World 1: cherry trees on a spring morning, under a snow-capped mountain."""

from random import Random

from drawing import group, path, use

from . import buildings, land, plants
from .brush import background, fade, haze, put, spline, strew
from .chart import WATER, Chart

SKY = ("#62b2ec", "#b5e0f7", "#fdeae4")


def level():
    rng = Random(1)
    far_bank = put(buildings.pagoda(), "1085,398,.82") + put(buildings.farmhouse(), "345,424,.46 420,444,-.38")
    far_bank += strew(rng, plants.cherry, 9, (930, 400, 1330, 440), (0.4, 0.55)) + strew(
        rng, plants.cherry, 5, (20, 400, 260, 436), (0.4, 0.5)
    )
    return background(
        land.sky(420, *SKY),
        land.sun(930, 150, 46),
        put(land.cloud(rng), "440,130,.7 1180,200,-.7"),
        put(land.cone("#7388c6", "#c3d3ec"), "640,390,.95"),
        land.mist("450,290,2.4 860,260,-2"),
        land.birds("800,120,.7 835,104,.55 770,100,.5"),
        land.hill("0,350 170,322 420,378 700,384 1000,346 1334,310", "#9ccbb4", rim=False),
        land.treeline(rng, "0,384 300,392 660,398 1000,384 1334,366", "#f3c6d5"),
        path("M0 398H1334V520H0Z", fill=fade("#c8ecf5", "#6cbfe2")),
        land.ripples(rng, 22, (400, 406, 900, 470)),
        put(buildings.boat(), "770,432,.34"),
        land.hill("0,392 200,398 400,424 500,470 520,520", "#9ad06c", "#6db654"),
        land.hill("820,520 860,452 980,404 1150,388 1334,394", "#9ad06c", "#6db654"),
        haze(far_bank, "#d9ecf3", 0.2),
        land.hill("0,480 240,462 600,494 950,486 1334,456", "#86c65a", "#3f9147"),
        path(land.receding("1110,474 1070,505 1064,560 1000,640 1010,760", 24, 190), fill="#e9d59c", opacity=0.85),
        put(buildings.torii(), "1066,548,.9"),
        put(buildings.stone_lantern(), "985,566,.8 1160,580,.85"),
        strew(rng, plants.grass, 60, (0, 510, 950, 700)),
        land.hill("0,620 260,630 640,690 1000,700 1334,640", "#4fa24a", "#27703f"),
        put(plants.cherry(rng), "150,570,2.1"),
        put(plants.cherry(rng), "1270,600,-2.2"),
        put(buildings.tea_bench(), "268,604,1.05"),
        put(use("deer", y=-55), "1215,690,.85"),
        put(plants.bush(rng, bloom="#f78fb3"), "50,700,2.2 1300,730,-2 170,740,1.6"),
        strew(rng, plants.flowers, 26, (0, 670, 1334, 750), (1, 1.5)),
        group(plants.bough(rng, lambda _: use("blossom", scale=0.34)), -10, 96),
        use("warbler", 232, 88, 0.55, flip=True),
        strew(rng, land.petal, 46, (0, 60, 1334, 740), spin=90),
    )


def world_map():
    chart = Chart("stage1")
    rng = chart.rng
    chart.paint(
        land.sky(290, *SKY),
        land.sun(860, 140, 34),
        put(land.cone("#7388c6", "#c3d3ec"), "610,280,.62"),
        land.mist("420,190,1.6 860,215,-1.5 130,140,1.4"),
        land.treeline(rng, "0,250 300,262 700,278 1024,252", "#f3c6d5"),
        land.hill("0,258 260,250 600,284 1024,262", "#a8d873", "#62b04e", 1460),
    )
    for skyline in (
        "0,470 200,450 560,560 1024,420",
        "0,700 300,670 700,790 1024,760",
        "0,1130 300,1110 640,1090 1024,1180",
    ):
        chart.paint(land.hill(skyline, "#a2d56c", "#58a94b", 1460))
    chart.mottle("#c3e486")
    chart.water(
        spline(
            "150,590 240,540 400,560 560,590 650,660 668,770 760,830 900,820 "
            "1060,790 1060,880 880,895 700,885 604,800 585,690 500,645 330,655 200,645",
            True,
        )
    )
    chart.road("500,1500 480,1370", "290,370 262,330")
    chart.place(buildings.shrine(), "255,330,1", (200, 120))
    chart.place(buildings.pagoda(), "900,440,1", (120, 230))
    chart.place(buildings.torii(), "484,1400,1.1", (120, 100))
    chart.place(buildings.farmhouse(), "430,920,1 930,1330,1.05", (150, 110))
    chart.place(buildings.carp_streamers(), "535,915,.85", (60, 120))
    chart.place(buildings.tea_bench(), "590,1140,.95", (110, 90))
    chart.place(buildings.stone_lantern(), "385,1370,1 580,1380,1 130,345,.8 600,425,.8", (40, 60))
    chart.place(buildings.boat(False), "840,868,.8")
    chart.place(use("crane", y=-60), "250,615,.62 330,628,-.52")
    chart.place(use("deer", y=-55), "330,1190,.7 260,1170,-.5", (100, 110))
    chart.place(buildings.fence(), "330,935,.9 815,1345,1", (90, 30))
    chart.scatter(plants.cherry, 36, (104, 125), (0.85, 1.2))
    chart.scatter(plants.tree, 8, (100, 125))
    chart.scatter(plants.pine, 5, (90, 120))
    chart.scatter(lambda r: plants.bush(r, bloom="#f78fb3"), 26, (60, 30))
    chart.scatter(plants.lily_pad, 12, (44, 10), on=WATER)
    chart.scatter(plants.flowers, 110)
    chart.scatter(plants.grass, 120)
    return chart.picture(strew(rng, land.petal, 90, (0, 100, 1024, 1460), spin=90))
