"""Reads music written as text.

A line is bars divided by "|", and a bar is steps divided by spaces. A step lasts one eighth note, or as many as follow
a colon; "-" is a rest, and "!" before a step accents it.

    a melody names pitches           E5:2 G5 - F#5:4 | Bb4:8
    a pattern names chord tones      root:3 fifth chord:4 | 1 2 3 4 5:4      (numbers count up through the voicing)
    a drum is struck by x            !x x x x -:4
    a harmony names a bar's chords   Cmaj7 | Dm7 G7                          (which share the bar evenly)
"""
import re
from typing import NamedTuple

LETTERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}
QUALITIES = {
    "6": (0, 4, 7, 9),
    "7": (0, 4, 7, 10),
    "maj7": (0, 4, 7, 11),
    "add9": (0, 4, 7, 14),
    "7sus": (0, 5, 7, 10),
    "m6": (0, 3, 7, 9),
    "m7": (0, 3, 7, 10),
}
OCTAVE = 12
FIFTH = 7


class Step(NamedTuple):
    start: float
    length: float
    name: str
    accented: bool


def split_pitch_class(name):
    """The semitones above C at which a pitch or chord name starts, and the rest of the name."""
    letter, accidental, rest = re.fullmatch(r"([A-G])([#b]?)(.+)", name).groups()
    return LETTERS[letter] + ACCIDENTALS[accidental], rest


def key_number(pitch):
    pitch_class, octave = split_pitch_class(pitch)
    return pitch_class + OCTAVE * (int(octave) + 1)


def key_hertz(key):
    return 440 * 2 ** ((key - key_number("A4")) / OCTAVE)


def hertz(pitch):
    return key_hertz(key_number(pitch))


def steps(line, bar_length, bar_count):
    """The sounding steps of a line, repeated to fill so many bars. A bar of the wrong length is an error."""
    bars = line.split("|")
    if bar_count % len(bars):
        raise ValueError(f"{len(bars)} bars do not fill {bar_count}: {line}")
    for index in range(bar_count):
        bar, position = bars[index % len(bars)], 0
        for word in bar.split():
            name, _, length = word.partition(":")
            length = float(length or 1)
            if name != "-":
                yield Step(index * bar_length + position, length, name.lstrip("!"), name.startswith("!"))
            position += length
        if position != bar_length:
            raise ValueError(f"a bar of {position} eighths: {bar}")


def keys(name, chord):
    """The keys that a step plays over a chord. Tones are folded into fixed octaves, so that voices move little."""
    def folded(pitch_class, lowest):
        return key_number(lowest) + (pitch_class - key_number(lowest)) % OCTAVE

    root, quality = split_pitch_class(chord)
    voicing = sorted(folded(root + interval, "F#3") for interval in QUALITIES[quality])
    if name == "chord":
        return voicing
    if name == "root":
        return [folded(root, "Bb1")]
    if name == "fifth":
        return [folded(root + FIFTH, "Bb1")]
    if name.isdigit():
        octave, tone = divmod(int(name) - 1, len(voicing))
        return [voicing[tone] + OCTAVE * octave]
    return [key_number("G5" if name == "x" else name)]
