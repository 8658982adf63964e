"""Plays and mixes ABC scores; content/music/README.md describes them."""

import re
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

import numpy as np

import audio
import midi

SOUND_FONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
LOUDNESS_DB = -23
RING_OUT_SECONDS = 2.2
HALL_SECONDS = 1.9
HALL_AMOUNT = 0.33

# Level in decibels and position of each player. Every one is measured and brought to its level, so a change of
# instrument does not upset the balance.
VOICES = [(0, -0.1), (-0.5, 0.15), (-5, 0), (-11, 0.3), (-7, 0.05)]  # Lead, answer, bass, strings, taiko.
ACCOMPANISTS = {"gchord track": (-7.5, -0.4), "drum track": (-19, 0.45)}


@dataclass
class Score:
    path: Path = field(repr=False)  # Where the file lies is no reason to bake it again.
    text: str
    file_name: str
    loops: bool

    def render(self):
        with tempfile.TemporaryDirectory() as name:
            folder = Path(name)
            song = self.compile(folder)
            mix = np.zeros((2, audio.frames(song.seconds + RING_OUT_SECONDS)), np.float32)
            for track, (level, position) in self.players(song):
                stem = audio.resized(perform(song, track, folder), mix.shape[1])
                mix += audio.panned(stem * (audio.gain(level) / audio.typical(stem[None])), position)
        hall = audio.reverberated(mix, HALL_AMOUNT, HALL_SECONDS)
        if self.loops:
            mix = audio.folded(hall, audio.frames(song.seconds))
        else:
            mix = audio.faded(hall[:, : mix.shape[1]], 0.002, RING_OUT_SECONDS / 2)
        return audio.limited(mix * (audio.gain(LOUDNESS_DB) / audio.typical(mix)))

    def compile(self, folder):
        report = audio.run(["abc2midi", self.path, "-o", folder / "song.mid"]).decode()
        if complaints := re.findall(r"^(?:Error|Warning).*", report, re.MULTILINE):
            raise audio.BakeError("\n".join(f"{self.path}: {complaint}" for complaint in complaints))
        return midi.Song((folder / "song.mid").read_bytes())

    def players(self, song):
        voices = [track for track in song.tracks if track.kind == "note track"]
        if len(voices) != len(VOICES):
            raise audio.BakeError(f"{self.path}: a score has {len(VOICES)} voices, not {len(voices)}")
        others = [(track, ACCOMPANISTS[track.kind]) for track in song.tracks if track.kind in ACCOMPANISTS]
        return [(track, seat) for track, seat in [*zip(voices, VOICES), *others] if track.last_note_tick]


def perform(song, track, folder):
    """The dry mono sound of one track."""
    (folder / "solo.mid").write_bytes(song.solo(track, song.seconds + RING_OUT_SECONDS))
    settings = ["-o", "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0", "-o", "synth.default-soundfont="]
    output = ["-r", audio.RATE, "-z", 1024, "-T", "raw", "-O", "float", "-F", folder / "solo.raw"]
    audio.run(["fluidsynth", "-niq", "-f", "/dev/null", "-R0", "-C0", *settings, *output, SOUND_FONT, folder / "solo.mid"])
    samples = np.fromfile(folder / "solo.raw", np.float32)
    return samples[0::2] + samples[1::2]


def read(path):
    text = path.read_text()
    match = re.search(r"^%%bake (mp3|ogg) (once|loop)$", text, re.MULTILINE)
    if not match:
        raise audio.BakeError(f"{path}: add a line such as '%%bake ogg loop' or '%%bake mp3 once'")
    return Score(path, text, f"{path.stem}.{match[1]}", match[2] == "loop")
