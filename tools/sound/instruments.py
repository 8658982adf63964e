"""The synthesised instruments that effect recipes play.

Each takes a Note and returns its mono signal, at any level.
"""

from dataclasses import dataclass

import numpy as np

from audio import RATE, faded, frames

HIGHEST_PARTIAL = 11000
INSTRUMENTS = {}


@dataclass
class Note:
    time: np.ndarray  # Seconds since the note began, for each sample.
    hertz: np.ndarray  # The pitch at each sample.
    random: np.random.Generator

    @property
    def length(self):
        return len(self.time) / RATE

    def phase(self, bend=1):
        return 2 * np.pi * np.cumsum(self.hertz * bend) / RATE

    def decay(self, speed=1):
        """An envelope that dies away over the note, or that many times faster."""
        return np.exp(-5 * speed * self.time / self.length)

    def vibrato(self, rate, depth):
        return 1 + depth * np.sin(2 * np.pi * rate * self.time)


def instrument(length):
    """Registers an instrument with the length of its notes where a recipe gives none."""

    def register(function):
        INSTRUMENTS[function.__name__] = (function, length)
        return function

    return register


def partials(note, table, bend=1):
    """Sums rows of (frequency ratio, amplitude, speed of decay)."""
    phase = note.phase(bend)
    signal = np.zeros(len(phase))
    for ratio, amplitude, speed in table:
        if ratio * note.hertz.max() < HIGHEST_PARTIAL:
            signal += amplitude * np.sin(ratio * phase) * note.decay(speed)
    return signal


def noise(note, octaves, centre=None):
    """Noise of unit power in a band around the note's pitch, which may move."""
    size, hop = 512, 256
    count = len(note.time) // hop + 2
    centres = note.hertz[np.minimum(np.arange(count) * hop, len(note.time) - 1)]
    if centre:
        centres = np.full(count, centre)
    distance = np.log2((np.fft.rfftfreq(size, 1 / RATE) + 1) / centres[:, None]) / octaves
    shape = np.exp(-2 * distance**2) + 1e-9
    shape /= np.sqrt((shape**2).mean(axis=1, keepdims=True))
    grains = np.fft.irfft(np.fft.rfft(note.random.standard_normal((count, size))) * shape)
    grains *= np.sin(np.pi * (np.arange(size) + 0.5) / size)
    return (grains[:-1, hop:] + grains[1:, :hop]).ravel()[: len(note.time)]


def strike(note, centre, seconds):
    """The brief noise of a plectrum or a beater."""
    return noise(note, 1.2, centre) * np.exp(-note.time / seconds)


def grains(note, per_second, seconds):
    """An envelope of many small random impacts."""
    envelope = np.zeros(len(note.time))
    grain = faded(np.exp(-np.arange(frames(5 * seconds)) / frames(seconds)), 0.0005, seconds)
    for start in note.random.integers(0, len(envelope), max(1, int(per_second * note.length))):
        target = envelope[start : start + len(grain)]
        target += note.random.uniform(0.3, 1) * grain[: len(target)]
    return envelope


def swell(note, peak):
    """An envelope that rises until that fraction of the note, then falls."""
    return faded(np.ones(len(note.time)), note.length * peak, note.length * (1 - peak))


def plucked(note, position, rolloff, damping):
    table = [(n * (1 + 1e-4 * n * n), np.sin(np.pi * n * position) / n**rolloff, n**damping) for n in range(1, 17)]
    return partials(note, table, bend=1 + 0.008 * np.exp(-note.time / 0.03))


@instrument(0.8)
def koto(note):
    return plucked(note, 0.17, 1.15, 0.65) + 0.12 * strike(note, 2500, 0.004)


@instrument(0.35)
def shamisen(note):
    return plucked(note, 0.09, 0.95, 0.4) + 0.25 * strike(note, 1200, 0.008)


@instrument(1.0)
def bell(note):
    return partials(note, [(1, 1, 1), (1.003, 0.3, 1), (2, 0.35, 1.6), (3.01, 0.16, 2.6), (4.2, 0.12, 4), (5.4, 0.06, 6)])


@instrument(0.45)
def chime(note):
    return partials(note, [(1, 1, 1), (2.76, 0.2, 2.5), (5.4, 0.06, 5)])


@instrument(0.16)
def coin(note):
    return partials(note, [(1, 1, 1), (1.5, 0.4, 1.4), (2.32, 0.35, 2), (3.1, 0.15, 3)]) + 0.1 * strike(note, 5000, 0.002)


@instrument(2.2)
def gong(note):
    ratios = [1, 1.007, 1.51, 2, 2.02, 2.74, 3.37, 4.09, 5.21, 6.43, 7.9]
    return partials(note, [(ratio, ratio**-0.8, ratio**0.4) for ratio in ratios]) + 0.2 * strike(note, 500, 0.015)


@instrument(0.35)
def marimba(note):
    return partials(note, [(1, 1, 1), (4, 0.28, 4), (9.9, 0.06, 9)]) + 0.06 * strike(note, 1500, 0.003)


@instrument(0.09)
def wood(note):
    return partials(note, [(1, 1, 1), (1.59, 0.35, 1.8), (2.61, 0.25, 2.6)]) + 0.2 * strike(note, 2200, 0.002)


@instrument(0.5)
def taiko(note):
    table = [(1, 1, 1), (1.59, 0.55, 1.7), (2.14, 0.4, 2.4), (2.65, 0.25, 3.2), (3.6, 0.15, 4)]
    return partials(note, table, bend=1 + 0.5 * np.exp(-note.time / 0.018)) + 0.3 * strike(note, 700, 0.012)


@instrument(0.9)
def boom(note):
    body = np.sin(note.phase(bend=0.15)) * note.decay(1.2)
    return np.tanh(body + 0.6 * noise(note, 2) * note.decay())


@instrument(0.09)
def drop(note):
    return np.sin(note.phase(bend=0.7 + 0.9 * note.time / note.length)) * note.decay(0.7)


@instrument(0.45)
def spring(note):
    wobble = 1 + 0.2 * np.sin(2 * np.pi * 17 * note.time) * note.decay(0.5)
    return partials(note, [(1, 1, 0.7), (2, 0.4, 1.1), (3, 0.2, 1.6)], bend=wobble)


@instrument(0.4)
def flute(note):
    tone = partials(note, [(1, 1, 0.1), (2, 0.22, 0.1), (3, 0.1, 0.2)], bend=note.vibrato(5.5, 0.005))
    return faded(tone + 0.06 * noise(note, 1.2), min(0.04, note.length / 4), note.length * 0.4)


@instrument(0.16)
def chirp(note):
    """A small animal's syllable: a reedy tone through a mouth that opens and closes."""
    phase = note.phase(note.vibrato(11, 0.015))
    mouth = 700 + 1100 * swell(note, 0.4)
    tone = sum(np.sin(n * phase) / n * (0.25 + np.exp(-(((n * note.hertz - mouth) / 500) ** 2))) for n in range(1, 8))
    return faded(tone, 0.015, note.length * 0.45)


@instrument(1.2)
def strings(note):
    table = [(n * detune, n**-1.5, 0) for n in range(1, 9) for detune in (0.996, 1, 1.005)]
    return partials(note, table, bend=note.vibrato(5, 0.002)) * swell(note, 0.3)


@instrument(1.0)
def hum(note):
    """A motor that throbs eight times a second."""
    return partials(note, [(n, n**-1.2, 0) for n in range(1, 10)]) * note.vibrato(8, 0.35)


@instrument(0.08)
def paper(note):
    return faded(noise(note, 1.3) * note.decay(0.8), 0.004, 0)


@instrument(0.35)
def wind(note):
    return noise(note, 0.8) * swell(note, 0.45)


@instrument(1.0)
def roar(note):
    return noise(note, 1.8)


@instrument(0.4)
def rustle(note):
    return noise(note, 1.3) * grains(note, 130, 0.004) * swell(note, 0.2)


@instrument(1.0)
def crackle(note):
    return noise(note, 1.5) * grains(note, 28, 0.002)


@instrument(1.5)
def applause(note):
    return noise(note, 1.2) * grains(note, 75, 0.007) * swell(note, 0.2)
