"""The pictures of the flower deck. Each month has two plain cards, a poem slip, and its animal or object."""

from drawing import INK, circle, line, paint, path, use

RED, GOLD, ORANGE, PINK, WHITE, BLUE = "#e23b2c", "#f9c22b", "#f5862a", "#f77fa6", "#fffaf0", "#3558c4"


def scatter(motif, *places, **attributes):
    """Each place is (x, y, scale) or (x, y, scale, turn)."""
    return "".join(use(motif, *place, **attributes) for place in places)


def bough(d, width=7):
    return line(d, INK, width + 2.5) + line(d, "#6b4028", width - 1.5)


def stalk(d):
    return line(d, INK, 5.5) + line(d, "#3f9444", 3)


def disc(x, y, radius, fill):
    return circle(x, y, radius, fill, stroke=INK, stroke_width=2)


def slip(x, y, turn, fill=RED):
    return use("slip", x, y, 1.08, turn, fill=fill, color=INK if fill == RED else GOLD)


def mound(fill, top=226):
    return path(f"M0 {top + 8}Q60 {top - 16} 180 {top + 10}V256H0Z", fill=fill, stroke=INK, stroke_width=2)


def stream(top):
    ripples = f"M16 {top + 18}q12-7 24 0t24 0M70 {top + 30}q12-7 24 0t24 0M96 {top + 14}q12-7 24 0"
    water = path(f"M0 {top}q22-10 45 0t45 0 45 0 45 0V256H0Z", fill=paint("blue"), stroke=INK, stroke_width=2)
    return water + line(ripples, WHITE, 2)


def pine():
    def tufts(*places):
        return scatter("pine-tuft", *places)

    return (
        bough("M70 256C54 214 104 196 92 160S110 110 122 88M92 170 52 152M96 150 132 154", 11)
        + tufts((122, 80, .78), (54, 142, .74), (130, 142, .72), (92, 114, .62), (44, 218, .62)),
        use("mist", 128, 52, .8, fill=GOLD) + bough("M0 226C50 220 70 186 108 172S130 130 126 112M60 200 56 164", 10)
        + tufts((124, 108, .8), (56, 152, .8), (128, 170, .72), (76, 220, .76)),
        bough("M56 256Q40 210 62 176M54 220 112 204", 10) + slip(124, 100, 8)
        + tufts((56, 162, .82), (116, 190, .8), (52, 222, .7)),
        disc(124, 66, 38, RED) + tufts((140, 178, .62), (34, 196, .6)) + mound("#4f9d3f", 232)
        + use("crane", 98, 166, 1.14) + tufts((40, 236, .6)),
    )


def plum():
    def flowers(fill, *places):
        return scatter("plum", *places, fill=fill)

    def buds(*places):
        return "".join(disc(x, y, 6, RED) for x, y in places)

    return (
        bough("M30 256 66 196 62 152 112 104 128 40M66 196 124 164 152 118") + buds((128, 38), (154, 114), (40, 232))
        + flowers(RED, (112, 92, .52), (60, 148, .5, 20), (124, 162, .54, 40), (70, 206, .46, 10)),
        bough("M180 50 122 78 112 132 62 164 44 222M112 132 136 172M122 78 98 40")
        + buds((97, 36), (42, 228), (88, 206))
        + flowers(WHITE, (130, 74, .5), (58, 184, .52, 25)) + flowers(RED, (92, 134, .56, 15), (138, 164, .44, 45)),
        bough("M20 256 52 196 46 140M52 196 104 196 150 164") + slip(122, 94, -6) + buds((152, 162))
        + flowers(RED, (50, 146, .5), (104, 190, .54, 30), (46, 208, .44, 50)),
        bough("M0 216 62 184 128 180 180 150M140 170 148 70 126 36") + buds((125, 34))
        + flowers(RED, (144, 68, .44), (40, 202, .48, 20), (88, 218, .42, 40)) + use("warbler", 98, 140, 1.12),
    )


def cherry():
    def flowers(*places):
        kinds = ("blossom", "blossom", "blossom-white")
        return "".join(use(kinds[i % 3], *place, 23 * i) for i, place in enumerate(places))

    def leaves(*places):
        return scatter("leaf", *places)

    return (
        bough("M0 230Q80 190 130 60", 6) + leaves((120, 84, .42, 60), (60, 190, .42, -70), (96, 170, .46, 130))
        + flowers((124, 62, .5), (90, 114, .56), (136, 124, .5), (50, 160, .52), (104, 172, .6), (58, 212, .52)),
        bough("M180 30Q110 60 76 170", 6) + leaves((120, 56, .4, -50), (120, 130, .46, 130), (70, 150, .44, -110))
        + flowers((138, 52, .54), (132, 112, .58), (90, 104, .46), (76, 158, .66))
        + scatter("petal", (124, 176, .42, 40), (44, 210, .42, -50), (88, 220, .42, 100)),
        slip(122, 88, 10) + leaves((44, 190, .4, -100), (124, 176, .42, 60))
        + flowers((52, 146, .54), (122, 172, .5), (38, 204, .46), (82, 182, .58), (86, 228, .46)),
        leaves((130, 60, .4, 50)) + use("curtain", 90, 190, 1.5)
        + flowers((128, 54, .52), (142, 112, .52), (98, 92, .48), (52, 138, .48), (100, 136, .5)),
    )


def wisteria():
    def racemes(*places):
        return scatter("wisteria", *places)

    def foliage(*places):
        return scatter("willow", *((x, y, .6, turn) for x, y, turn in places), fill="#58b53a")

    return (
        racemes((142, 36, 1.35), (102, 70, 1.55), (56, 116, 1.2)) + bough("M180 24Q110 30 96 70T30 122", 5)
        + foliage((150, 28, 80), (98, 68, -80), (70, 108, 30)),
        racemes((52, 126, 1.12), (136, 84, 1.1), (94, 104, 1.35)) + bough("M180 70Q120 70 100 100T0 132", 5)
        + foliage((160, 72, 140), (120, 82, 170), (176, 70, 10)),
        racemes((54, 118, 1.2), (148, 30, .9)) + bough("M180 22Q120 26 104 76T10 122", 5) + slip(108, 150, -7)
        + foliage((160, 24, 85), (100, 84, -110)),
        path("M136 22A32 32 0 1 0 164 66 27 27 0 0 1 136 22Z", fill=GOLD, stroke=INK, stroke_width=2)
        + racemes((40, 140, 1), (80, 168, .8)) + bough("M0 132Q50 134 84 170", 4)
        + use("flying-bird", 108, 136, 1.08, -8, fill="#6f7fa8"),
    )


def iris():
    def blades(*tips):
        """Each blade is (foot x, tip x, tip y)."""
        return "".join(
            path(f"M{foot - 6} 256Q{foot - 8} {y + 50} {x} {y}Q{foot + 6} {y + 56} {foot + 6} 256Z",
                 fill="#4f9d3f" if i % 2 else "#1f6b4a", stroke=INK, stroke_width=1.6)
            for i, (foot, x, y) in enumerate(tips))

    def flowers(*places):
        return "".join(stalk(f"M{x} {y}Q{x + 4} 200 {x - 4} 256") for x, y, _ in places) + scatter("iris", *places)

    return (
        blades((40, 22, 136), (84, 84, 104), (140, 162, 120), (104, 112, 150)) + flowers((124, 84, .84), (66, 164, .8)),
        blades((48, 30, 150), (76, 64, 110), (128, 140, 70), (146, 166, 130))
        + flowers((108, 72, .66), (132, 150, .66), (58, 166, .7)) + stream(222),
        blades((36, 20, 140), (84, 88, 100), (108, 124, 168), (144, 164, 150)) + slip(126, 90, 8)
        + flowers((66, 168, .9)),
        blades((92, 84, 80), (146, 164, 70), (60, 58, 116)) + flowers((122, 76, .8)) + stream(196)
        + use("bridge", 88, 176, 1.36),
    )


def peony():
    def bloom(x, y, scale, fill):
        leaves = scatter("leaf", *((x, y, scale * .74, turn) for turn in (-105, -150, 160, 110, 40)))
        return leaves + use("peony", x, y, scale, fill=fill)

    return (
        stalk("M80 256Q76 200 92 150M92 170Q128 130 132 66") + bloom(132, 64, .4, RED) + bloom(88, 152, 1.14, RED),
        stalk("M70 256V180M70 240Q124 190 122 100") + bloom(122, 94, .82, PINK) + bloom(64, 176, .84, RED),
        stalk("M70 256V180") + slip(126, 88, 8, BLUE) + bloom(72, 178, 1, PINK),
        bloom(70, 194, .92, RED) + use("butterfly", 120, 72, .76, 22, fill=paint("gold"))
        + use("butterfly", 132, 146, .52, -24, fill=paint("blue")),
    )


def bush_clover():
    def sprigs(*places):
        return scatter("bush-clover", *places)

    def mirrored(*places):
        return scatter("bush-clover", *places, flip=True)

    return (
        sprigs((62, 196, 1.4), (36, 256, 1.3, -8), (76, 256, 1.15, 8)) + line("M62 196V256", "#5a2c1c", 3.4),
        mirrored((150, 176, 1.15, 22), (140, 240, 1.35, 4), (104, 262, 1.15, -4)) + sprigs((88, 262, 1.1, -4)),
        slip(126, 86, 8) + sprigs((28, 256, 1.3, -10), (66, 262, 1.12, 6)) + mirrored((112, 272, 1, -14)),
        sprigs((76, 168, 1.25, -4)) + mirrored((156, 176, .95, 6)) + mound("#c9a04a", 212) + use("boar", 90, 172, 1.36),
    )


def pampas():
    def hill(top, lean):
        rows = "".join(f"M{x + row % 2 * 7} {top + 40 + row * 22 + lean * (x - 90) // 420}q2-14 12-22"
                       for row in range(5) for x in range(0, 180, 14))
        return (path(f"M0 {top + 22 - lean / 2}Q90 {top - 22} 180 {top + 22 + lean / 2}V256H0Z", fill="#33262c")
                + line(rows, "#e6cf94", 1.5))

    def plumes(*places):
        return scatter("pampas", *places)

    return (
        plumes((92, 200, 1.2, 4), (52, 220, .95, -6), (116, 226, 1, 10)) + hill(194, 14),
        use("goose", 128, 52, .6, 8) + use("goose", 92, 110, .66, 8) + use("goose", 136, 134, .5, 8) + hill(166, -24),
        plumes((48, 226, 1, -6), (70, 230, .85, 2)) + slip(126, 104, 6) + hill(190, -16),
        disc(112, 96, 50, "#fff7cf") + circle(130, 80, 9, "#f3e2a0") + circle(100, 116, 6, "#f3e2a0")
        + plumes((42, 214, .8, -4)) + hill(164, 0),
    )


def chrysanthemum():
    def bloom(x, y, scale, fill):
        leaves = scatter("leaf", (x - 2, y + 74 * scale, .4, 62), (x - 2, y + 90 * scale, .4, -62))
        return stalk(f"M{x} {y}Q{x + 2} 210 {x - 14} 256") + leaves + use("chrysanthemum", x, y, scale, fill=fill)

    return (
        bloom(118, 94, .88, GOLD) + bloom(62, 168, .78, ORANGE),
        bloom(128, 62, .6, WHITE) + bloom(132, 146, .56, ORANGE) + bloom(68, 152, .9, GOLD) + stream(226),
        slip(128, 86, 8, BLUE) + bloom(116, 184, .54, ORANGE) + bloom(62, 156, .84, GOLD),
        bloom(124, 74, .8, GOLD) + bloom(70, 134, .56, ORANGE) + stream(208) + use("sake-cup", 86, 188, 1.16, -8),
    )


def maple():
    def leaves(*places):
        colours = (RED, ORANGE, RED, GOLD)
        return "".join(use("maple", *place, fill=colours[i % 4]) for i, place in enumerate(places))

    return (
        bough("M180 24Q100 100 40 240M108 112 136 150M84 156 52 142", 4.5)
        + leaves((132, 66, .7, 30), (132, 154, .68, 120), (72, 206, .72, -150), (58, 144, .62, -60)),
        stream(196) + leaves((128, 66, .72, 20), (68, 146, .72, -40), (76, 210, .66, 80), (128, 142, .64, 150)),
        bough("M0 150Q60 170 120 190", 4.5) + slip(128, 90, 8, BLUE)
        + leaves((56, 148, .72, -20), (112, 184, .62, 70), (54, 210, .66, -160)),
        bough("M180 30 124 62M170 40 150 110", 4.5) + leaves((128, 56, .62, -110), (144, 112, .56, 170))
        + mound("#c9a04a", 228) + use("deer", 98, 168, 1.18) + leaves((34, 222, .42, -30)),
    )


def willow():
    def strands(*places):
        return "".join(use("willow", *place, fill="#2f8a3c" if i % 2 else "#8fd04a") for i, place in enumerate(places))

    crown = bough("M180 20Q130 14 100 34", 6)
    rain = line("M60 120l-8 22M92 70l-8 22M30 160l-8 22M156 150l-8 22M112 196l-8 22M76 200l-8 22", "#3d7fd0", 2.5)
    return (
        stream(222) + bough("M180 60Q90 50 44 122", 7)
        + strands((148, 56, 1.15), (120, 62, 1.3), (92, 76, 1.2), (66, 98, 1.1), (44, 120, .9)),
        strands((156, 20, 1.3), (130, 22, .9), (104, 32, .7)) + crown
        + use("flying-bird", 88, 172, 1.2, -14, fill="#2a3a78"),
        strands((154, 22, 1.4), (48, 116, 1.05), (74, 104, 1.15)) + bough("M180 20Q120 24 104 70T30 120", 6)
        + slip(114, 136, -5),
        rain + strands((156, 20, 1.05), (130, 22, .66), (106, 30, .5)) + crown + stream(218)
        + use("frog", 84, 166, 1.3),
    )


def paulownia():
    def spikes(*places):
        return scatter("paulownia", *places)

    def leaves(*places):
        return scatter("paulownia-leaf", *places)

    return (
        spikes((100, 178, 1.22, 4), (56, 186, .85, -12), (128, 180, 1, 14))
        + leaves((48, 194, .68, 50), (132, 186, .68, -50), (88, 204, .86)),
        mound(GOLD, 204) + spikes((124, 140, 1.25, 4), (66, 190, 1, -4))
        + leaves((124, 158, .76, -20), (62, 206, .8, 20)),
        slip(128, 88, 8, "#8c52cc") + spikes((66, 196, 1.1, -2)) + leaves((118, 186, .62, -40), (58, 208, .8, 20)),
        leaves((42, 216, .66, 30), (96, 222, .66, -10)) + use("phoenix", 102, 152, 1.28),
    )


MONTHS = (pine, plum, cherry, wisteria, iris, peony, bush_clover, pampas, chrysanthemum, maple, willow, paulownia)
