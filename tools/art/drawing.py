"""What the generators under content/ draw with. Drawings are SVG text, joined with `+`."""

import dataclasses
import functools
import xml.etree.ElementTree as ET
from pathlib import Path

import svg

KIT = Path(__file__).resolve().parents[2] / "content" / "kit"
INK = "#2b1b17"


@dataclasses.dataclass(frozen=True)
class Region:
    """A picture of an atlas, in pixels. `offset` is where its top left corner lies from the sprite's origin."""

    name: str
    width: int
    height: int
    drawing: str
    offset: tuple = (0, 0)


@functools.cache
def _kit_files():
    files = {}
    for path in sorted(KIT.glob("*.svg")):
        for name in svg.library(path):
            if files.setdefault(name, path) != path:
                raise svg.ArtError(f"{path}: the id {name} is also in {files[name].name}")
    return files


def _reference(name):
    if "#" in name:
        return name
    if name not in _kit_files():
        raise svg.ArtError(f"the kit has no id {name}")
    return f"{_kit_files()[name]}#{name}"


def element(tag, content="", **attributes):
    """Underscores in attribute names become hyphens."""
    listed = "".join(f' {key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    return f"<{tag}{listed}>{content}</{tag}>"


def group(content, x=0, y=0, scale=1, turn=0, flip=False, **attributes):
    transform = f"translate({x:g} {y:g}) rotate({turn:g}) scale({-scale if flip else scale:g} {scale:g})"
    return element("g", content, transform=transform, **attributes)


def use(name, x=0, y=0, scale=1, turn=0, flip=False, **attributes):
    """Places a drawing: an id of the kit, or "file.svg#id" relative to the generator."""
    return group(element("use", href=_reference(name)), x, y, scale, turn, flip, **attributes)


def paint(name):
    return f"url({_reference(name)})"


def path(d, **attributes):
    return element("path", d=d, stroke_linecap="round", stroke_linejoin="round", **attributes)


def line(d, colour, width, **attributes):
    return path(d, fill="none", stroke=colour, stroke_width=width, **attributes)


def circle(x, y, radius, fill, **attributes):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def rect(x, y, width, height, fill, **attributes):
    return element("rect", x=x, y=y, width=width, height=height, fill=fill, **attributes)


def text(words, x, y, size, fill, **attributes):
    return element("text", words, x=x, y=y, font_family="'M PLUS 1'", font_weight=900, font_size=size, fill=fill,
                   **attributes)


def document(width, height, drawing):
    return element("svg", drawing, xmlns=svg.NAMESPACE, width=width, height=height)


def sheet(file, scale=1):
    """A region for each <symbol> of an SVG file: its id is the name, its viewBox the offset and size."""
    for name, symbol in svg.library(Path(file)).items():
        if symbol.tag.endswith("}symbol"):
            x, y, width, height = (round(float(number) * scale) for number in symbol.get("viewBox").split())
            drawing = "".join(ET.tostring(child, encoding="unicode") for child in symbol)
            yield Region(name, width, height, group(svg.rebase(drawing, file), -x, -y, scale), (x, y))
