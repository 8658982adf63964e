"""World 2: a path through tall bamboo, with sunbeams and pandas."""

from random import Random

from drawing import group, line, path, use

from . import animals, buildings, land, plants
from .brush import background, fade, glow, haze, oval, points, put, spline, strew
from .chart import WATER, Chart


def far_canes(rng, count, foot, width, colour):
    drawing = ""
    for i in range(count):
        x = (i + rng.random()) * 1334 / count
        drawing += line(
            f"M{x:.0f} {foot}L{x + rng.uniform(-22, 22):.0f} -10",
            colour,
            width,
            stroke_dasharray=f"{rng.uniform(4, 6) * width:.0f} {width + 1.5}",
        )
    return drawing


def sunbeams(height):
    return "".join(
        path(f"M{x} 0h{width}l{width - height * .4} {height}h{-width * 2.2}Z", fill=fade("#fffbd060", "#fffbd000"))
        for x, width in ((560, 36), (700, 70), (880, 44))
    )


def stepping_stones(rng):
    return "".join(
        oval(
            x + side * size * 1.1,
            y + side * size * 0.14,
            size * rng.uniform(0.85, 1),
            size * 0.27,
            "#ece8c8",
            stroke="#8f9464",
            stroke_width=1.4,
            opacity=0.55,
        )
        for x, y, size in points("682,484,16 689,506,24 682,534,33 652,570,43 624,614,54 626,668,66 652,730,78")
        for side in (-1, 1)
    )


def canopy(rng, colour, count, depth):
    return strew(rng, lambda r: plants.bamboo_leaves(r, colour, 5), count, (0, -20, 1334, depth), (1.6, 1.1), 40)


def level():
    rng = Random(2)

    def canes(places, width, colour):
        return "".join(group(plants.bamboo(rng, 780, width, colour, 0.58), x, y) for x, y in places)

    return background(
        land.sky(520, "#8fca86", "#d5eeb0", "#f3f8cf"),
        far_canes(rng, 44, 470, 6, "#b5dca0"),
        far_canes(rng, 22, 480, 11, "#9ccf8c"),
        glow(667, 330, 400, "#fbffdc", 0.9),
        land.treeline(rng, "0,440 400,452 900,452 1334,436", "#9bcb8a", 24),
        land.hill("0,452 667,462 1334,450", "#a9d27a", "#2f7446"),
        path(land.receding("668,462 690,520 620,620 667,760", 50, 520), fill=fade("#e9e2b0", "#a5a56c")),
        stepping_stones(rng),
        haze(
            put(buildings.shrine(), "667,464,.85") + put(buildings.stone_lantern(), "545,478,.7 790,478,.7"),
            "#e3f2c0",
            0.42,
        ),
        haze(
            canes(
                (
                    (40, 500),
                    (130, 490),
                    (265, 500),
                    (350, 486),
                    (420, 478),
                    (925, 480),
                    (1000, 490),
                    (1090, 500),
                    (1220, 492),
                    (1300, 500),
                ),
                15,
                "#6cb452",
            ),
            "#cdeaa8",
            0.35,
        ),
        haze(put(buildings.fence(180), "400,510,.9 930,510,.9"), "#a9d27a", 0.3),
        strew(rng, plants.grass, 30, (0, 540, 400, 740), (1, 2)),
        strew(rng, plants.grass, 30, (930, 540, 1334, 740), (1, 2)),
        canes(((85, 610), (205, 590), (1140, 590), (1255, 620)), 24, "#66b046"),
        sunbeams(640),
        canopy(rng, "#4c9a48", 44, 40),
        put(buildings.stone_lantern(True), "1060,640,1.9"),
        put(animals.panda(), "268,664,1.55 360,680,-.85"),
        put(land.rock(rng, "#8f9a8c", "#8cc653"), "1160,690,1.6"),
        use("warbler", 1160, 622, 0.5),
        canes(((24, 770), (140, 780), (1310, 780)), 36, "#3f8f43"),
        put(plants.bush(rng, "#2f7d45"), "70,760,2.6 230,776,2 1240,768,-2.4 1090,780,1.8"),
    )


def world_map():
    chart = Chart("stage2", 250)
    rng = chart.rng
    chart.paint(
        land.sky(280, "#a5d89a", "#f3f8cf"),
        far_canes(rng, 50, 280, 6, "#a9d698"),
        far_canes(rng, 26, 280, 10, "#86c47c"),
        glow(660, 200, 260, "#fbffdc"),
        land.treeline(rng, "0,250 500,256 1024,246", "#78b872", 20),
        land.hill("0,256 500,262 1024,252", "#7fb866", "#2f7748", 1460),
    )
    chart.mottle("#2f7d45", opacity=0.16)
    chart.mottle("#e6f59c", 20, 0.22)
    chart.cliff("-40,600 100,640 250,620 380,660 470,650", 46, "#8f9a8c", "#69a65e")
    chart.water(
        spline(
            "520,720 610,690 720,730 730,800 620,830 585,900 590,990 720,1030 "
            "900,1010 1060,1040 1060,1120 890,1085 700,1100 540,1040 505,930 520,820",
            True,
        ),
        ("#86dcc8", "#3fa9a8"),
        "#8f9a7c",
    )
    chart.road("900,1500 900,1370", "630,350 680,310", "#d9d6b4", paved=True, rails="#a9c455", deck="#d8c878")
    chart.place(buildings.shrine("#7a6a58"), "690,310,1.1", (200, 120))
    chart.place(buildings.pavilion("#b8934e", "#8a5632"), "930,540,1", (120, 110))
    chart.place(buildings.farmhouse(), "200,520,1.05", (150, 110))
    chart.place(buildings.farmhouse() + group(buildings.water_wheel(), -76, 26), "930,1020,.85", (190, 110))
    chart.place(buildings.torii("#a9713f"), "900,1392,1.05", (120, 100))
    chart.place(animals.panda(), "350,960,1 425,985,-.62 690,500,.9 610,1350,1.05", (90, 100))
    chart.place(animals.guardian(), "110,740,1 150,735,1 190,725,.9", (50, 80))
    chart.place(buildings.stone_lantern(True), "550,310,.9 830,320,.9 290,1160,1 790,1350,1", (50, 70))
    chart.place(buildings.fence(), "100,540,.8 730,1340,.9", (90, 30))
    chart.scatter(plants.bamboo_clump, 70, (70, 150), (0.9, 1.25))
    chart.scatter(lambda r: land.rock(r, "#8f9a8c", "#8cc653"), 14, (60, 30), (0.6, 1))
    chart.scatter(lambda r: plants.bush(r, "#3f9150", "#b9b4f7"), 20, (60, 30))
    chart.scatter(animals.koi, 7, (60, 10), on=WATER)
    chart.scatter(plants.lily_pad, 7, (44, 10), on=WATER)
    chart.scatter(plants.grass, 170)
    return chart.picture(sunbeams(900), canopy(rng, "#4c9a48", 50, 70))
