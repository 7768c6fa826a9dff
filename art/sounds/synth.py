"""Signal tools that every sound shares: oscillators, envelopes, filters, a room and a loudness meter.

A signal is a numpy array of samples at RATE, one column per channel when it has two. All noise is seeded, so the same
sources always give the same files.
"""
import numpy as np

RATE = 44100


def samples(seconds):
    return round(seconds * RATE)


def clock(seconds):
    """The time of each sample of a sound this long."""
    return np.arange(samples(seconds)) / RATE


def gain(decibels):
    return 10 ** (decibels / 20)


def sine(hertz):
    """A sine wave that follows a frequency given for each sample."""
    return np.sin(2 * np.pi * np.cumsum(hertz) / RATE)


def partials(hertz, time, modes):
    """A struck or plucked body. Each mode is (frequency ratio, strength, seconds to fall to 1/e)."""
    return sum(strength * np.sin(2 * np.pi * hertz * ratio * time) * np.exp(-time / decay)
               for ratio, strength, decay in modes if hertz * ratio < RATE / 3)


def faded(signal, attack, release):
    """The signal with both ends eased to zero, so that it starts and stops without a click."""
    time = np.arange(len(signal)) / RATE
    ramps = np.minimum(time / attack, 1) * np.minimum(time[::-1] / release, 1)
    return (signal.T * np.sin(ramps * np.pi / 2) ** 2).T


def filtered(signal, response):
    """Applies response(hertz) as a gain. The signal is taken as a circle, so a loop stays a loop."""
    hertz = np.maximum(np.fft.rfftfreq(len(signal), 1 / RATE), 1e-3)
    return np.fft.irfft(np.fft.rfft(signal.T) * response(hertz), len(signal)).T


def band(low, high):
    """The response of a gentle band-pass filter."""
    return lambda hertz: 1 / np.sqrt((1 + (low / hertz) ** 4) * (1 + (hertz / high) ** 6))


def noise(seconds, low, high, seed=0):
    """Noise of unit power between two frequencies."""
    hiss = filtered(np.random.RandomState(seed).standard_normal(samples(seconds)), band(low, high))
    return hiss / hiss.std()


def layered(events):
    """The sum of (start in seconds, signal) pairs."""
    placed = [(samples(start), signal) for start, signal in events]
    total = np.zeros((max(at + len(signal) for at, signal in placed),) + placed[0][1].shape[1:])
    for at, signal in placed:
        total[at:at + len(signal)] += signal
    return total


def panned(signal, position):
    """A mono signal placed between left (-1) and right (1)."""
    angle = (position + 1) * np.pi / 4
    return np.outer(signal, [np.cos(angle), np.sin(angle)])


def reverberation(signal, seconds, seed=0):
    """What a room that rings this long adds to a mono signal. The highs die first, as they do among shelves."""
    time = clock(seconds)
    lows = noise(seconds, 180, 1500, seed) * gain(-60 * time / seconds)
    highs = noise(seconds, 1500, 5500, seed + 100) * gain(-110 * time / seconds)
    response = faded(lows + highs, 0.03, 0.05)
    length = len(signal) + len(response)
    size = 1 << length.bit_length()
    spectrum = np.fft.rfft(response, size)
    # Scaled so that, where melodies lie, the room is as loud as the sound that it answers.
    middle = spectrum[300 * size // RATE:1200 * size // RATE]
    spectrum /= np.sqrt(np.mean(np.abs(middle) ** 2))
    return np.fft.irfft(np.fft.rfft(signal, size) * spectrum, size)[:length]


def heard_power(signal):
    """Each sample's power, weighted as the ear weighs it: less below 60 Hz, 4 dB more above 2 kHz."""
    def ear(hertz):
        return hertz ** 2 / (hertz ** 2 + 38 ** 2) * np.sqrt(1 + 1.5 / (1 + (1700 / hertz) ** 4))

    return (filtered(signal, ear) ** 2).reshape(len(signal), -1).mean(axis=1)


def at_loudness(signal, decibels):
    """The signal scaled to this average loudness."""
    return signal * gain(decibels) / np.sqrt(heard_power(signal).mean())


def at_peak_loudness(signal, decibels):
    """The signal scaled so that its loudest fifth of a second, about what the ear sums over, has this loudness."""
    window = samples(0.2)
    energy = np.cumsum(np.pad(heard_power(signal), window))
    return signal * gain(decibels) / np.sqrt((energy[window:] - energy[:-window]).max() / window)
