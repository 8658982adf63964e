"""The five frames of the mega machine's beam, which points left from its pivot at (594, 132)."""

import math
import random

from drawing import Region, circle, element, line, paint, path, use

SIZE = (1959, 325)
GAP = 4
FRAMES = 5
WIDTH, HEIGHT = 650, 160
AXIS = HEIGHT // 2
PIVOT_Y = 132
TIP, MUZZLE = 30, 594


def swell(x):
    """From 0 at both ends of the beam to 1 in the middle."""
    return math.sin(math.pi * (x - TIP) / (MUZZLE - TIP)) ** .45 if TIP < x < MUZZLE else 0


def polyline(offset_at, step):
    return "M" + " ".join(f"{x} {AXIS + offset_at(x) * swell(x):.1f}" for x in [*range(TIP, MUZZLE, step), MUZZLE])


def body(half_width, phase, fill, **attributes):
    def edge(side):
        return polyline(lambda x: side * half_width * (1 + .18 * math.sin(x / 22 + phase)), 6) + "Z"

    return path(edge(1) + edge(-1), fill=fill, stroke=fill, **attributes)


def beam(frame):
    chance = random.Random(frame)
    phase = math.tau * frame / FRAMES
    drawing = element("filter", element("feGaussianBlur", stdDeviation=10), id="soft", y="-50%", height="200%")
    drawing += body(42, phase, "#b455ff", filter="url(#soft)", opacity=.85)
    drawing += body(25, phase, "#3fc4ff") + body(17, phase, "#aef0ff") + body(9, phase, "#fff")
    for colour in ("#ffe45c", "#ff9ee0"):
        bolt = polyline(lambda x: chance.uniform(-52, 52), 27)
        drawing += line(bolt, colour, 6) + line(bolt, "#fff", 2)
    for x in range(70, MUZZLE - 40, 84):
        drawing += use("blossom-white", x + 16 * frame, AXIS + chance.uniform(-56, 56), .2, chance.uniform(0, 72))
    for x, radius in ((TIP + 14, 44), (MUZZLE, 54)):
        drawing += circle(x, AXIS, radius, paint("glow-blue")) + use("sparkle", x, AXIS, radius / 56, 18 * frame)
    return drawing


def regions():
    for frame in range(FRAMES):
        yield Region(f"Zap{frame}", WIDTH, HEIGHT, beam(frame), offset=(0, PIVOT_Y - AXIS))
