"""World 5: a town on a festival night, with stalls, lanterns and fireworks."""

from random import Random

from drawing import line, rect

from . import animals, buildings, land, plants
from .brush import background, beam, box, fade, glow, haze, put, spline
from .chart import WATER, Chart

SKY = ("#191a4d", "#4a2f7c", "#d9708a")
DUSK = "#35245e"
CLOTHS = ("#24356b", "#c8362b", "#2f7d5c", "#7a3f9c")


def any_shop(rng):
    return buildings.shop(
        rng.choice(CLOTHS), rng.choice(("#46587f", "#5d5478", "#3f6670")), floors=rng.choice((1, 2, 2))
    )


def floating_lantern(_rng):
    return glow(0, -4, 30) + box(-8, -18, 16, 17, fade("#fff2c0", "#ffb84d")) + box(-11, -2, 22, 4, "#8a5632")


def skyline(rng, foot):
    return haze(
        "".join(put(any_shop(rng), [(x, foot + rng.uniform(-6, 6), 0.42)]) for x in range(10, 1334, 52)),
        "#5a3a80",
        0.62,
    )


def level():
    rng = Random(5)
    joints = "".join(f"M{667 + i * 34} 440L{667 + i * 170} 750" for i in range(-14, 15))
    joints += "".join(f"M0 {440 + row * row * 3.2:.0f}H1334" for row in range(1, 10))

    def row_of_shops(offset, foot, scale, veil):
        return haze(
            put(any_shop(rng), [(667 - offset, foot, scale)])
            + put(buildings.shop(rng.choice(CLOTHS)), [(667 + offset, foot, scale)]),
            DUSK,
            veil,
        )

    return background(
        land.sky(450, *SKY),
        land.stars(rng, 260),
        land.firework(520, 190, 70, "#ff9ab8"),
        land.firework(830, 160, 88, "#ffd873"),
        land.firework(690, 250, 42, "#8fe0f0"),
        haze(put(buildings.pagoda(window=buildings.LAMPLIGHT), "850,430,.8"), "#5a3a80", 0.6),
        skyline(rng, 438),
        rect(0, 438, 1334, 312, fade("#8a5a80", "#4a3868", "#2a2248")),
        line(joints, "#241c40", 1.5, opacity=0.3),
        glow(667, 470, 380, "#ffb070", 0.4, 0.3),
        haze(put(buildings.drum_tower(), "667,452,.7"), "#6a4080", 0.4),
        row_of_shops(230, 462, 0.85, 0.45),
        row_of_shops(335, 492, 1.25, 0.35),
        row_of_shops(475, 536, 1.8, 0.22),
        haze(put(buildings.shop(CLOTHS[1], floors=3), "0,590,2.3 1334,590,2.3"), DUSK, 0.15),
        glow(220, 660, 220, "#ffb84d", 0.4, 0.35),
        glow(1120, 660, 220, "#ffb84d", 0.4, 0.35),
        put(buildings.stall(), "205,660,1.6"),
        put(buildings.stall("#2f7fc4", "#ffd23f"), "1130,660,1.6"),
        put(animals.cat(), "330,690,1.1"),
        put(animals.fox(), "1010,694,-1"),
        buildings.garland("-10,90 220,116 440,70 600,-30", 0.36),
        buildings.garland("1344,90 1114,116 894,70 734,-30", 0.36),
    )


def world_map():
    chart = Chart("stage5", 290)
    rng = chart.rng
    chart.paint(
        land.sky(300, *SKY),
        land.stars(rng, 200),
        land.firework(200, 150, 66, "#ff9ab8"),
        land.firework(810, 140, 76, "#ffd873"),
        land.firework(320, 110, 36, "#8fe0f0"),
        skyline(rng, 286),
        rect(0, 284, 1024, 1180, fade("#6a4c84", "#4c4078", "#3a3464")),
        line(
            "".join(f"M{y % 52 - 60} {y}H1024" for y in range(300, 1460, 26)),
            "#8a78b0",
            15,
            stroke_dasharray="34 20",
            opacity=0.12,
        ),
    )
    chart.water(
        spline("-60,1030 300,1026 700,1024 1080,1020 1080,1105 700,1108 300,1112 -60,1114", True),
        ("#27408a", "#1f5c9c"),
        "#8a84a0",
        "#8fb4f0",
    )
    chart.paint(*(glow(x, y, 130, "#ffb070", 0.35, 0.7) for x, y in chart.pins))
    chart.road("470,1500 470,1360", "512,350", "#d2b09a", paved=True)
    chart.place(
        glow(0, -90, 190, opacity=0.45) + buildings.castle(window=buildings.LAMPLIGHT), "512,345,1.05", (200, 200)
    )
    chart.place(buildings.drum_tower(), "700,630,.85", (130, 150))
    chart.place(buildings.pagoda(window=buildings.LAMPLIGHT), "120,560,1", (110, 220))
    chart.place(buildings.torii(), "470,1400,1.1", (120, 100))
    for x, y in (
        (290, 880),
        (410, 880),
        (650, 880),
        (890, 860),
        (1000, 900),
        (260, 610),
        (380, 610),
        (250, 420),
        (350, 370),
        (720, 350),
        (850, 380),
        (970, 430),
        (990, 700),
        (30, 700),
        (20, 960),
        (60, 1270),
        (190, 1270),
        (320, 1260),
        (680, 1440),
        (810, 1430),
        (950, 1400),
        (130, 1440),
        (280, 1440),
    ):
        chart.place(any_shop(rng), [(x, y, 0.72 + y / 5000)], (120, 120))
    for place, colour in (
        ("530,875,.95", "#d8382b"),
        ("770,870,.95", "#2f9d6c"),
        ("520,615,.9", "#2f7fc4"),
        ("965,1270,.95", "#e88a1e"),
    ):
        chart.place(buildings.stall(colour), place, (110, 80))
    chart.place(buildings.boat(False) + buildings.lantern(-44, -38), "300,1088,.95 640,1084,-.85", (120, 40))
    chart.place(animals.cat(), "590,1350,.85 130,990,.7", (50, 60))
    chart.place(buildings.stone_lantern(True), "385,1350,1 610,1165,.8 430,1165,.8", (40, 60))
    chart.scatter(lambda r: haze(plants.cherry(r), DUSK, 0.22), 12, (84, 100), (0.8, 1))
    chart.scatter(floating_lantern, 16, (50, 10), on=WATER)
    chart.scatter(lambda r: plants.bush(r, "#35705c"), 22, (56, 26))
    chart.place(beam("M0 0V-112", "#8a5632", 3.5), "222,860,1 588,860,1 455,600,1 400,1242,1", (10, 10))
    strings = (
        "222,750 400,772 588,750",
        "588,750 800,772 1030,740",
        "160,470 300,500 455,490",
        "-10,1130 190,1156 400,1132",
    )
    return chart.picture(*map(buildings.garland, strings))
