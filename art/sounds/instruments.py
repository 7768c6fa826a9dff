"""The laboratory's band. An instrument takes a frequency and the seconds for which the note is held, and gives a mono
signal; struck ones ring on as they please, and drums ignore the pitch."""
import numpy as np

from .synth import clock, faded, noise, partials, sine


def struck(modes, ring, attack=0.002):
    def play(hertz, _held):
        return faded(partials(hertz, clock(ring), modes), attack, ring / 3)

    return play


music_box = struck([(1, 1, 0.6), (2, 0.22, 0.3), (3, 0.06, 0.18), (5.4, 0.05, 0.05)], ring=2.4)
glass = struck([(1, 1, 0.22), (1.003, 0.3, 0.3), (2.76, 0.12, 0.07), (5.4, 0.03, 0.03)], ring=1.0)
marimba = struck([(1, 1, 0.2), (2, 0.06, 0.1), (4, 0.22, 0.045), (9.9, 0.03, 0.012)], ring=0.9)
kalimba = struck([(1, 1, 0.42), (2, 0.12, 0.16), (3, 0.08, 0.1), (6.3, 0.09, 0.02)], ring=1.7)
harp = struck([(n, n ** -1.7, 0.75 / n ** 0.8) for n in range(1, 9)], ring=2.4, attack=0.004)
woodblock = struck([(1, 1, 0.014), (1.58, 0.4, 0.008), (2.9, 0.15, 0.004)], ring=0.08, attack=0.001)


def vibraphone(hertz, held):
    time = clock(held + 0.45)
    bar = partials(hertz, time, [(1, 1, 0.9), (2, 0.07, 0.4), (4, 0.16, 0.16), (10, 0.015, 0.03)])
    return faded(bar * (1 + 0.16 * np.sin(2 * np.pi * 4.4 * time)), 0.003, 0.45)


def electric_piano(hertz, held):
    time = clock(held + 0.2)
    phase = 2 * np.pi * hertz * time
    bite = 0.45 + 1.1 * np.exp(-time / 0.3)
    tine = partials(hertz, time, [(7, 0.035, 0.05)])
    return faded(np.sin(phase + bite * np.sin(phase)) * np.exp(-time / 1.3) + tine, 0.004, 0.2)


def ocarina(hertz, held):
    time = clock(held + 0.1)
    vibrato = 0.005 * np.clip((time - 0.25) / 0.4, 0, 1) * np.sin(2 * np.pi * 5 * time)
    pitch = hertz * (1 + vibrato - 0.012 * np.exp(-time / 0.03))
    tone = sine(pitch) + 0.17 * sine(2 * pitch) + 0.07 * sine(3 * pitch)
    breath = noise(held + 0.1, hertz, 3 * hertz) * (0.008 + 0.035 * np.exp(-time / 0.07))
    return faded((tone + breath) * np.exp(-time / 3), 0.05, 0.14)


def pad(hertz, held):
    time = clock(held + 0.6)
    voices = sum(strength * np.sin(2 * np.pi * hertz * n * detune * time + n * index) / n ** 1.9
                 for index, (detune, strength) in enumerate([(0.997, 0.5), (1, 1), (1.0035, 0.5)])
                 for n in range(1, 6))
    return faded(voices, 0.5, 0.8)


def bass(hertz, held):
    # The overtones carry the line on speakers too small for the fundamental.
    modes = [(1, 1, 1.1), (2, 0.5, 0.6), (3, 0.22, 0.3), (4, 0.09, 0.16), (5, 0.04, 0.1)]
    return faded(partials(hertz, clock(held + 0.05), modes), 0.008, 0.1)


def bubble(hertz, _held):
    """A bubble's pitch rises as it nears the surface."""
    time = clock(0.12)
    return faded(sine(hertz * (0.7 + 9 * time)) * np.exp(-time / 0.028), 0.003, 0.04)


def kick(_hertz, _held):
    time = clock(0.25)
    return faded(sine(52 + 60 * np.exp(-time / 0.025)) * np.exp(-time / 0.07), 0.003, 0.08)


def brush(_hertz, _held):
    return faded(noise(0.25, 700, 4500, seed=1) * np.exp(-clock(0.25) / 0.055), 0.006, 0.08)


def shaker(_hertz, _held):
    return faded(noise(0.1, 4500, 8000, seed=2) * np.exp(-clock(0.1) / 0.022), 0.014, 0.03)
