"""Expands the short recipes of content/particles into full particle descriptions."""

import xml.etree.ElementTree as ET

from svg import ArtError

# A recipe's [value, spread] pairs, and the two elements that each becomes.
SPREADS = {
    "life": ("particleLifeSpan", "particleLifespanVariance"),
    "size": ("startParticleSize", "startParticleSizeVariance"),
    "end_size": ("finishParticleSize", "FinishParticleSizeVariance"),
    "angle": ("angle", "angleVariance"),
    "speed": ("speed", "speedVariance"),
    "turn": ("rotationStart", "rotationStartVariance"),
    "end_turn": ("rotationEnd", "rotationEndVariance"),
    "radius": ("maxRadius", "maxRadiusVariance"),
    "orbit": ("rotatePerSecond", "rotatePerSecondVariance"),
}
VECTORS = {"area": "sourcePositionVariance", "gravity": "gravity"}
COLOURS = {"colour": "startColor", "colour_spread": "startColorVariance",
           "end_colour": "finishColor", "end_colour_spread": "finishColorVariance"}
# The GPU programs ignore these, but a description must give them.
UNUSED = ("radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance")
BLENDS = {"normal": (770, 771), "add": (770, 1), "premultiplied": (1, 771)}
KEYS = {"count", "blend", "min_radius", *SPREADS, *VECTORS, *COLOURS}


def describe(name, recipe):
    if unknown := recipe.keys() - KEYS:
        raise ArtError(f"particles {name}: unknown {', '.join(sorted(unknown))}")
    root = ET.Element("particleEmitterConfig")

    def add(tag, attributes, values):
        ET.SubElement(root, tag, {key: f"{value:g}" for key, value in zip(attributes, values, strict=True)})

    scalars = {"emitterType": int("radius" in recipe), "maxParticles": recipe["count"],
               "minRadius": recipe.get("min_radius", 0), **dict.fromkeys(UNUSED, 0)}
    scalars.update(zip(("blendFuncSource", "blendFuncDestination"), BLENDS[recipe["blend"]]))
    for key, tags in SPREADS.items():
        scalars.update(zip(tags, recipe.get(key, (0, 0)), strict=True))
    for tag, value in scalars.items():
        add(tag, ["value"], [value])
    for key, tag in VECTORS.items():
        add(tag, "xy", recipe.get(key, (0, 0)))
    for key, tag in COLOURS.items():
        add(tag, ("red", "green", "blue", "alpha"), recipe.get(key, (0, 0, 0, 0)))
    ET.indent(root)
    return ET.tostring(root, encoding="unicode") + "\n"
