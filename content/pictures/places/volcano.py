"""World 9: a fire mountain, its lava streams and the phoenix that nests there."""

from random import Random

from drawing import group, line, path, use

from . import animals, buildings, land, plants
from .brush import background, band, fade, glow, haze, oval, puff, put, shape, spline
from .chart import TAKEN, WATER, Chart

SKY = ("#35183f", "#9c3446", "#f79646")
BASALT, ASH = "#62505c", "#7a5c60"
LAVA = ("#ffc93c", "#f2571f")


def lava_stream(through, start, end):
    course = spline(through, step=24)
    halo = "".join(
        glow(x, y, 16 + (start + (end - start) * i / len(course)) * 1.3, "#ff7a2a", 0.22)
        for i, (x, y) in enumerate(course)
    )
    return (
        halo
        + shape(land.receding(through, start, end), "#f2571f", "#8a2418", 2)
        + path(land.receding(through, start * 0.65, end * 0.65), fill="#fb8f2a")
        + path(land.receding(through, start * 0.25, end * 0.25), fill="#ffd24c")
    )


def eruption(rng):
    """Rises from a crater about 100 across at the origin."""
    smoke = "".join(
        path(puff(x, y, r, r * 0.55, rng), fill=fade("#4a2c4c", "#a8504c"))
        for x, y, r in ((170, -150, 90), (60, -130, 76), (-40, -112, 54), (20, -76, 56), (0, -36, 36))
    )
    return (
        smoke
        + glow(0, -10, 150, "#ff9a3c", 0.8)
        + oval(0, 2, 50, 10, "#ffc93c", stroke="#f2571f", stroke_width=4)
        + path(
            "M-34 2Q-38-26-58-44Q-30-38-20-22Q-22-56-8-84Q6-58 6-30Q18-56 42-62Q28-34 34 2Z",
            fill=fade("#f2571f", "#ffb03c", "#ffe27a"),
        )
        + land.fireflies(rng, 16, (-90, -120, 90, -30), "#ffb040")
    )


def crack(rng):
    d = f"M-34 0l16 {rng.uniform(-8, 8):.0f}l14 5l18 {rng.uniform(-10, -2):.0f}l20 4M-4 2l6 9l14 2"
    return line(d, "#f2571f", 7, opacity=0.25) + line(d, "#ff9a3c", 2)


def crystals(_rng=None):
    prism = shape("M-7 0L-9-30L0-42L9-30L7 0Z", fade("#ffb0d0", "#b03c8c"), width=1.3) + line(
        "M0-40V-2", "#ffe0f0", 1.2
    )
    return glow(0, -16, 40, "#ff7ab8", 0.4) + group(prism, -9, 0, 0.7, -28) + group(prism, 9, 0, 0.8, 26) + prism


def brazier():
    return (
        glow(0, -52, 56, "#ff9a3c")
        + line("M-14 0L8-36M14 0L-8-36", "#2b1b17", 3.5)
        + use("flame", 0, -60, 0.4)
        + shape("M-17-44H17L10-31H-10Z", "#4a3a40")
    )


def level():
    rng = Random(9)
    return background(
        land.sky(500, *SKY),
        land.mist("240,190,3 1130,260,-2.6 560,110,2", "#e8705a", 0.3),
        land.peaks(rng, "110,300 330,330 1240,310", 480, "#6a3050", "#c2584a"),
        put(land.cone("#4a2c48", "#8a4048", "#3d2540"), "830,490,1"),
        lava_stream("815,196 796,260 750,320 736,390 660,490", 14, 34),
        lava_stream("852,196 880,270 930,330 960,400 1040,480", 10, 24),
        group(eruption(rng), 830, 192),
        land.hill("0,450 260,440 600,482 1000,476 1334,450", "#6a4452", "#2c1c30"),
        lava_stream("1036,476 1080,510 1010,560 1110,630 1070,700 1130,790", 22, 190),
        put(crack(rng), "520,530,.7 800,540,-.8 440,620,-1.2 900,630,1.1 680,590,.9 420,710,1.5 830,720,-1.4"),
        haze(put(plants.bare_tree(rng), "430,474,.7 1200,480,.9 1290,490,-1.2"), "#8a4048", 0.3),
        path("M-20 380Q180 362 370 404L340 440L-20 430Z", fill=ASH),
        land.cliff(rng, "-90,410 80,420 240,424 340,414 400,400", 150, BASALT, ASH),
        put(buildings.torii(), "240,404,1.35"),
        put(brazier(), "130,406,1 340,410,.9"),
        put(plants.bare_tree(rng), "40,400,2"),
        glow(240, 210, 110, "#ffc93c", 0.45),
        use("phoenix", 240, 213, 1.15, flip=True),
        put(land.rock(rng, BASALT), "60,700,3.2 230,740,-2.2 1300,690,2.8 960,750,1.6"),
        put(crystals(), "185,680,1.7 1235,720,1.9 310,735,1.1"),
        land.fireflies(rng, 34, (0, 200, 1334, 740), "#ffa040"),
    )


def world_map():
    chart = Chart("stage9", 420)
    rng = chart.rng
    chart.paint(
        land.sky(720, *SKY),
        land.mist("160,200,2.4 880,300,-2.2", "#e8705a", 0.35),
        land.peaks(rng, "60,400 960,410", 720, "#6a3050", "#c2584a"),
        shape(
            "M440 240Q512 256 584 240L630 300L700 330L760 420L830 450L900 560L960 590"
            "L1040 670V1470H-20V680L60 600L130 570L190 470L260 440L320 350L390 310Z",
            fade("#5a3c50", "#86605e", "#54404e"),
            "#35203a",
            2,
        ),
        line("M460 270Q400 400 250 540M570 270Q700 420 900 640M490 280L450 420", "#35203a", 5, opacity=0.25),
    )
    for corner in (((0, 0), (440, 240), (0, 690)), ((1024, 0), (584, 240), (1024, 680))):
        chart.pen.polygon(corner, TAKEN)
    for edge in (
        "90,740 220,770 380,800 520,810",
        "660,1050 820,1050 960,1010 1080,1000",
        "-60,1150 100,1170 260,1200 360,1230",
    ):
        chart.cliff(edge, 58, BASALT, ASH)
    course = "520,246 510,330 535,430 545,550 590,720 572,930 590,1080 565,1220 640,1360 600,1500"
    chart.paint(lava_stream(course, 22, 92), group(eruption(rng), 512, 240, 1.35))
    chart.pen.polygon(band(course, 30, 100), WATER)
    chart.road("1060,1270 960,1275", "650,372", "#cfb09a", rails="#3a2a30", deck="#a9a0a4")
    chart.place(buildings.pavilion("#3a3a4c"), "655,356,.8", (120, 100))
    chart.place(buildings.shrine("#3a3a4c", window=buildings.LAMPLIGHT), "130,870,.85", (200, 120))
    chart.place(buildings.pagoda(3, "#3a3a4c", window=buildings.LAMPLIGHT), "900,740,.9", (110, 160))
    chart.place(buildings.torii(), "960,1296,1 370,470,.85", (120, 100))
    chart.place(glow(0, -130, 80, "#ffc93c", 0.5) + use("phoenix", 0, -125, 0.85, flip=True), "370,471,1")
    chart.place(buildings.farmhouse(buildings.LAMPLIGHT), "230,1350,1", (150, 110))
    chart.place(brazier(), "770,1160,.9 420,1310,1 780,560,.8 450,650,.7 690,860,.7", (40, 70))
    chart.place(animals.fox(), "880,1000,-.85", (70, 80))
    chart.place(use("boar", y=-36), "440,1090,.62", (70, 60))
    chart.scatter(plants.bare_tree, 22, (70, 90), (0.8, 1.2))
    chart.scatter(crystals, 14, (44, 40))
    chart.scatter(lambda r: land.rock(r, BASALT), 46, (58, 30), (0.55, 1.3))
    chart.scatter(crack, 36, (70, 12))
    return chart.picture(land.fireflies(rng, 60, (0, 100, 1024, 1460), "#ffa040"))
