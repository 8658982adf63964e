"""Writes a few sound inputs for the fuzzer to start from into FOLDER/<target>/, mostly cut from the game's own data."""

import io
import json
import struct
import sys
import zipfile
from pathlib import Path

DATA = Path(__file__).resolve().parents[2] / "content" / "data"


def document(name):
    return json.loads((DATA / name).read_text(encoding="utf-8"))


def archive():
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as file:
        file.writestr("folder/a.txt", "x" * 200)
    return packed.getvalue()


def seeds():
    levels = document("levels.json")["levels"]
    return {
        "reply": [struct.pack(">iHHhiHH", 1, 2, 0, 1, 7, 2, 1)],
        "save": [struct.pack("<i", version) + bytes(120) for version in range(3, 16)]
        # Found a fault: lives far below zero and the next due in 1970 were given back one at a time, for over 10 s.
        + [struct.pack("<4id4i", 3, 0, 0, -(2**31) + 1, 1.0, 0, 0, 0, 0)],
        "settings": [
            {"levels": levels[:2]},
            {"1": levels[40], "DrawPileCount": 3, "Levels.1.layouts": [1], "LowFrameRateDevices.0": "a"},
            {"assets": [{"filename": "a.png"}], "delete_assets": ["b.png"]},
        ],
        "worlds": [{key: world} for key, world in list(document("worlds.builtin.json").items())[:5]],
        "layout": sorted(document("layouts.json").values(), key=lambda layout: len(str(layout)))[:40:4],
        "archive": [archive()],
        "link": [b"tamblo://level/name?id=3&a=%20"],
    }


for target, inputs in seeds().items():
    folder = Path(sys.argv[1]) / target
    folder.mkdir(parents=True, exist_ok=True)
    for index, content in enumerate(inputs):
        (folder / f"seed-{index}").write_bytes(content if isinstance(content, bytes) else json.dumps(content).encode())
