"""Bakes the recipes and scores under content/ into sound files, remaking only those whose source has changed."""

import argparse
import hashlib
import json
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import audio
import recipes
import scores


def read_sources(content):
    """Maps each file name to its source; scores come first, since they take longest."""
    sources = [scores.read(path) for folder in ("music", "sounds") for path in sorted((content / folder).glob("*.abc"))]
    sources += [recipe for path in sorted((content / "sounds").glob("*.txt")) for recipe in recipes.read(path)]
    by_name = {}
    for source in sources:
        if by_name.setdefault(source.file_name, source) is not source:
            raise audio.BakeError(f"{source.file_name} has two sources")
    return by_name


def fingerprints(sources):
    baker = b"".join(path.read_bytes() for path in sorted(Path(__file__).parent.glob("*.py")))
    return {name: hashlib.sha256(baker + repr(source).encode()).hexdigest() for name, source in sources.items()}


def read_record(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError):
        return {}


def bake_one(source, output):
    audio.write(source.render(), output / source.file_name)


def bake(content, data, work):
    output, record = data / "sounds", work / "baked.json"
    sources = read_sources(content)
    wanted, baked = fingerprints(sources), read_record(record)
    output.mkdir(parents=True, exist_ok=True)
    for name in baked.keys() - wanted.keys():
        (output / name).unlink(missing_ok=True)

    current = {name: mark for name, mark in wanted.items() if baked.get(name) == mark and (output / name).exists()}
    record.write_text(json.dumps(current))
    stale = [source for name, source in sources.items() if name not in current]
    with ProcessPoolExecutor() as pool:
        list(pool.map(bake_one, stale, [output] * len(stale)))
    record.write_text(json.dumps(wanted))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path, help="the folder that holds sounds/ and music/")
    parser.add_argument("data", type=Path, help="the game's data folder")
    parser.add_argument("work", type=Path, help="a folder in which to remember what has been baked")
    try:
        bake(**vars(parser.parse_args()))
    except audio.BakeError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
