"""World 11: a golden palace above the clouds, with floating islands and a dragon."""

from random import Random

from drawing import group, line, path, use

from . import animals, buildings, land, plants
from .brush import (
    RED,
    background,
    fade,
    glow,
    haze,
    lit,
    oval,
    points,
    polyline,
    puff,
    put,
    shape,
    sides,
    spline,
    strew,
)
from .buildings import LAMPLIGHT
from .chart import Chart

SKY = ("#5a6fd0", "#b49ae4", "#fbc4d0", "#ffe6b8")
ROOF = "#eeb232"


def curled_cloud(rng):
    return land.cloud(rng, "#fffaf4", "#f0d2ec", "#b98ac4")


def cloud_bank(rng, y, size, top, bottom):
    return "".join(
        path(puff(x, y + rng.uniform(-0.2, 0.2) * size, size, size * 0.48, rng, 12), fill=fade(top, bottom, bottom))
        for x in range(-rng.randrange(size), 1400, round(size * 1.25))
    )


def island(drawing):
    """A drawing on a floating rock, 190 across."""
    return (
        shape("M-94 2L-72 44L-52 40L-30 86L-12 72L6 116L30 66L48 74L68 34L94 2Z", lit("#9a84b0"), "#54406c")
        + path("M30 10L6 114L30 66L48 74L68 34L92 4Z", fill="#6f5a8c")
        + line("M-52 40L-46 16M-12 72L-18 24", "#6f5a8c", 2)
        + oval(0, 0, 96, 22, lit("#8fd07c"), stroke="#3f7d52", stroke_width=2)
        + drawing
    )


def palace(rng):
    return (
        glow(0, -110, 260, "#fff0b8", 0.85)
        + put(buildings.pagoda(3, ROOF), "-150,-6,.85 150,-6,.85")
        + put(buildings.storey(0, 260, 34, 9) + buildings.roof(-32, 290, 18, ROOF, 0.85), "0,-6,1")
        + buildings.castle(ROOF, RED, LAMPLIGHT)
        + put(curled_cloud(rng), "-150,16,.9 150,16,-.9 0,34,1")
    )


def level():
    rng = Random(11)
    return background(
        land.sky(560, *SKY),
        land.stars(rng, 150, 60),
        use("rays", 667, 330, 18, fill="#fff6d8", opacity=0.14),
        path("M0 450H1334V750H0Z", fill=fade("#f0c4dc", "#b49ce0", "#8a7cd0")),
        cloud_bank(rng, 450, 70, "#fff0e4", "#f0c4dc"),
        haze(put(palace(rng), "667,410,1.15"), "#fbdcd8", 0.36),
        cloud_bank(rng, 520, 100, "#fdeaf0", "#d9b4e4"),
        cloud_bank(rng, 620, 130, "#ecd6f4", "#b49ce0"),
        cloud_bank(rng, 735, 160, "#c9b8f0", "#8a7cd0"),
        put(island(put(plants.pine(rng), "-48,0,.9") + put(buildings.torii(), "28,6,.75")), "215,400,1.25"),
        put(island(put(plants.cherry(rng), "52,-2,.8") + put(buildings.pavilion(ROOF), "-22,8,.85")), "1130,440,1.3"),
        haze(put(island(plants.cherry(rng)), "60,220,.5 1290,250,.45"), "#c4a4e4", 0.35),
        put(animals.dragon(), "1050,165,.8"),
        put(use("goose"), "300,170,-.5 230,140,-.4"),
        put(curled_cloud(rng), "130,660,1.8 1220,680,-1.9 330,740,1.3"),
        use("crane", 320, 648, 1.05, flip=True),
        strew(rng, lambda _: use("sparkle", scale=0.16), 18, (0, 60, 1334, 700)),
    )


def world_map():
    chart = Chart("stage11", 100)
    rng = chart.rng
    chart.paint(
        path("M0 0H1024V1460H0Z", fill=fade(*SKY[:3], "#9fc4f0", "#6fa4e4")),
        land.stars(rng, 300, 80),
        use("rays", 340, 260, 30, fill="#fff6d8", opacity=0.1),
        *(
            group(cloud_bank(rng, y, size, "#ffffff", "#e6d0f0"), opacity=0.35)
            for y, size in ((470, 70), (790, 90), (1100, 110))
        ),
        cloud_bank(rng, 1440, 120, "#ffffff", "#d3d0f4")
    )
    curve = spline(points("620,835") + chart.pins + points("610,165 520,220 440,320"))
    d = polyline(curve)
    chart.paint(
        group(line(d, "#4a3c94", 60, opacity=0.18), y=14),
        line(d, "#fffaf4", 62),
        *(line(polyline(edge), colour, 10) for edge, colour in zip(rainbow_stripes(curve), land.RAINBOW)),
        *(group(curled_cloud(rng), x, y + 12, 0.72, flip=i % 2) for i, (x, y) in enumerate(chart.pins))
    )
    chart.reserve_road(curve)
    chart.place(palace(rng), "330,360,1.12", (420, 260))
    chart.place(
        island(put(buildings.torii(), "0,6,1") + put(buildings.stone_lantern(True), "-68,4,.65 68,4,.65")),
        "560,840,1",
        (200, 140),
    )
    chart.place(
        island(put(plants.cherry(rng), "52,-2,.8") + put(buildings.pavilion(ROOF), "-22,8,.85")),
        "340,990,1.1",
        (200, 160),
    )
    chart.place(
        island(put(buildings.pagoda(5, ROOF), "0,6,.85") + put(plants.pine(rng), "62,2,.55")), "900,470,.95", (200, 220)
    )
    chart.place(island(put(plants.pine(rng), "-30,0,.9") + use("crane", 44, -34, 0.6)), "915,920,.85", (200, 140))
    chart.place(
        island(put(plants.cherry(rng), "-30,0,.8") + put(animals.rabbit(), "44,6,.75")), "900,1330,.9", (200, 140)
    )
    chart.place(curled_cloud(rng) + put(buildings.boat(), "0,-14,1.1"), "520,1100,.7", (200, 120))
    chart.place(animals.dragon(), "850,705,.6", (400, 100))
    chart.scatter(curled_cloud, 12, (190, 70), (0.5, 0.8))
    chart.scatter(lambda r: buildings.lantern(0, -14, 0.24, r.choice(("#ee4a33", "#f6a02e"))), 20, (60, 40))
    return chart.picture(strew(rng, lambda _: use("sparkle", scale=0.16), 40, (0, 60, 1024, 1400)))


def rainbow_stripes(curve):
    edges = [sides(curve, lambda _, reach=reach: reach) for reach in (22.5, 13.5, 4.5)]
    return [left for left, _ in edges] + [right for _, right in reversed(edges)]
