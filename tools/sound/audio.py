"""What effects and music share: filters, reverberation, loudness, loops and encoding.

A signal is a NumPy array of samples; a stereo signal has one row per channel.
"""

import subprocess

import numpy as np

RATE = 44100
CEILING_DB = -2.5  # Leaves room for the overshoot of the lossy encoders.
LOUDNESS_WINDOW = 0.1
ENCODER_OPTIONS = {".flac": ["-b", "16"], ".ogg": ["-C", "4"], ".mp3": ["-C", "-4.7"]}


class BakeError(Exception):
    """A fault in a source; the text names the file."""


def frames(seconds):
    return int(round(seconds * RATE))


def gain(decibels):
    return 10 ** (decibels / 20)


def run(command, stdin=None):
    result = subprocess.run([str(word) for word in command], input=stdin, capture_output=True)
    if result.returncode != 0:
        raise BakeError(f"{command[0]} failed: {(result.stdout + result.stderr).decode(errors='replace')}")
    return result.stdout


def resized(signal, length):
    """Cuts the signal, or pads it with silence."""
    result = np.zeros(signal.shape[:-1] + (length,), signal.dtype)
    result[..., : signal.shape[-1]] = signal[..., :length]
    return result


def ramp(length):
    return np.sin(np.linspace(0, np.pi / 2, length)) ** 2


def faded(signal, fade_in, fade_out):
    result = signal.copy()
    head, tail = (min(frames(seconds), signal.shape[-1]) for seconds in (fade_in, fade_out))
    result[..., :head] *= ramp(head)
    result[..., signal.shape[-1] - tail :] *= ramp(tail)[::-1]
    return result


def panned(mono, position):
    """Places a signal between left (-1) and right (1) at constant power."""
    angle = (position + 1) * np.pi / 4
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)]) * np.sqrt(2)


def band_passed(signal, low, high):
    hertz = np.fft.rfftfreq(signal.shape[-1], 1 / RATE) + 1e-6
    response = 1 / np.sqrt((1 + (low / hertz) ** 4) * (1 + (hertz / high) ** 4))
    return np.fft.irfft(np.fft.rfft(signal) * response, signal.shape[-1])


def reverberated(stereo, amount, seconds):
    """Adds a room whose echo dies away in the given time; the result is longer by that time."""
    length = frames(seconds)
    noise = np.random.default_rng(1).standard_normal((2, length))
    room = faded(band_passed(noise, 220, 4500) * np.exp(-6.9 * np.arange(length) / length), 0.02, 0.02)
    room *= amount / np.sqrt((room**2).sum(axis=1, keepdims=True))

    size = 1 << (2 * length).bit_length()
    response = np.fft.rfft(room, size)
    result = resized(stereo, stereo.shape[1] + length)
    for start in range(0, stereo.shape[1], size - length):
        block = stereo[:, start : start + size - length].mean(axis=0)
        target = result[:, start : start + size]
        target += np.fft.irfft(np.fft.rfft(block, size) * response)[:, : target.shape[1]]
    return result


def folded(stereo, length):
    """Makes a loop: what rings on past the end is heard at the start."""
    turns = -(-stereo.shape[1] // length)
    return resized(stereo, turns * length).reshape(2, turns, length).sum(axis=1)


def trimmed(stereo):
    audible = np.nonzero(np.abs(stereo).max(axis=0) > np.abs(stereo).max() * gain(-50))[0]
    return faded(stereo[:, : audible[-1] + frames(0.02)], 0.001, 0.02)


def window_levels(stereo):
    """The root mean square of each window of the signal, at half-overlapping positions."""
    hop = frames(LOUDNESS_WINDOW / 2)
    count = stereo.shape[1] // hop + 2
    power = (resized(stereo, count * hop) ** 2).mean(axis=0).reshape(count, hop).mean(axis=1)
    return np.sqrt((power[:-1] + power[1:]) / 2)


def loudest(stereo):
    return window_levels(stereo).max()


def typical(stereo):
    """The level of the signal while it sounds, rests left out."""
    levels = window_levels(stereo)
    return np.sqrt((levels[levels > levels.max() * gain(-20)] ** 2).mean())


def limited(stereo):
    """Rounds off the few peaks that would pass the ceiling."""
    ceiling = gain(CEILING_DB)
    knee = 0.7 * ceiling
    result = stereo.copy()
    over = np.abs(stereo) > knee
    excess = (np.abs(stereo[over]) - knee) / (ceiling - knee)
    result[over] = np.sign(stereo[over]) * (knee + (ceiling - knee) * np.tanh(excess))
    return result


def write(stereo, path):
    """Encodes by the path's suffix. An interrupted build leaves no half-written file under that name."""
    partial = path.with_suffix(".partial")
    source = ["-t", "f32", "-r", RATE, "-c", 2, "-"]
    target = ["-t", "vorbis" if path.suffix == ".ogg" else path.suffix[1:], *ENCODER_OPTIONS[path.suffix], partial]
    run(["sox", "-R", "-D", *source, *target], stereo.T.astype("<f4").tobytes())
    partial.replace(path)
