"""Reads and renders the recipes of sound effects; content/sounds/README.md describes them."""

import re
import zlib
from dataclasses import dataclass, field

import numpy as np

import audio
from instruments import INSTRUMENTS, Note

LOUDNESS_DB = -16
ROOM_SECONDS = 0.9
SOUND_OPTIONS = {"level": 0, "room": 0.15, "loop": 0}
LAYER_OPTIONS = {"len": 0, "db": 0, "step": 0, "times": 1, "grow": 0, "fade": 0, "pan": 0}
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


@dataclass
class Layer:
    start: float
    instrument: str
    contours: list  # For each note, the frequencies that it glides through.
    options: dict

    def notes(self, random):
        """Yields the first frame and the stereo signal of each note."""
        play, usual_length = INSTRUMENTS[self.instrument]
        options = self.options
        time = np.arange(audio.frames(options["len"] or usual_length)) / audio.RATE
        contours = self.contours * int(options["times"])
        for index, contour in enumerate(contours):
            progress = index / max(1, len(contours) - 1)
            hertz = np.exp(np.interp(time, np.linspace(0, time[-1], len(contour)), np.log(contour)))
            signal = play(Note(time, hertz, random))
            signal *= audio.gain(options["db"] + options["grow"] * progress) / np.abs(signal).max()
            signal = audio.faded(signal, options["fade"] or 0.001, options["fade"] or 0.015)
            yield audio.frames(self.start + index * options["step"]), audio.panned(signal, options["pan"] * (2 * progress - 1))


@dataclass
class Recipe:
    name: str
    options: dict
    layers: list = field(default_factory=list)

    @property
    def file_name(self):
        return self.name + ".flac"

    def render(self):
        random = np.random.default_rng(zlib.crc32(self.name.encode()))
        notes = [note for layer in self.layers for note in layer.notes(random)]
        mix = np.zeros((2, max(start + signal.shape[1] for start, signal in notes)))
        for start, signal in notes:
            mix[:, start : start + signal.shape[1]] += signal
        mix = audio.reverberated(mix, self.options["room"], ROOM_SECONDS)
        mix = audio.folded(mix, audio.frames(self.options["loop"])) if self.options["loop"] else audio.trimmed(mix)
        return audio.limited(mix * audio.gain(LOUDNESS_DB + self.options["level"]) / audio.loudest(mix))


def parse_pitch(text):
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", text)
    if not match:
        return float(text)
    semitone = SEMITONES[match[1]] + {"#": 1, "b": -1, "": 0}[match[2]] + 12 * int(match[3])
    return 440 * 2 ** ((semitone - 57) / 12)


def parse_options(words, defaults):
    options = dict(defaults)
    for name, value in (word.split("=") for word in words):
        if name not in defaults:
            raise ValueError(f"unknown option {name}; use one of {', '.join(defaults)}")
        options[name] = float(value)
    return options


def parse_layer(words):
    start, instrument, *rest = words
    if instrument not in INSTRUMENTS:
        raise ValueError(f"unknown instrument {instrument}; use one of {', '.join(INSTRUMENTS)}")
    contours = [[parse_pitch(pitch) for pitch in word.split(">")] for word in rest if "=" not in word]
    if not contours:
        raise ValueError("a layer needs a pitch")
    return Layer(float(start), instrument, contours, parse_options([w for w in rest if "=" in w], LAYER_OPTIONS))


def read(path):
    recipes = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = re.sub(r"(^|\s)#.*", "", line).split()
        try:
            if words and not line[0].isspace():
                recipes.append(Recipe(words[0], parse_options(words[1:], SOUND_OPTIONS)))
            elif words and not recipes:
                raise ValueError("a layer needs a sound's name above it")
            elif words:
                recipes[-1].layers.append(parse_layer(words))
        except ValueError as error:
            raise audio.BakeError(f"{path}:{number}: {error}") from None
    for recipe in recipes:
        if not recipe.layers:
            raise audio.BakeError(f"{path}: {recipe.name} has no layers")
    return recipes
