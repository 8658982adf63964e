"""The animals and figures that live in the scenery. Each sits on its origin and is about 70 high."""

from drawing import INK, group, line, path, use

from .brush import (
    GOLD,
    PAPER,
    RED,
    SNOW,
    STONE,
    beam,
    box,
    dots,
    fade,
    glow,
    lit,
    oval,
    shadow,
    shape,
    sides,
    spline,
    polyline,
)

WHITE, BLACK = "#fffdf8", "#38303a"


def ball(x, y, rx, ry, fill):
    return oval(x, y, rx, ry, fill, stroke=INK, stroke_width=1.6)


def pair(drawing):
    return drawing + group(drawing, flip=True)


def face(y, scale=0.5):
    return use("critter-face", 0, y, scale)


def panda():
    eye = group(oval(0, 0, 6, 8, BLACK), 10, -56, turn=-25) + dots([(9, -57)], WHITE, 3.6)
    return (
        shadow(34)
        + ball(0, -23, 26, 23, WHITE)
        + pair(ball(19, -73, 8, 8, BLACK) + ball(21, -6, 11, 9, BLACK))
        + beam("M-14-6L34-62", "#8cc653", 3)
        + group(use("leaf", scale=0.22), 33, -60, turn=30)
        + pair(beam("M22-36Q22-24 9-25", BLACK, 9))
        + ball(0, -56, 25, 20, WHITE)
        + pair(eye + dots([(21, -5)], "#e9b9b0", 7))
        + oval(0, -49, 3.5, 2.5, INK)
        + line("M-5-44q3 3 5-1q2 4 5 1", INK, 1.3)
    )


def rabbit():
    ear = group(ball(0, -15, 6, 17, WHITE) + oval(0, -14, 2.6, 11, "#f7a8bc"), 8, -50, turn=12)
    return (
        shadow(24)
        + ball(19, -9, 7, 7, WHITE)
        + ball(0, -16, 18, 16, WHITE)
        + pair(ear + ball(10, -2, 8, 4, WHITE))
        + ball(0, -40, 18, 15, WHITE)
        + face(-41)
        + pair(line("M11-22q-6 0-6 6", INK, 1.3))
    )


def dumplings():
    """An offering for the full moon."""
    heap = "".join(
        ball(x, y, 7, 7, WHITE) for x, y in ((-13, -30), (0, -30), (13, -30), (-6.5, -41), (6.5, -41), (0, -52))
    )
    return (
        shadow(24)
        + heap
        + box(-14, -20, 28, 20, "#e0b678")
        + box(-24, -26, 48, 7, "#ecc890")
        + oval(0, -10, 4, 5, "#6b4230")
    )


def fox(fur="#ee8b34"):
    return (
        shadow(28)
        + shape("M10-3Q46-4 38-48Q16-40 10-14Z", fur)
        + shape("M38-48Q26-43 20-34L29-34L31-27L39-30Z", WHITE, width=1.2)
        + shape("M-17 0Q-18-26-8-38H8Q18-26 17 0Z", fur)
        + line("M-5 0v-14M5 0v-14", INK, 1.3)
        + shape("M-12-34H12L0-17Z", RED)
        + pair(shape("M4-58L19-76L20-52Z", fur) + path("M10-59L17-68L17-56Z", fill="#a8402f"))
        + shape("M-24-44Q-20-62 0-62Q20-62 24-44Q10-32 0-31Q-10-32-24-44Z", fur)
        + path("M-21-44Q-8-48 0-37Q8-48 21-44Q10-33 0-32Q-10-33-21-44Z", fill=WHITE)
        + pair(line("M5-48q4-4 8 0", INK, 1.8))
        + dots([(0, -38)], INK, 4.5)
    )


def cat(fur=WHITE):
    return (
        shadow(24)
        + beam("M14-5Q34-6 29-28", "#e59a45", 5)
        + ball(0, -17, 17, 17, fur)
        + pair(shape("M5-54L18-65L19-46Z", "#e59a45"))
        + ball(0, -43, 20, 15, fur)
        + face(-44)
        + pair(line("M16-41l10-2M16-38l10 2", INK, 1) + ball(7, -2, 6, 4, fur))
        + line("M-11-29Q0-24 11-29", RED, 3.5)
        + ball(0, -24, 3.5, 3.5, GOLD)
    )


def monkey(bathing=True):
    fur = "#c4ab92"
    body = (
        oval(0, 0, 36, 8, "none", stroke="#ffffff", stroke_width=2, opacity=0.7)
        + shape("M-23 0Q-22-24 0-24Q22-24 23 0Q0 7-23 0Z", fur)
        if bathing
        else shadow(26)
        + ball(0, -10, 21, 18, fur)
        + pair(ball(13, 6, 8, 4, "#e8907f") + beam("M17-16Q17-5 7-4", fur, 5))
    )
    return (
        body
        + pair(ball(21, -33, 6, 6, "#f2a08e"))
        + ball(0, -33, 21, 19, fur)
        + shape("M0-41C-14-51-21-32-12-27C-12-15 12-15 12-27C21-32 14-51 0-41Z", "#f59a88", width=1)
        + pair(line("M3-34q3 3 7 0", INK, 1.6))
        + line("M-4-25q4 3 8 0", INK, 1.4)
        + (box(-12, -57, 24, 8, WHITE, 3) if bathing else "")
    )


def crab():
    shell = "#ee5a3a"
    side = (
        beam("M14-8l12 0l5 8M12-5l9 2l2 6M14-15L26-25", shell, 2)
        + shape("M26-22Q14-30 24-42L27-31L34-40Q40-26 26-22Z", shell)
        + ball(7, -25, 4.5, 5, WHITE)
        + dots([(7, -25)], INK, 4)
    )
    return shadow(28) + ball(0, -12, 20, 12, lit(shell)) + pair(side) + line("M-5-12q5 5 10 0", INK, 1.5)


def turtle():
    skin = "#a6cc6a"
    return (
        shadow(32)
        + pair(ball(15, -3, 8, 5, skin))
        + ball(-30, -16, 10, 8, skin)
        + dots([(-33, -18)], INK, 3)
        + shape("M-25-7Q-22-34 0-34Q24-34 27-7Q0-1-25-7Z", lit("#4c8a52"))
        + line("M-8-25H9L14-15L8-6H-7L-13-15ZM-8-25l-4-6M9-25l5-5M14-15h11M-13-15h-10", "#27532f", 1.4)
    )


def koi(rng):
    colour = rng.choice(("#f0592f", "#f6a02e", "#e03a2e"))
    return group(
        path("M14 0L32-9L27 0L32 9ZM-10-5L0-14L0-4ZM-10 5L0 14L0 4Z", fill=colour)
        + shape("M-24 0Q-18-13 20 0Q-18 13-24 0Z", WHITE, "#7a4a40", 0.8)
        + oval(-13, 0, 5, 4.5, colour)
        + oval(2, 0, 6, 3, colour),
        turn=rng.uniform(-30, 30),
        opacity=0.92,
    )


def duck():
    return (
        oval(0, 0, 30, 5, "#ffffff", opacity=0.45)
        + shape("M-20-12Q0-22 16-15L27-22Q26 1 6 1H-12Q-22-2-20-12Z", "#b98a5e")
        + shape("M-4-12Q6-24 17-12Q8-3-4-12Z", "#ee8b34", width=1.2)
        + shape("M-23-27L-34-23L-23-21Z", GOLD, width=1.2)
        + ball(-15, -25, 10, 9, "#2f8f6a")
        + dots([(-18, -27)], INK, 3)
        + line("M-21-16q6 3 12-1", WHITE, 2)
    )


def whale():
    return (
        line("M-22-52V-72M-22-64q-6-22-20-10M-22-64q6-22 20-10", "#e8f8ff", 4)
        + shape(
            "M-62 0Q-66-48-20-48Q14-48 36-18Q50-14 52-34Q38-38 38-52Q52-52 57-42Q64-52 78-48Q76-36 63-33Q64-6 50 0Z",
            lit("#3d5c9e"),
        )
        + path("M-61-14Q-36-4-14-15Q-4-8 0-1H-61Z", fill="#dfeaf7")
        + line("M-61-14Q-36-4-14-15", INK, 1.5)
        + dots([(-24, -26)], WHITE, 8)
        + dots([(-25, -26)], INK, 4.5)
        + line("M-74 1" + "q9 6 18 0" * 8, "#ffffff", 4)
    )


def snowman():
    snow = fade(SNOW, "#d3e0f4")
    return (
        shadow(28)
        + pair(line("M18-30L38-44M31-39l9 2", "#6b4230", 2.5))
        + ball(0, -21, 24, 22, snow)
        + ball(0, -52, 18, 16, snow)
        + beam("M-14-39Q0-33 14-39M8-36L12-22", RED, 4)
        + face(-53)
        + shape("M-11-64L-7-80H10L13-64Z", "#3f7fc4")
    )


def guardian():
    """A little wayside statue in a straw hat."""
    return (
        shadow(18)
        + shape("M-13 0Q-15-26-6-30H6Q15-26 13 0Z", lit(STONE))
        + shape("M-11-27H11Q10-10 0-10Q-10-10-11-27Z", RED, width=1.2)
        + ball(0, -37, 12, 11, "#c9c8c4")
        + pair(line("M3-37q2 2 5 0", INK, 1.2))
        + shape("M-21-43L0-57L21-43Q0-39-21-43Z", "#d9b366")
    )


def dragon(scales="#3fae8c"):
    """About 440 long, flying to the left; centred."""
    course = "-150,-30 -100,-6 -60,40 0,34 40,-22 100,-30 140,16 190,22 232,-20"
    belly, back = sides(spline(course, step=9), lambda t: 19 - 16 * t * t)[::-1]
    spines = "".join(
        polyline((a, (b[0] + (b[0] - c[0]) * 0.36, b[1] + (b[1] - c[1]) * 0.36 - 2), d))
        for a, b, c, d in zip(back[::2], back[1::2], belly[1::2], back[2::2])
    )
    leg = beam("M0 0L-10 24L-26 26", scales, 8) + beam("M-28 26l-9-6M-28 26l-11 3M-28 26l-6 10", PAPER, 1.6)
    head = (
        shape("M4-18L40-26L28-10L48-2L28 6L40 22L4 18Z", "#f2762e")
        + beam("M0-18L20-46M11-33l15-2M-10-20L2-48", GOLD, 3.5)
        + shape("M10 14Q-14 30-44 20L-44 13L-10 6Z", PAPER)
        + shape("M16 0Q14-24-10-22Q-22-20-28-11L-46-14Q-60-8-54 4Q-30 12 4 14Z", lit(scales))
        + ball(-12, -9, 6.5, 6.5, WHITE)
        + dots([(-14, -9), (-48, -6)], INK, 5)
        + line("M-46 2C-70 14-72-22-92-12M-34 6C-40 36-64 26-70 44", "#c98a12", 2)
    )
    return (
        shape(spines + "M226-16L232-52L241-34L262-38L240-12Z", "#f2762e", width=1.2)
        + group(leg, -64, 46)
        + group(leg, 132, 16)
        + shape(polyline(back + belly[::-1]) + "Z", lit(scales))
        + beam(polyline(belly[:-6]), "#ffe9a8", 5)
        + line(polyline(spline(course)[:-8]), "#b9f0d4", 7, stroke_dasharray=".1 13", opacity=0.7)
        + group(head, -160, -36, 1.1)
        + glow(-252, -14, 34)
        + ball(-252, -14, 11, 11, lit(GOLD))
    )
