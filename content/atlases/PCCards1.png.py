"""Every card face, and what is laid over one."""

from pathlib import Path

import specials
from drawing import sheet
from faces import faces

SIZE = (4096, 4096)
GAP = 8


def regions():
    yield from faces()
    yield from specials.bonus_cards()
    yield from specials.powerup_cards()
    yield from specials.hazard_cards()
    yield from sheet(Path(__file__).with_name("overlays.svg"))
