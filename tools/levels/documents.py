"""Reads and writes the level documents, one record to a line: the game relies on that, and diffs stay small."""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "content" / "data"
TUNING = ROOT / "tools" / "levels" / "tuning.json"


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def write_lines(path, opening, lines, closing):
    temporary = path.with_suffix(".tmp")
    temporary.write_text(opening + "\n" + ",\n".join(lines) + "\n" + closing + "\n", encoding="utf-8")
    temporary.replace(path)


def write_members(path, members):
    write_lines(path, "{", [f"{compact(key)}: {compact(value)}" for key, value in members.items()], "}")


def write_rows(path, rows):
    write_lines(path, '{"levels": [', [compact(row) for row in rows], "]}")


def read(path):
    return json.loads(path.read_text(encoding="utf-8"))


def read_tuning():
    return {int(level): found for level, found in read(TUNING).items()} if TUNING.exists() else {}


def write_tuning(tuning):
    write_members(TUNING, {str(level): tuning[level] for level in sorted(tuning)})
