"""The pieces of the board, at two pixels to the point."""

from pathlib import Path

from drawing import sheet

SIZE = (2048, 2048)
GAP = 8


def regions():
    return sheet(Path(__file__).with_name("pieces.svg"), scale=2)
