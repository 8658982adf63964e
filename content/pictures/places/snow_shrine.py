"""World 10: red gates and a shrine in deep snow."""

from random import Random

from drawing import line, path, use

from . import animals, buildings, land, plants
from .brush import SNOW, background, dots, fade, glow, haze, put, shadow, shape, spline, spots, strew
from .buildings import LAMPLIGHT
from .chart import Chart

SKY = ("#5f84c4", "#a9c2e8", "#f0e4ee")


def snowy_cedar(rng):
    return plants.cedar(rng, "#2f6f66", snow=True)


def camellia(rng):
    return plants.bush(rng, "#2f6f56", "#e8363c") + shape(
        "M-25-20Q-18-36-4-32Q8-34 12-25Q24-28 28-17Q14-20 6-21Q-10-24-25-20Z", SNOW, "#8fa6c8", 1
    )


def snow_hut():
    return (
        shadow(56)
        + shape("M-50 0Q-52-66 0-68Q52-66 50 0Q0 8-50 0Z", fade(SNOW, "#cfdcf2"), "#7f95bb")
        + shape("M-18 3Q-20-38 0-38Q20-38 18 3Z", fade("#f79a3c", "#ffe9a0"), "#7f95bb")
        + glow(0, 0, 52, opacity=0.5)
    )


def snowfall(rng, count, width, height):
    return "".join(
        dots(spots(rng, count // share, 0, 0, width, height), "#ffffff", size, opacity=0.85)
        for share, size in ((1, 3.5), (3, 6.5))
    )


def level():
    rng = Random(10)
    gate, lamp = buildings.torii(snow=True), buildings.stone_lantern(True, True)
    grounds = (
        strew(rng, snowy_cedar, 14, (820, 390, 1334, 420), (0.9, 1.3))
        + put(buildings.shrine(snow=True, window=LAMPLIGHT), "1030,446,1.45")
        + strew(rng, snowy_cedar, 9, (0, 410, 400, 440), (0.7, 1))
        + put(buildings.pagoda(snow=True), "290,440,.95")
    )
    return background(
        land.sky(440, *SKY),
        land.sun(560, 170, 36, "#fff8ec"),
        land.peaks(rng, "420,220 880,200 660,170 130,200 1200,190", 430, "#8fa4d2", "#d3dcf0", True),
        land.treeline(rng, "0,414 667,428 1334,410", "#a3b8d6", 15, True),
        land.hill("0,420 400,432 800,428 1334,410", "#f1f5fd", "#b4c8e8"),
        haze(grounds, "#dbe4f6", 0.2),
        land.hill("0,500 260,484 640,530 1000,560 1334,520", "#e6eefb", "#93aedb"),
        path(land.receding("1030,450 1030,520 1060,620 1010,760", 60, 260), fill="#9fb4dc", opacity=0.4),
        put(gate, "1050,600,1.3"),
        put(lamp, "915,600,1.2 1185,606,1.3"),
        land.hill("0,640 300,650 700,704 1100,700 1334,660", "#d3e0f6", "#86a2d4"),
        put(snowy_cedar(rng), "60,600,2.9 1300,660,2.7"),
        put(snow_hut(), "215,600,1.3"),
        put(animals.snowman(), "320,670,1.35"),
        put(animals.fox(animals.WHITE), "1130,700,-1.2"),
        dots([(420 + i * 24, 610 - i * 3 + i % 2 * 9) for i in range(18)], "#93aedb", 6, opacity=0.6),
        put(camellia(rng), "90,740,2.4 1260,756,-2.2"),
        snowfall(rng, 150, 1334, 750),
    )


def world_map():
    chart = Chart("stage10")
    rng = chart.rng
    chart.paint(
        land.sky(290, *SKY),
        land.peaks(rng, "110,120 900,110 300,90 720,100", 280, "#8fa4d2", "#d3dcf0", True),
        land.treeline(rng, "0,266 500,276 1024,264", "#93accf", 15, True),
    )
    for skyline in (
        "0,268 500,278 1024,266",
        "0,560 260,520 600,590 1024,620",
        "0,800 400,820 760,790 1024,830",
        "0,1160 300,1120 700,1300 1024,1240",
    ):
        chart.paint(land.hill(skyline, "#f4f8fe", "#bccfee", 1460))
    chart.mottle("#a9c0e8", opacity=0.22)
    chart.water(spline("245,900 290,810 410,790 485,860 465,975 330,1000", True), ("#d3f0fa", "#8fc8ec"), "#c4d4ee")
    chart.paint(line("M290 950l50-18l30 16l60-24M370 948l-8 26M340 932l-6-30", "#ffffff", 2))
    chart.road("600,1500 610,1380", "512,350", "#c4b4a8", paved=True)
    chart.place(buildings.shrine(snow=True, window=LAMPLIGHT), "512,350,1.35", (200, 120))
    chart.place(buildings.pagoda(snow=True), "890,420,.95", (120, 230))
    chart.place(buildings.torii(snow=True), "606,1420,1.15", (120, 100))
    chart.place(buildings.farmhouse(LAMPLIGHT, True), "170,1270,1.05 900,1370,1.05", (150, 110))
    chart.place(buildings.pavilion(snow=True), "130,540,.95", (120, 100))
    chart.place(snow_hut(), "710,1090,.9 450,700,.75 930,590,.7", (110, 80))
    chart.place(animals.snowman(), "420,1290,1.05 730,560,.8", (80, 100))
    chart.place(animals.fox(animals.WHITE), "370,385,.8 655,385,-.8", (70, 80))
    chart.place(animals.guardian(), "675,890,1 715,885,1 755,880,1", (46, 70))
    chart.place(use("crane", y=-60), "320,905,-.7 410,900,.7", (80, 120))
    chart.place(
        buildings.stone_lantern(True, True), "510,1390,1 710,1395,1 620,560,.85 250,480,.8 80,1090,.95", (40, 60)
    )
    chart.scatter(snowy_cedar, 60, (62, 120), (0.85, 1.25))
    chart.scatter(camellia, 20, (58, 30))
    chart.scatter(lambda r: land.rock(r, "#8f98b0", SNOW), 12, (56, 26), (0.5, 0.9))
    return chart.picture(snowfall(rng, 300, 1024, 1460))
