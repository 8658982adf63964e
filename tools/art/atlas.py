"""Lays regions out in an atlas and describes the result."""

import xml.etree.ElementTree as ET

from PIL import Image

from svg import ArtError


def pack(regions, size, gap):
    """The top left corner of each region by name: shelves, tallest first, with `gap` clear pixels between."""
    places = {}
    x = y = shelf = 0
    for region in sorted(regions, key=lambda region: -region.height):
        if region.name in places:
            raise ArtError(f"the region {region.name} is defined twice")
        if x + region.width > size[0]:
            x, y, shelf = 0, y + shelf + gap, 0
        if x + region.width > size[0] or y + region.height > size[1]:
            raise ArtError(f"no room for the region {region.name} in {size[0]} x {size[1]}")
        places[region.name] = (x, y)
        x += region.width + gap
        shelf = max(shelf, region.height)
    return places


def compose(regions, images, places, size):
    atlas = Image.new("RGBA", size)
    for region, image in zip(regions, images):
        atlas.paste(image, places[region.name])
    return atlas


def describe(regions, places, image_name):
    """The description keeps the regions' own order, which the card-back preference counts in."""
    root = ET.Element("TextureAtlas", imagePath=image_name)
    for region in regions:
        x, y = places[region.name]
        numbers = {"x": x, "y": y, "width": region.width, "height": region.height,
                   "frameX": -region.offset[0], "frameY": -region.offset[1]}
        ET.SubElement(root, "SubTexture", name=region.name, **{key: str(value) for key, value in numbers.items()})
    ET.indent(root)
    return ET.tostring(root, encoding="unicode") + "\n"
