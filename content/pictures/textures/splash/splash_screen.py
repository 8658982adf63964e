"""The picture shown while the game loads. It is cropped about its centre: 21:9 shows only y 168 to 600. The words
under the logo are laid over it in the language of the game."""

from drawing import circle, document, group, paint, rect, use

PETALS = ((130, 230, 20), (220, 520, -40), (90, 640, 70), (330, 110, 50), (800, 210, -20), (900, 500, 30), (720, 660, 80))


def splash(density):
    cloth = rect(0, 0, 1024, 768, "#1b2852") + rect(0, 0, 1024, 768, paint("waves"), fill_opacity=0.06)
    halo = circle(512, 384, 400, paint("glow-blue"), fill_opacity=0.6)
    petals = "".join(use("petal", x, y, 0.5, turn) for x, y, turn in PETALS)
    mascots = use("tanuki-portrait", 425, 445, 0.92, -6) + use("fox-portrait", 600, 445, 0.92, 6)
    sign = group(use("sign-board"), 512, 462, 1.1)
    return document(1024 * density, 768 * density, group(cloth + halo + petals + mascots + sign, scale=density))
