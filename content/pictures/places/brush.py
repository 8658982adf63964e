"""Colours, curves and outlined shapes for the scenery. Points are written as in SVG: "x,y x,y ..."."""

import math
import re

from drawing import INK, document, element, group, line, path, rect

RED, GOLD, PAPER, WOOD, SLATE, STONE, SNOW = "#d8382b", "#f6b91e", "#fdf6e3", "#8a5632", "#46587f", "#aaa9a6", "#f8fbff"


def _channels(colour):
    return [int(colour[i : i + 2], 16) for i in (1, 3, 5)]


def mix(first, second, amount):
    return "#" + "".join(f"{round(a + (b - a) * amount):02x}" for a, b in zip(_channels(first), _channels(second)))


def light(colour, amount=0.25):
    return mix(colour, "#fffbe8", amount)


def dark(colour, amount=0.25):
    return mix(colour, "#24122b", amount)


# A paint or filter carries its recipe in its id, and `finish` defines those that a picture uses.
def fade(*colours):
    """A vertical gradient through the colours, which may have an alpha (#rrggbbaa)."""
    return f"url(#fade{''.join(colours).replace('#', '-')})"


def lit(colour):
    return fade(light(colour, 0.2), dark(colour, 0.12))


def glow(x, y, radius, colour="#ffd873", opacity=0.7, squash=1):
    return oval(x, y, radius, radius * squash, f"url(#glow-{colour[1:]})", opacity=opacity)


def haze(drawing, colour, amount):
    """Veils a drawing in a colour, for distance or dusk."""
    return element("g", drawing, filter=f"url(#haze-{colour[1:]}-{round(amount * 100)})")


def _definition(name):
    kind, *words = name.split("-")
    if kind == "haze":
        amount = int(words[1]) / 100
        functions = "".join(
            element("feFunc" + key, type="linear", slope=1 - amount, intercept=amount * value / 255)
            for key, value in zip("RGB", _channels("#" + words[0]))
        )
        return element("filter", element("feComponentTransfer", functions), id=name, color_interpolation_filters="sRGB")
    if kind == "glow":
        words = [words[0], words[0] + "60", words[0] + "00"]
    stops = "".join(element("stop", offset=i / (len(words) - 1), stop_color="#" + word) for i, word in enumerate(words))
    if kind == "glow":
        return element("radialGradient", stops, id=name)
    return element("linearGradient", stops, id=name, x2=0, y2=1)


def finish(width, height, layers):
    drawing = "".join(layers)
    names = sorted(set(re.findall(r"url\(#((?:fade|glow|haze)-[\w-]+)\)", drawing)))
    return document(width, height, element("defs", "".join(map(_definition, names))) + drawing)


def background(*layers):
    return finish(1334, 750, layers)


def shape(d, fill, ink=INK, width=1.8, **attributes):
    return path(d, fill=fill, stroke=ink, stroke_width=width, **attributes)


def box(x, y, width, height, fill, radius=1):
    return rect(x, y, width, height, fill, rx=radius, stroke=INK, stroke_width=1.6)


def oval(x, y, rx, ry, fill, **attributes):
    return element("ellipse", cx=f"{x:.1f}", cy=f"{y:.1f}", rx=f"{rx:.1f}", ry=f"{ry:.1f}", fill=fill, **attributes)


def beam(d, colour, width, ink=INK):
    """A thick line with an outline."""
    return line(d, ink, width + 3.2) + line(d, colour, width)


def dots(places, colour, size, **attributes):
    return line("".join(f"M{x:.1f} {y:.1f}h.1" for x, y in places), colour, size, **attributes)


def shadow(radius):
    return oval(radius * 0.1, 0, radius, radius * 0.2, "#1c1430", opacity=0.2)


def put(drawing, places):
    """Copies of a drawing at "x,y,scale ..."; a negative scale mirrors."""
    return "".join(group(drawing, x, y, abs(scale), flip=scale < 0) for x, y, scale in points(places))


def points(written):
    if not isinstance(written, str):
        return list(written)
    return [tuple(map(float, point.split(","))) for point in written.split()]


def polyline(through):
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points(through))


def spline(through, closed=False, step=8):
    """Points about `step` apart on a smooth curve through the given ones."""
    knots = points(through)
    knots = knots[-1:] + knots + knots[:2] if closed else knots[:1] + knots + knots[-1:]
    curve = []
    for four in zip(knots, knots[1:], knots[2:], knots[3:]):
        count = max(2, round(math.dist(four[1], four[2]) / step))
        for t in (i / count for i in range(count)):
            curve.append(
                tuple(
                    b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2
                    for a, b, c, d in zip(*four)
                )
            )
    return curve if closed else curve + knots[-1:]


def blob(through):
    return polyline(spline(through, closed=True)) + "Z"


def sides(curve, half_width):
    """The two edges of a band along a curve. `half_width` is a function of the way along, from 0 to 1."""
    left, right = [], []
    for i, (x, y) in enumerate(curve):
        (x0, y0), (x1, y1) = curve[max(i - 1, 0)], curve[min(i + 1, len(curve) - 1)]
        reach = half_width(i / (len(curve) - 1)) / math.hypot(x1 - x0, y1 - y0)
        left.append((x + (y1 - y0) * reach, y - (x1 - x0) * reach))
        right.append((x - (y1 - y0) * reach, y + (x1 - x0) * reach))
    return left, right


def band(through, start, end):
    """The outline of a smooth band that tapers from one width to another."""
    left, right = sides(spline(through), lambda t: (start + (end - start) * t) / 2)
    return left + right[::-1]


def limb(through, start, end, fill, ink=INK):
    return shape(polyline(band(through, start, end)) + "Z", fill, ink)


def puff(x, y, rx, ry, rng, lobes=10):
    """The path of a scalloped ellipse: a crown of leaves, a cloud, steam."""
    angles = [(i + rng.uniform(-0.25, 0.25)) * math.tau / lobes for i in range(lobes)]
    rim = [(x + rx * math.cos(angle), y + ry * math.sin(angle)) for angle in angles]
    arcs = "".join(
        f"A{math.dist(a, b) * 0.58:.1f} {math.dist(a, b) * 0.54:.1f} 0 0 1 {b[0]:.1f} {b[1]:.1f}"
        for a, b in zip(rim, rim[1:] + rim[:1])
    )
    return polyline(rim[:1]) + arcs + "Z"


def spots(rng, count, left, top, right, bottom):
    """Random points in a rectangle, from the back to the front."""
    return sorted(((rng.uniform(left, right), rng.uniform(top, bottom)) for _ in range(count)), key=lambda p: p[1])


def strew(rng, motif, count, area, scales=(0.8, 1.1), spin=0):
    """`count` drawings made by `motif(rng)` in (left, top, right, bottom), the nearer ones larger."""
    far, near = scales
    return "".join(
        group(
            motif(rng),
            x,
            y,
            far + (near - far) * (y - area[1]) / (area[3] - area[1]),
            rng.uniform(-spin, spin),
            rng.random() < 0.5,
        )
        for x, y in spots(rng, count, *area)
    )
