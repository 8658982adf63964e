"""Sky, mountains, ground and water."""

from drawing import circle, group, line, path, rect, use

from .brush import (
    SNOW,
    STONE,
    dark,
    dots,
    fade,
    glow,
    light,
    lit,
    mix,
    oval,
    points,
    polyline,
    puff,
    shadow,
    shape,
    spline,
    spots,
)

RAINBOW = ("#f2686a", "#f9a852", "#fbe36b", "#7fd184", "#66b3ee", "#a488e6")


def sky(height, *colours):
    return rect(0, 0, 1334, height, fade(*colours))


def sun(x, y, radius, colour="#fff3c4"):
    return glow(x, y, radius * 3, colour, 0.8) + circle(x, y, radius, colour)


def moon(x, y, radius):
    seas = "".join(
        circle(x + u * radius, y + v * radius, r * radius, "#efdca2", opacity=0.6)
        for u, v, r in ((-0.35, -0.3, 0.22), (0.3, 0.25, 0.28), (0.28, -0.48, 0.12), (-0.4, 0.4, 0.1))
    )
    return sun(x, y, radius, "#fdf2c6") + seas


def stars(rng, bottom, count=110):
    return "".join(
        dots(spots(rng, count // share, 0, 0, 1334, bottom), "#fff6d8", size, opacity=0.8)
        for share, size in ((1, 1.6), (4, 3))
    )


def mist(places, colour="#ffffff", opacity=0.6):
    return "".join(
        use("mist", x, y, abs(size), flip=size < 0, fill=colour, opacity=opacity) for x, y, size in points(places)
    )


def cloud(rng, colour="#ffffff", shade="#d9e6f7", ink=None):
    """200 across, centred; with an `ink` it is outlined and curled."""
    drawing = ""
    for x, y, rx, ry in ((-8, -18, 48, 24), (52, 4, 42, 16), (-52, 6, 42, 16), (2, 12, 46, 15)):
        drawing += shape(puff(x, y, rx, ry, rng, 9), fade(colour, colour, shade), ink or "none", 1.2)
        if ink:
            drawing += line(f"M{x - 16} {y + 7}q20 6 24-6q0-9-9-8q-7 3-2 8", ink, 1.2)
    return drawing


def birds(places, colour="#ffffff"):
    return "".join(
        group(path("M-16-3Q-7-10 0-1Q7-11 17-5Q7-6 0 4Q-7-5-16-3Z", fill=colour), x, y, size)
        for x, y, size in points(places)
    )


def hill(skyline, top, bottom=None, depth=760, rim=True):
    """Ground from a smooth skyline down to `depth`."""
    curve = spline(skyline)
    body = path(f"{polyline(curve)}V{depth}H{curve[0][0]}Z", fill=fade(top, bottom or top))
    return body + (line(polyline(curve), light(top, 0.3), 3, opacity=0.55) if rim else "")


def receding(through, far, near):
    """The path of a road or river that widens towards the viewer."""
    curve = spline(through)
    halves = [(far + (near - far) * (y - curve[0][1]) / (curve[-1][1] - curve[0][1])) / 2 for _, y in curve]
    left, right = ([(x + side * half, y) for (x, y), half in zip(curve, halves)] for side in (-1, 1))
    return polyline(left + right[::-1]) + "Z"


def peaks(rng, summits, foot, colour, base, snow=False):
    """A range of craggy mountains with their summits at "x,y ...", fading to `base` at `foot`."""
    drawing = ""
    for x, y in points(summits):
        h = foot - y

        def flank(spread):
            return [(x + spread * h * (t + rng.uniform(-0.07, 0.07)), y + h * t) for t in (0.16, 0.3, 0.5, 0.7, 1)]

        left, right, crest = (
            flank(-1.25),
            flank(1.25),
            [(u + i % 2 * h * 0.12, v) for i, (u, v) in enumerate(flank(-0.1))],
        )
        drawing += path(polyline([*left[::-1], (x, y), *right]), fill=fade(colour, base))
        if snow:
            hem = [
                (right[2][0] + (left[2][0] - right[2][0]) * i / 8, y + h * (0.36 if i % 2 else 0.52))
                for i in range(1, 8)
            ]
            drawing += path(polyline([*left[2::-1], (x, y), *right[:3], *hem]), fill=SNOW)
        drawing += path(polyline([*crest[::-1], (x, y), *right]), fill=fade(dark(colour, 0.4) + "50", base + "00"))
    return drawing


def cone(colour, base, cap=SNOW):
    """A great volcanic mountain, 900 across and 300 high, standing on its origin."""
    return (
        path("M-450 0Q-170-110-48-294L-24-300L-4-294L22-301L48-294Q170-110 450 0Z", fill=fade(colour, base))
        + path(
            "M-48-294L-24-300L-4-294L22-301L48-294Q82-243 126-198L88-214L84-180L50-212L30-168L6-210L-22-176L-38-214"
            "L-78-182L-78-216L-126-198Q-82-243-48-294Z",
            fill=cap,
        )
        + path("M22-301L48-294Q170-110 450 0H150Q50-130 22-301Z", fill=fade(dark(colour, 0.4) + "40", base + "00"))
        + line(
            "M-90-160Q-130-100-200-56M-26-150Q-40-100-72-56M84-156Q120-100 176-60", light(colour, 0.3), 2.5, opacity=0.4
        )
    )


def treeline(rng, skyline, colour, size=16, pointed=False):
    """A far wood, as a silhouette along a line."""
    drawing = ""
    for x, y in spline(skyline, step=size * (0.8 if pointed else 1.3)):
        r, tone = size * rng.uniform(0.7, 1.25), mix(colour, "#ffffff", rng.uniform(0, 0.16))
        spire = (
            f"M{x:.0f} {y - r * 2.6:.0f}l{r * .45:.0f} {r:.0f}h{-r * .2:.0f}L{x + r * .8:.0f} {y + 8:.0f}"
            f"H{x - r * .8:.0f}L{x - r * .25:.0f} {y - r * 1.6:.0f}h{-r * .2:.0f}Z"
        )
        drawing += path(spire if pointed else puff(x, y - r * 0.3, r, r * 0.7, rng, 8), fill=tone)
    return drawing


def ripples(rng, count, area, colour="#ffffff", opacity=0.45):
    return line(
        "".join(f"M{x:.0f} {y:.0f}h{rng.uniform(10, 44):.0f}m7 0h5" for x, y in spots(rng, count, *area)),
        colour,
        2,
        opacity=opacity,
    )


def rock(rng, colour=STONE, cap=None):
    a, b = rng.uniform(-34, -24), rng.uniform(-26, -18)
    top = f"M-24-14L-12 {a:.0f}L8 {a - 2:.0f}L22 {b:.0f}"
    return (
        shadow(34)
        + shape(f"{top}L30-2Q0 6-29-1Z", lit(colour), dark(colour, 0.65), 1.6)
        + path(f"M8 {a - 1:.0f}L21 {b:.0f}L29-2L6 2L12-14Z", fill=dark(colour, 0.22))
        + path(f"{top}L10-17L-2-21L-10-13Z", fill=cap or light(colour, 0.35))
    )


def cliff(rng, edge, height, colour, turf):
    """A rock face hanging from a line, with a fringe of turf."""
    top = spline(edge, step=22 + height / 9)
    last, rows = len(top) - 1, 2 + height // 80
    depths = [height * min(1, 0.1 + i / 2, 0.1 + (last - i) / 2) for i in range(last + 1)]
    seams = [top] + [
        [
            (x + rng.uniform(-9, 9), y + depth * (row + rng.uniform(-0.35, 0.35) * (0.3 if row == rows else 1)) / rows)
            for (x, y), depth in zip(top, depths)
        ]
        for row in range(1, rows + 1)
    ]
    face = polyline(top + seams[-1][::-1]) + "Z"
    drawing = group(path(face, fill="#1c1430", opacity=0.15), y=8) + shape(face, colour, dark(colour, 0.6), 3)
    for row, (upper, lower) in enumerate(zip(seams, seams[1:])):
        cuts = [0, *(i for i in range(1, last) if rng.random() < 0.65), last]
        for i, j in zip(cuts, cuts[1:]):
            tone = dark(colour, row * 0.22 / rows + rng.choice((0, 0.08, 0.2)))
            drawing += shape(
                polyline(upper[i : j + 1] + lower[i : j + 1][::-1]) + "Z", lit(tone), dark(colour, 0.42), 1.3
            )
    fringe = "".join(
        f"M{x0:.0f} {y0 - 3:.0f}v5"
        f"Q{(x0 + x1) / 2:.0f} {(y0 + y1) / 2 + rng.uniform(10, 24):.0f} {x1:.0f} {y1 + 2:.0f}v-5Z"
        for (x0, y0), (x1, y1) in zip(top, top[1:])
    )
    return drawing + group(path(fringe, fill=dark(turf, 0.4)), y=3) + shape(fringe, turf, turf)


def waterfall(rng, width, height):
    """Falls from its origin."""
    streaks = "".join(
        f"M{x:.0f} {y:.0f}v{height * .3:.0f}"
        for x, y in spots(rng, width // 3, 4 - width / 2, 0, width / 2 - 4, height * 0.7)
    )
    foam = "".join(
        path(
            puff(width * k, height + rng.uniform(-4, 4), width * 0.26, width * 0.12, rng),
            fill=fade("#ffffff", "#d8f1f7"),
        )
        for k in (-0.45, 0.45, -0.15, 0.18)
    )
    return (
        rect(-width / 2, 0, width, height, fade("#6cc3dd", "#c9eef7", "#ffffff"), rx=8)
        + line(streaks, "#ffffff", 2.5, opacity=0.75)
        + foam
    )


def steam(_rng=None):
    wisp = path(
        "M0 0C-22-20 14-36-4-58C-14-72-4-86 6-94C0-80 4-72 12-60C26-36-4-22 12 0Z",
        fill=fade("#ffffff30", "#ffffffc0", "#ffffff00"),
    )
    return glow(0, -40, 56, "#ffffff", 0.35) + wisp + group(wisp, -26, -2, 0.7) + group(wisp, 26, -4, 0.6)


def fireflies(rng, count, area, colour="#eaff8c"):
    places = spots(rng, count, *area)
    return "".join(glow(x, y, 12, colour) for x, y in places) + dots(places, light(colour, 0.6), 3)


def petal(_rng):
    return oval(0, 0, 5.5, 3.2, "#ffd9e4")


def rainbow(x, y, radius, opacity):
    return group(
        "".join(line(f"M{-r} 0A{r} {r} 0 0 1 {r} 0", colour, 10) for r, colour in zip(range(radius, 0, -9), RAINBOW)),
        x,
        y,
        opacity=opacity,
    )


def firework(x, y, radius, colour):
    rays = "".join(
        group(
            line(f"M{radius * .25} 0H{radius * (.62 if i % 2 else .85)}", colour, 2)
            + dots([(radius * (0.74 if i % 2 else 1), 0)], light(colour, 0.6), 4),
            turn=i * 12,
        )
        for i in range(30)
    )
    return glow(x, y, radius * 1.4, colour, 0.35) + group(rays, x, y)
