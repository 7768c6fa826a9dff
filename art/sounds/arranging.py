"""Performs a tune: sections of parts over a harmony, played a little unevenly and mixed in one room."""
import functools
from typing import Callable, NamedTuple

import numpy as np

from . import files, notation
from .synth import at_loudness, band, faded, filtered, layered, panned, reverberation, samples

LOOP_LOUDNESS = -26
JINGLE_LOUDNESS = -23  # It plays over the board's tune.
ACCENT = 1.45
STRUM_SECONDS = 0.009
LATENESS_SECONDS = 0.008


class Part(NamedTuple):
    """One player's line. Its level is its average loudness in decibels against a melody's."""
    instrument: Callable
    line: str
    level: float = 0
    pan: float = 0
    room: float = 0.35


class Section(NamedTuple):
    harmony: str
    parts: list


class Tune(NamedTuple):
    """The tempo counts quarter notes a minute; swing delays each off-beat by that share of an eighth."""
    tempo: float
    bar_length: int
    swing: float
    room_seconds: float
    sections: list

    def seconds(self, eighths):
        return (eighths + self.swing * (1 - abs(eighths % 2 - 1))) * 30 / self.tempo


def performed(tune, bars, part, chance):
    """A part played through a section, whose bars are lists of chords."""
    note = functools.cache(part.instrument)
    events = []
    for step in notation.steps(part.line, tune.bar_length, len(bars)):
        bar, position = divmod(step.start, tune.bar_length)
        chords = bars[int(bar)]
        start = tune.seconds(step.start)
        held = round(tune.seconds(step.start + step.length) - start, 3)
        start += chance.uniform(0, LATENESS_SECONDS)
        strength = chance.uniform(0.85, 1) * (ACCENT if step.accented else 1)
        for voice, key in enumerate(notation.keys(step.name, chords[int(position * len(chords) / tune.bar_length)])):
            events.append((start + voice * STRUM_SECONDS, strength * note(notation.key_hertz(key), held)))
    return at_loudness(layered(events), part.level)


def mixed(tune):
    """The tune in stereo with its last notes ringing out, and the seconds that its bars take."""
    chance = np.random.RandomState(0)
    dry, sent, start = [], [], 0
    for section in tune.sections:
        bars = [bar.split() for bar in section.harmony.split("|")]
        lines = [(part, performed(tune, bars, part, chance)) for part in section.parts]
        dry.append((start, layered((0, panned(line, part.pan)) for part, line in lines)))
        sent.append((start, layered((0, line * part.room) for part, line in lines)))
        start += tune.seconds(len(bars) * tune.bar_length)
    send = layered(sent)
    room = np.column_stack([reverberation(send, tune.room_seconds, seed) for seed in (1, 2)])
    return layered(dry + [(0.02, room)]), start


def mastered(signal, loudness):
    return at_loudness(filtered(signal, band(35, 9000)), loudness)


def from_zero_crossing(loop):
    """The loop turned to begin at its stillest sample just before the first beat, so that starting makes no click."""
    lead = samples(0.04)
    return np.roll(loop, lead - np.abs(loop[-lead:]).max(axis=1).argmin(), axis=0)


def write_loop(tune, target):
    """What still rings after the last bar is added to the first, as it would be if the band played on."""
    signal, seconds = mixed(tune)
    loop, tail = np.split(signal, [samples(seconds)])
    loop[:len(tail)] += tail
    files.write_mp3_loop(from_zero_crossing(mastered(loop, LOOP_LOUDNESS)), target)


def write_once(tune, target):
    signal, seconds = mixed(tune)
    files.write_mp3(faded(mastered(signal[:samples(seconds)], JINGLE_LOUDNESS), 0.002, 1), target)
