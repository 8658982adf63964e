"""The card backs. Saved preferences count in this order: add new ones at the end."""

from card import card, patterned
from drawing import INK, circle, paint, rect, use

SIZE = (512, 1024)
GAP = 8


def medallion(ground, motif, scale, **attributes):
    return (circle(90, 128, 48, INK) + circle(90, 128, 44, paint(ground), stroke="#f6b91e", stroke_width=5)
            + use(motif, 90, 128, scale, **attributes))


def regions():
    backs = (
        ("waves", patterned("indigo", "waves", .42, .9), use("crest", 90, 128, .92)),
        ("hemp", patterned("red", "hemp", .45, .7), medallion("lacquer", "chrysanthemum", .7, fill="#f9c22b")),
        ("shell", patterned("pine", "shell", .35, .8), medallion("paper", "maple", .72, fill="#e23b2c")),
        ("arrows", patterned("purple", "arrows", .3, .8), medallion("night", "butterfly", .62, fill=paint("gold"))),
        ("rings", patterned("lacquer", "rings", .25, .9), medallion("red", "fan", .72)),
        ("checks", patterned("pink", "checks", .45, .8), medallion("teal", "spray", .68)),
    )
    keyline = rect(16, 16, 148, 224, "none", rx=5, stroke="#f6c84e", stroke_width=2)
    for name, ground, crest in backs:
        yield card("back_" + name, ground + keyline + crest, INK)
