"""Bonus, powerup and hazard cards."""

from card import PAPER, card, patterned, window
from drawing import INK, circle, group, line, paint, path, rect, use

POWERUPS = {
    1001: ("plus5", "green"), 1002: ("undo", "blue"), 1003: ("xray", "night"), 1004: ("defuser", "orange"),
    1005: ("shuffle", "purple"), 1006: ("antihazard", "pine"), 1007: ("flipside", "pink"), 1008: ("cleaner", "red"),
    1009: ("joker", "indigo"), 1010: ("bullseye", "teal"),
}


def radiant(ground):
    rays = use("rays", 90, 128, 4, fill="#fff", opacity=.22)
    return window(paint(ground)) + rays + circle(90, 128, 92, paint("glow"))


def pointer(x, y, turn, scale=.42):
    return use("arrow", x, y, scale, turn)


def bonus(name, ground, scene):
    return card("card_" + name, radiant(ground) + scene, INK)


def bonus_cards():
    """Arrows and trails show which cards a critter clears."""
    clouds = use("cloud", 36, 222, .8, fill="#fff") + use("cloud", 146, 196, .7, fill="#fff")
    yield bonus("skyball", "blue", clouds + pointer(90, 42, -90, .52) + use("emblem-skyball", 90, 150, 1.5))
    grass = "".join(use("grass-tuft", x, 230, .56) for x in range(22, 180, 34))
    yield bonus("worm", "gold", grass + pointer(50, 46, 180, .56) + pointer(130, 46, 0, .56)
                + use("emblem-worm", 90, 142, 1.46))
    blast = "".join(pointer(90 + 52 * x, 128 + 88 * y, turn)
                    for x, y, turn in ((-1, -1, -125), (1, -1, -55), (1, 1, 55), (-1, 1, 125)))
    yield bonus("bomb", "red", blast + use("emblem-bomb", 93, 122, 1.42))
    hops = line("M20 232Q42 172 66 232 92 176 118 232 132 200 146 200", "#fff", 6, stroke_dasharray="1 11")
    yield bonus("luckyBounce", "pine", hops + pointer(150, 202, -10, .3) + use("emblem-horseshoe", 90, 108, 1.36, -10)
                + use("emblem-clover", 88, 92, .5))
    flames = "".join(use("flame", x, 232, .6) for x in (24, 156, 68, 112))
    yield bonus("fire", "night", flames + use("emblem-fire", 90, 116, 1.56))
    yield bonus("bird", "sky", clouds + use("emblem-bird", 90, 124, 1.42))
    yield bonus("chance", "purple", twinkles() + use("emblem-chance", 90, 128, 1.6))
    yield bonus("luckyShot", "gold", twinkles() + use("emblem-clover", 90, 124, 1.5))
    yield card("card_blank", "", "#d4b273")


def twinkles():
    return "".join(use("sparkle", *place) for place in ((38, 42, .36), (144, 54, .24), (142, 216, .34), (36, 206, .22)))


def powerup_cards():
    corner = path("M10 52V19Q10 10 19 10H52Q46 24 32 24 34 34 24 32 24 46 10 52Z", fill=paint("gold"), stroke=INK,
                  stroke_width=2)
    half = corner + group(corner, 180, flip=True)
    corners = half + group(half, 180, 256, turn=180)
    jewels = use("sparkle", 90, 34, .3) + use("sparkle", 90, 222, .3)
    for item, (emblem, ground) in POWERUPS.items():
        plate = circle(90, 128, 72, PAPER, opacity=.3) + circle(90, 128, 72, "none", stroke="#ffe98a", stroke_width=3)
        picture = patterned(ground, "hemp", .2, .8) + plate + circle(90, 128, 80, paint("glow")) + jewels
        yield card(f"powerupCard{item}", picture + use("emblem-" + emblem, 90, 128, 1.42), "#e9a414", corners)


def hazard_cards():
    raked = "".join(line(f"M0 {y}q22-10 45 0t45 0 45 0 45 0", "#c08f42", 2.5) for y in range(22, 256, 15))
    sand = window(paint("sand")) + raked
    rings = "".join(circle(90, 128, radius, "#f3d68e", stroke="#c08f42", stroke_width=2.5) for radius in (66, 53, 40))
    rock = path("M62 144 68 116 88 102 110 112 120 144Q90 156 62 144Z", fill=paint("grey"), stroke=INK, stroke_width=3)
    rock += line("M88 104 94 124 86 146M94 124 112 118", INK, 2, opacity=.4)
    yield card("SandCard", sand + rings + rock, "#a8742c")
    dune = path("M0 206Q50 166 100 198T180 190V256H0Z", fill=paint("sand"), stroke=INK, stroke_width=2.5)
    yield card("WedgeCard", radiant("orange") + dune + use("emblem-shovel", 92, 122, 1.55)
               + use("lock-open", 42, 50, .48), INK)
    water = patterned("blue", "waves", .4, 1.3) + rect(0, 0, 180, 256, paint("gloss"), opacity=.3)
    yield card("WaterCard_back", water, "#153f7c")
