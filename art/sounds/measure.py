#!/usr/bin/python3
"""Measures the sounds in res/8.Sound and says whether they are fit to ship.

    art/sounds/measure.py

Every file must keep 1 dB of headroom (true peak, so the decoder's and the mixer's overshoot count too) and must not be
silent; an effect must start at once, and a looping tune must never fall silent. The effects must be even in loudness:
the loudness of each one's loudest tenth of a second lies within EVEN_WITHIN dB of their median. The looping tunes must
join without a click: where the end runs into the start, the sound must be no rougher than it usually is near there,
and its level must change no more than it does at almost every other moment of the tune.

Needs the Debian packages lame, python3-numpy and python3-scipy. Prints one line per file, and exits with 1 if any
check fails.
"""
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np
from scipy import signal as dsp

SOUNDS = Path(__file__).resolve().parents[2] / "res" / "8.Sound"
LOOPS = ["Cast_of_Pods.mp3", "Weekend_in_Tattoine.mp3", "The_Shade.mp3"]

HEADROOM = -1.0  # dBFS that no true peak may reach
SILENT = -50.0  # dBFS below which a file's loudest stretch counts as silence
GAP = 0.05  # seconds of a loop that may not fall silent
LATE_START = 0.02  # seconds a sound may take before it is heard
EVEN_WITHIN = 3.0  # dB from the effects' median loudness
WINDOW = 0.1  # seconds over which an effect's loudness is taken
SEAM = 0.002  # seconds on each side of a seam, and of every stretch it is compared with
NEAR_SEAM = 0.25  # seconds around a seam to compare it with
ROUGHER = 2.0  # times the usual (median) roughness near the seam that the seam may reach
LEVEL_SIDE = 0.02  # seconds on each side of a moment over which its change of level is taken
LEVEL_PERCENTILE = 99  # the share of the tune's moments whose change of level the seam's may reach


def decibels(amplitude):
    return 20 * np.log10(max(amplitude, 1e-12))


def read_wav(path):
    with wave.open(str(path)) as file:
        rate, channels = file.getframerate(), file.getnchannels()
        frames = np.frombuffer(file.readframes(file.getnframes()), "<i2")
    return frames.reshape(-1, channels) / 32768, rate


def read_mp3(path):
    """Decodes as a gapless player does: the encoder's tag tells the decoder which samples to drop at both ends."""
    with tempfile.TemporaryDirectory() as folder:
        decoded = Path(folder) / "decoded.wav"
        subprocess.run(["lame", "--decode", "--quiet", str(path), str(decoded)], check=True)
        return read_wav(decoded)


def true_peak(samples):
    """The peak between the samples too, found by resampling four times finer."""
    return np.abs(dsp.resample_poly(samples, 4, 1, axis=0)).max()


def rms(samples):
    return np.sqrt(np.mean(samples ** 2)) if len(samples) else 0.0


def loudest(samples, rate, seconds):
    """The RMS of the loudest stretch of that many seconds (the whole sound when it is shorter)."""
    energy = np.concatenate([[0], np.cumsum((samples ** 2).mean(axis=1))])
    width = min(len(samples), round(seconds * rate))
    return np.sqrt((energy[width:] - energy[:-width]).max() / width)


def quietest(samples, rate, seconds):
    """The RMS of the quietest whole stretch of that many seconds."""
    width = round(seconds * rate)
    count = len(samples) // width
    return np.sqrt((samples[:count * width] ** 2).reshape(count, -1).mean(axis=1).min())


def start_delay(samples, rate):
    """Seconds until the sound first comes within 40 dB of its peak."""
    heard = np.abs(samples).max(axis=1) >= np.abs(samples).max() * 0.01
    return np.argmax(heard) / rate


def roughness(samples, rate, centres):
    """The energy of the sound's second difference, which a click fills, in SEAM on each side of each centre."""
    edge = np.diff(samples, 2, axis=0)
    half = round(SEAM * rate)
    return np.array([(edge[centre - half:centre + half] ** 2).sum() for centre in centres])


def level_change(samples, rate, moment):
    """The change in dB from the LEVEL_SIDE before a moment to the LEVEL_SIDE after it."""
    side = round(LEVEL_SIDE * rate)
    energy = np.concatenate([[0], np.cumsum((samples ** 2).mean(axis=1))])
    after = (energy[moment + side] - energy[moment]) / side
    before = (energy[moment] - energy[moment - side]) / side
    return 10 * np.log10(np.maximum(after, 1e-24) / np.maximum(before, 1e-24))


def seam(samples, rate):
    """How rough the join is against the usual roughness near it; its change of level; and the change of level that
    LEVEL_PERCENTILE of the tune's other moments stay within."""
    near = round(NEAR_SEAM * rate)
    joined = np.concatenate([samples[-near:], samples[:near]])
    half = round(SEAM * rate)
    others = [centre for centre in range(2 * half, len(joined) - 2 * half, half) if abs(centre - near) > 4 * half]
    rough = roughness(joined, rate, [near - 1])[0] / max(np.median(roughness(joined, rate, others)), 1e-12)
    side = round(LEVEL_SIDE * rate)
    jump = level_change(joined, rate, np.array([near]))[0]
    usual = np.percentile(np.abs(level_change(samples, rate, np.arange(side, len(samples) - side, side // 4))),
                          LEVEL_PERCENTILE)
    return rough, jump, usual


def check(failures, name, holds, what):
    if not holds:
        failures.append(f"{name}: {what}")


def measure_file(name, samples, rate, failures):
    peak, whole, loud = decibels(true_peak(samples)), decibels(rms(samples)), decibels(loudest(samples, rate, WINDOW))
    check(failures, name, peak < HEADROOM, f"true peak {peak:.2f} dBFS leaves less than {-HEADROOM:g} dB headroom")
    check(failures, name, loud > SILENT, f"silent: its loudest {WINDOW:g} s is {loud:.1f} dBFS")
    return peak, whole, loud


def main():
    failures = []
    effects = sorted(SOUNDS.glob("*.wav"), key=lambda path: int(path.stem))
    louds = {}
    print(f"{'file':26} {'seconds':>8} {'true peak':>10} {'RMS':>7} {'loudest':>8}   (dBFS; loudest over {WINDOW:g} s)")
    for path in effects:
        samples, rate = read_wav(path)
        peak, whole, louds[path.name] = measure_file(path.name, samples, rate, failures)
        late = start_delay(samples, rate)
        check(failures, path.name, late <= LATE_START, f"starts {late * 1000:.0f} ms late")
        print(f"{path.name:26} {len(samples) / rate:8.2f} {peak:10.2f} {whole:7.1f} {louds[path.name]:8.1f}")
    median = float(np.median(list(louds.values())))
    for name, loud in louds.items():
        check(failures, name, abs(loud - median) <= EVEN_WITHIN,
              f"loudness {loud:.1f} dBFS is {loud - median:+.1f} dB from the effects' median {median:.1f}")
    print(f"effects: loudest {max(louds.values()):.1f}, quietest {min(louds.values()):.1f}, median {median:.1f} dBFS")

    for path in sorted(SOUNDS.glob("*.mp3")):
        samples, rate = read_mp3(path)
        peak, whole, loud = measure_file(path.name, samples, rate, failures)
        line = f"{path.name:26} {len(samples) / rate:8.2f} {peak:10.2f} {whole:7.1f} {loud:8.1f}"
        if path.name in LOOPS:
            gap = decibels(quietest(samples, rate, GAP))
            check(failures, path.name, gap > SILENT, f"falls silent: a {GAP:g} s stretch is {gap:.1f} dBFS")
            rough, jump, usual = seam(samples, rate)
            check(failures, path.name, rough < ROUGHER, f"clicks at the seam: {rough:.2f} times the usual roughness")
            check(failures, path.name, abs(jump) <= usual,
                  f"its level changes {jump:+.1f} dB at the seam, more than at {LEVEL_PERCENTILE}% of its moments")
            line += (f"   quietest {GAP:g} s {gap:.1f};"
                     f" seam: roughness {rough:.2f} of usual, level {jump:+.1f} dB (usually within {usual:.1f})")
        print(line)

    for failure in failures:
        print("FAIL", failure)
    print("all sounds pass" if not failures else f"{len(failures)} checks fail")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
