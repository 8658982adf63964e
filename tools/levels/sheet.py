#!/usr/bin/python3
"""Draws layouts side by side: sheet.py OUTPUT.png ID..."""

import sys

from PIL import Image, ImageDraw

import documents
from shapes import CARD_HEIGHT, CARD_WIDTH, axes

COLUMNS, CELL_WIDTH, CELL_HEIGHT, CELL_TOP, SHRINK = 6, 1040, 500, 110, 3
FELT, INK, PAPER, BACK = "#1f6b4a", "#2b1b17", "#fdf6e3", "#4a63b0"
COLOURS = {"W": "#5fd0f0", "R": "#8fd081", "S": "#d9b36a", "D": "#d8382b", "GG": "#c85a00",
           "P01": "#f7a8bc", "P02": "#f7a8bc", "P03": "#f7a8bc"}


def colour(slot):
    if "waterLocked" in slot:
        return "#2a8fb0"
    return COLOURS.get(slot["type"], PAPER if slot["faceUp"] == "1" else BACK)


def corners(slot, left, top):
    cos, sin = axes(int(slot.get("rotation", 0)))
    return [(left + int(slot["x"]) + (x * CARD_WIDTH * cos - y * CARD_HEIGHT * sin) / 2,
             top + int(slot["y"]) + (x * CARD_WIDTH * sin + y * CARD_HEIGHT * cos) / 2)
            for x, y in ((-1, -1), (1, -1), (1, 1), (-1, 1))]


def draw(path, ids):
    layouts = documents.read(documents.DATA / "layouts.json")
    image = Image.new("RGB", (COLUMNS * CELL_WIDTH, -(-len(ids) // COLUMNS) * CELL_HEIGHT), FELT)
    pen = ImageDraw.Draw(image)
    for index, layout_id in enumerate(ids):
        left, top = index % COLUMNS * CELL_WIDTH, index // COLUMNS * CELL_HEIGHT
        pen.rectangle((left, top, left + CELL_WIDTH, top + CELL_HEIGHT), outline=INK, width=3)
        for slot in layouts[f"Level{layout_id:03}_json"]["level"]["cards"]:
            outline = corners(slot, left + 8, top - CELL_TOP)
            pen.polygon(outline, colour(slot))
            pen.line(outline + outline[:2], INK, 4, "curve")
    image.reduce(SHRINK).quantize(64).save(path, optimize=True)


if __name__ == "__main__":
    draw(sys.argv[1], [int(argument) for argument in sys.argv[2:]])
