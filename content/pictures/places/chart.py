"""Lays out a world map: a road through the level pins, water, landmarks, and vegetation wherever there is room."""

import json
import math
import random
from pathlib import Path

from drawing import INK, element, group, line, path
from PIL import Image, ImageDraw

from . import land
from .brush import GOLD, RED, beam, dark, dots, fade, finish, light, oval, points, polyline, puff, sides, spline, spots

POSITIONS = Path(__file__).resolve().parents[2] / "data" / "map_positions.json"
WIDTH, HEIGHT = 1024, 1460
ROAD_WIDTH = 50
LAND, WATER, TAKEN = range(3)


class Chart:
    """Flat things are painted in the order of the calls; standing things are sorted from the back to the front."""

    def __init__(self, map_type, horizon=270):
        record = next(entry for entry in json.loads(POSITIONS.read_text())["maps"] if entry["world"] == map_type)
        self.pins = [(float(level["x"]), float(level["y"])) for level in record["levels"]]
        self.rng = random.Random(map_type)
        self.horizon = horizon
        self.flat = []
        self.standing = []
        self.cliffs = []
        self.terrain = Image.new("L", (WIDTH, HEIGHT), LAND)
        self.pen = ImageDraw.Draw(self.terrain)

    def paint(self, *drawings):
        self.flat += drawings

    def mottle(self, colour, count=36, opacity=0.3):
        for x, y in spots(self.rng, count, 0, self.horizon + 70, WIDTH, HEIGHT):
            size = self.rng.uniform(40, 110)
            self.paint(path(puff(x, y, size, size * 0.3, self.rng, 14), fill=colour, opacity=opacity))

    def water(self, outline, colours=("#7fd3e6", "#47a8d4"), bank="#b79a63", shallows="#ffffff"):
        """Water sunk into the ground, so that its far bank shows."""
        d, name = polyline(outline) + "Z", f"water{len(self.flat)}"
        surface = path(d, fill=fade(*colours)) + line(d, shallows, 26, opacity=0.2) + line(d, shallows, 7, opacity=0.6)
        self.paint(
            element("clipPath", path(d), id=name),
            line(d, light(bank, 0.35), 13),
            element("g", path(d, fill=dark(bank, 0.15)) + group(surface, y=10), clip_path=f"url(#{name})"),
            line(d, dark(bank, 0.5), 2),
        )
        self.pen.polygon(outline, WATER)

    def cliff(self, edge, height, colour, turf):
        self.paint(land.cliff(self.rng, edge, height, colour, turf))
        self.cliffs.append([(x, y + height / 2) for x, y in spline(edge)])

    def flood(self, top):
        self.pen.rectangle((0, top, WIDTH, HEIGHT), WATER)

    def island(self, outline, fill, shore):
        d = polyline(outline) + "Z"
        self.paint(
            group(
                line(d, "#ffffff", 44, opacity=0.18)
                + line(d, "#ffffff", 12, opacity=0.7)
                + path(d, fill=shore, stroke=dark(shore, 0.4), stroke_width=2),
                y=10,
            ),
            path(d, fill=fill, stroke=dark(shore, 0.2), stroke_width=1.5),
        )
        self.pen.polygon(outline, LAND)

    def keep_clear(self, through, width):
        self.pen.line(points(through), TAKEN, width, joint="curve")

    def road(self, start, end, colour="#f1dca6", paved=False, rails=RED, deck="#d9a765"):
        """Runs from the points `start` through the pins to the points `end`, on bridges where it meets water."""
        curve = spline(points(start) + self.pins + points(end))
        spans = self._spans(curve)
        for stretch in self._runs(curve, lambda i: not any(i in span[1:-1] for span in spans)):
            self._track(curve[stretch.start : stretch.stop], colour, paved)
        for span in spans:
            self._bridge(curve[span.start : span.stop], rails, deck)
        for x, y in self.pins:
            self.paint(oval(x, y + 9, 52, 32, dark(colour, 0.3)), oval(x, y + 5, 51, 30, light(colour, 0.3)))
        self.reserve_road(curve)
        for span in spans:
            self.keep_clear(curve[span.start : span.stop], ROAD_WIDTH + 50)

    def reserve_road(self, curve):
        self.keep_clear(curve, ROAD_WIDTH + 14)
        for x, y in self.pins:
            self.pen.ellipse((x - 62, y - 50, x + 66, y + 52), TAKEN)

    def place(self, drawing, places, size=(60, 60)):
        """Stands a drawing at "x,y,scale ..." (a negative scale mirrors) and keeps its `size` free of scatter."""
        for x, y, scale in points(places):
            self.standing.append((y, group(drawing, x, y, abs(scale), flip=scale < 0)))
            half, height = size[0] * abs(scale) / 2, size[1] * abs(scale)
            self.pen.rectangle((x - half, y - height * 0.75, x + half, y + 10), TAKEN)

    def scatter(self, motif, count, size=(30, 20), scales=(0.8, 1.1), on=LAND, area=None):
        """Up to `count` of `motif(rng)`, each where the `size` (width, height) above its foot is free."""
        left, top, right, bottom = area or (-10, self.horizon + 20, WIDTH + 10, HEIGHT + 50)
        feet = []
        for _ in range(count * 30):
            x, y = self.rng.uniform(left, right), self.rng.uniform(top, bottom)
            scale = self.rng.uniform(*scales) * (0.76 + 0.3 * y / HEIGHT)
            half, height = size[0] * scale / 2, size[1] * scale
            if self._is_free(x, y, half, height, on) and all(math.dist((x, y), foot[:2]) > half * 1.5 for foot in feet):
                self.standing.append((y, group(motif(self.rng), x, y, scale, flip=self.rng.random() < 0.5)))
                feet.append((x, y, half))
                if len(feet) == count:
                    break
        for x, y, half in feet:
            self.pen.ellipse((x - half / 2, y - half / 3, x + half / 2, y + 4), TAKEN)

    def picture(self, *overlays):
        standing = [drawing for _, drawing in sorted(self.standing, key=lambda thing: thing[0])]
        return finish(WIDTH, HEIGHT, [*self.flat, *standing, *overlays])

    def _at(self, x, y):
        return self.terrain.getpixel((min(max(int(x), 0), WIDTH - 1), min(max(int(y), 0), HEIGHT - 1)))

    def _is_free(self, x, y, half, height, on):
        return (
            all(self._at(x + half * u, y + v) == on for u in (-0.6, 0, 0.6) for v in (-8, 6))
            and all(self._at(x + half * u, y - height * v) != TAKEN for u in (-0.8, 0, 0.8) for v in (0.3, 0.6, 0.9))
            and all(self._at(x, y - height * v) == on for v in (0.4, 0.7))
            and all(math.dist((x, y), point) > 34 for face in self.cliffs for point in face[::3])
        )

    @staticmethod
    def _runs(curve, holds):
        """The ranges of indexes for which `holds` is true."""
        edges = [i for i in range(len(curve) + 1) if (i < len(curve) and holds(i)) != (i > 0 and holds(i - 1))]
        return [range(first, last) for first, last in zip(edges[::2], edges[1::2]) if last - first > 1]

    def _spans(self, curve):
        return self._runs(curve, lambda i: any(self._at(*point) == WATER for point in curve[max(i - 2, 0) : i + 3]))

    def _track(self, curve, colour, paved):
        d = polyline(curve)
        self.paint(
            group(line(d, dark(colour, 0.38), ROAD_WIDTH + 5), y=2),
            line(d, colour, ROAD_WIDTH),
            line(d, light(colour, 0.25), ROAD_WIDTH * 0.55),
        )
        if paved:
            for i, pair in enumerate(zip(*sides(curve, lambda _: 12))):
                if i % 3 != 2:
                    x, y = pair[i % 3]
                    self.paint(
                        oval(
                            x,
                            y,
                            self.rng.uniform(9, 12),
                            self.rng.uniform(7, 9.5),
                            light(colour, self.rng.uniform(0.1, 0.5)),
                            stroke=dark(colour, 0.22),
                            stroke_width=1.2,
                        )
                    )
        else:
            pebbles = [(x + self.rng.uniform(-20, 20), y + self.rng.uniform(-18, 18)) for x, y in curve[::2]]
            self.paint(dots(pebbles, dark(colour, 0.14), 4))

    def _bridge(self, curve, rails, deck):
        rise = min(16, 300 / len(curve))
        left, right = (
            [(x, y - rise * math.sin(math.pi * i / (len(side) - 1))) for i, (x, y) in enumerate(side)]
            for side in sides(curve, lambda _: ROAD_WIDTH / 2 + 3)
        )
        outline = polyline(left + right[::-1]) + "Z"
        piles = "".join(f"M{x:.0f} {y:.0f}v24" for x, y in left[3:-2:5] + right[3:-2:5])
        self.paint(
            group(path(outline, fill="#10204a", opacity=0.22), y=24),
            beam(piles, dark(deck, 0.5), 4),
            group(path(outline, fill=rails or dark(deck), stroke=INK, stroke_width=2), y=7),
            path(outline, fill=deck, stroke=INK, stroke_width=1.6),
            line("".join(polyline(pair) for pair in zip(left, right)), dark(deck, 0.3), 1.3),
        )
        if rails:
            for side in (left, right):
                count = max(2, len(side) // 4)
                posts = [side[round(i * (len(side) - 1) / count)] for i in range(count + 1)]
                knobs = [(x, y - 22) for x, y in posts]
                self.paint(
                    group(beam(polyline(side), rails, 3.5), y=-14),
                    beam("".join(f"M{x:.0f} {y:.0f}v-19" for x, y in posts), rails, 4),
                    dots(knobs, INK, 9),
                    dots(knobs, GOLD, 6),
                )
