"""Just enough of the MIDI file format to time a score and to play its tracks one by one."""

import struct

TEXT, TEMPO = 0x01, 0x51
END_OF_TRACK = b"\xff\x2f\x00"


def read_number(data, at):
    value = 0
    while data[at] & 0x80:
        value = (value | data[at] & 0x7F) << 7
        at += 1
    return value | data[at], at + 1


def write_number(value):
    groups = [value & 0x7F]
    while value := value >> 7:
        groups.insert(0, value & 0x7F | 0x80)
    return bytes(groups)


class Track:
    """A track as abc2midi writes it: a status byte on every event, and a first text that tells its kind."""

    def __init__(self, data):
        self.data = data
        self.meta = {}
        self.last_note_tick = 0
        tick = at = 0
        while at < len(data):
            delta, at = read_number(data, at)
            tick += delta
            if data[at] == 0xFF:
                size, start = read_number(data, at + 2)
                self.meta.setdefault(data[at + 1], data[start : start + size])
                at = start + size
                continue
            command = data[at] >> 4
            if command in (0x8, 0x9):
                self.last_note_tick = tick
            at += 2 if command in (0xC, 0xD) else 3

    @property
    def kind(self):
        return self.meta.get(TEXT, b"").decode()


class Song:
    """A file of several tracks at one tempo."""

    def __init__(self, data):
        count, self.ticks_per_beat = struct.unpack_from(">HH", data, 10)
        tracks, at = [], 14
        for _ in range(count):
            (size,) = struct.unpack_from(">I", data, at + 4)
            tracks.append(Track(data[at + 8 : at + 8 + size]))
            at += 8 + size
        self.conductor, *self.tracks = tracks
        self.tick_seconds = int.from_bytes(self.conductor.meta[TEMPO], "big") / 1e6 / self.ticks_per_beat

    @property
    def seconds(self):
        """The time to the end of the last note, in whole half beats."""
        unit = self.ticks_per_beat // 2
        return round(max(track.last_note_tick for track in self.tracks) / unit) * unit * self.tick_seconds

    def solo(self, track, seconds):
        """A file of that track alone, which lasts the given time."""
        padding = write_number(int(seconds / self.tick_seconds)) + b"\xbf\x01\x00\x00" + END_OF_TRACK
        chunks = [b"MTrk" + struct.pack(">I", len(data)) + data for data in (self.conductor.data, track.data, padding)]
        return b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), self.ticks_per_beat) + b"".join(chunks)
