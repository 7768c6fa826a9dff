"""The sound effects. Their pitches come from C D E G A, which all the tunes' keys share, so that they play along."""
import functools

import numpy as np

from . import files
from .instruments import bubble, electric_piano, glass, harp, kalimba, marimba, music_box, pad, vibraphone, woodblock
from .notation import hertz
from .synth import at_peak_loudness, clock, faded, layered, noise, partials, reverberation, samples, sine

LOUDNESS = -20


def run(instrument, pitches, gap=0.0, start=0.0, strength=1.0, held=0.25):
    """The pitches one after another, as events to layer; with no gap, a chord."""
    return [(start + index * gap, strength * instrument(hertz(pitch), held))
            for index, pitch in enumerate(pitches.split())]


def slide(first, last, seconds, wobble=0.0):
    """A soft, jelly-like tone that glides between two pitches."""
    time = clock(seconds)
    pitch = np.geomspace(hertz(first), hertz(last), len(time)) * (1 + wobble * np.sin(2 * np.pi * 24 * time))
    return faded(sine(pitch) + 0.18 * sine(2 * pitch), 0.008, seconds / 2)


def breeze(seconds, low, high):
    return faded(noise(seconds, low, high), seconds * 0.6, seconds * 0.4)


def click():
    return layered(run(woodblock, "G5") + run(bubble, "G4", strength=0.45))


def gold_bell():
    modes = [(0.5, 0.25, 0.09), (1, 1, 0.12), (1.004, 0.3, 0.14), (2, 0.2, 0.06), (3.01, 0.07, 0.035)]
    return faded(partials(hertz("C6"), clock(0.5), modes), 0.002, 0.2)


def upgrade():
    return layered(run(marimba, "G4", strength=0.7) + run(marimba, "D5 G5", 0.05, start=0.05))


def popup():
    return layered(run(bubble, "A4", strength=0.6) + run(vibraphone, "E5 A5", start=0.02, strength=0.5, held=0.02))


def artifact_found():
    return layered(run(harp, "A3 E4 A4", 0.05) + run(glass, "D6 A5 E6 A6", 0.1, start=0.16, strength=0.6)
                   + run(pad, "A4 E5", start=0.1, strength=0.14, held=0.5))


def welcome():
    """A row is entered, or a gift unwrapped: a cork pops and a chord rings."""
    return layered([(0, slide("C4", "C5", 0.06))] + run(kalimba, "G4 C5 E5 A5", 0.018, start=0.12, strength=0.45)
                   + run(glass, "G6", start=0.26, strength=0.25))


def rebirth():
    """Climbs while the curtain closes and lands after two seconds, when the screen is black."""
    return layered(run(harp, "C3 G3 D4 E4 G4 A4 C5 D5 E5 G5 A5 C6 D6 E6", 0.135, strength=0.5)
                   + [(0, 0.07 * breeze(2.1, 500, 2500))] + run(pad, "C4 G4 D5", strength=0.17, held=1.6)
                   + run(music_box, "C4 G4 E5 C6", 0.012, start=2, strength=0.45))


def merge():
    """Two jellies run together. It is heard before the outcome shows, so it neither cheers nor mourns."""
    return layered([(0, 0.5 * slide("E5", "G4", 0.17, wobble=0.03)), (0, 0.4 * slide("C4", "G4", 0.17))]
                   + run(bubble, "E4", start=0.17, strength=1.5) + run(bubble, "D5", start=0.24, strength=0.5))


def skill():
    return layered([(0, 0.6 * slide("G3", "G5", 0.34, wobble=0.05)), (0, 0.1 * breeze(0.36, 900, 4000))]
                   + run(electric_piano, "G4 D5 G5", start=0.26, strength=0.45, held=0.3))


def reward_lands():
    """Three icons reach the top bar a fifth of a second apart."""
    return layered(run(glass, "E6") + run(glass, "G6", start=0.2, strength=0.7)
                   + run(glass, "A6", start=0.4, strength=0.5))


def talk_tick():
    return slide("E4", "D4", 0.05)


def portrait():
    """A Zorby, shown large, chirps hello."""
    return layered([(0, slide("G4", "E5", 0.09)), (0.11, 0.7 * slide("E5", "C5", 0.07)),
                    (0.19, 0.8 * slide("D5", "C6", 0.2, wobble=0.025))])


def jump():
    time = clock(0.26)
    pitch = hertz("C4") * (1 + 1.2 * np.sin(np.pi * time / 0.36)) * (1 + 0.07 * np.sin(2 * np.pi * 30 * time))
    return faded((sine(pitch) + 0.25 * sine(2 * pitch)) * np.exp(-time / 0.12), 0.005, 0.08)


def discovery():
    """Something new bubbles up: the first bottle, or an entry of the album."""
    return layered(run(bubble, "C4 G4 E4 C5 A4 E5 D5 A5", 0.065, strength=0.9)
                   + run(vibraphone, "E5 G5 D6", 0.09, start=0.55, strength=0.5, held=0.5)
                   + run(pad, "C4 G4", start=0.3, strength=0.16, held=0.7))


def level_up():
    return layered(run(marimba, "E5 G5 A5", 0.1) + run(marimba, "G5", start=0.4) + run(music_box, "C6", start=0.5)
                   + run(electric_piano, "A3 D4 G4", strength=0.25)
                   + run(electric_piano, "C3 G3 E4 C5", start=0.5, strength=0.3, held=0.7))


def talk_line():
    """The doctor clears his throat with a friendly "hm-hm"."""
    return layered(run(electric_piano, "A3 E4", 0.11, held=0.01) + [(0.11, 0.3 * slide("D4", "E4", 0.12))])


def claim():
    return layered(run(woodblock, "C5", strength=0.8) + run(kalimba, "A5 E5 C6", 0.07, start=0.02, strength=0.6))


# File number: (sound, its length in seconds, its share of room, decibels from LOUDNESS).
# The sounds that come many times a second sit below the others, or they would seem the loudest.
EFFECTS = {
    1: (click, 0.09, 0.05, -6),
    2: (gold_bell, 0.45, 0.15, -3),
    3: (upgrade, 0.45, 0.18, -1),
    4: (popup, 0.45, 0.23, -1),
    6: (artifact_found, 1.4, 0.53, 0),
    8: (welcome, 1.0, 0.38, 0),
    9: (rebirth, 3.2, 0.6, 0),
    10: (merge, 0.42, 0.18, -3),
    12: (skill, 0.85, 0.38, 0),
    17: (reward_lands, 0.9, 0.3, -1),
    18: (talk_tick, 0.06, 0.03, -8),
    21: (portrait, 0.5, 0.23, -1),
    22: (jump, 0.28, 0.09, -2),
    25: (discovery, 1.6, 0.45, 0),
    26: (level_up, 1.5, 0.38, 0),
    27: (talk_line, 0.36, 0.15, -2),
    57: (claim, 0.7, 0.27, 0),
}


def write(sound, seconds, room, level, target):
    dry = sound()
    signal = layered([(0, dry), (0.012, room * reverberation(dry, 0.9))])[:samples(seconds)]
    files.write_wav(at_peak_loudness(faded(signal, 0.0005, seconds / 3), LOUDNESS + level), target)


def sounds():
    for number, effect in EFFECTS.items():
        yield f"{files.FOLDER}/{number}.wav", functools.partial(write, *effect)
