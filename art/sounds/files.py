"""Writes signals as the WAV and MP3 files that the game loads."""
import subprocess
import wave

import numpy as np

from .synth import RATE, gain

FOLDER = "8.Sound"
CEILING = gain(-3)
MP3_FRAME = 1152


def pcm(signal):
    if np.abs(signal).max() > CEILING:
        raise ValueError("the sound leaves no headroom for those played over it")
    return np.round(signal * 32767).astype("<i2").tobytes()


def write_wav(mono, target):
    with wave.open(str(target), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(pcm(mono))


def write_mp3(stereo, target):
    raw_input = ["-r", "-s", str(RATE / 1000), "--bitwidth", "16", "--signed", "--little-endian"]
    subprocess.run(["lame", "--quiet", *raw_input, "-m", "j", "-V", "3.5", "--noreplaygain", "-", str(target)],
                   input=pcm(stereo), stderr=subprocess.PIPE, check=True)


def write_mp3_loop(stereo, target):
    """An encoder takes what lies beyond a file for silence, which blurs both ends. So the loop is encoded with some of
    its own end before it and its own start after it, and the header tells the decoder to drop both."""
    margin = 2 * MP3_FRAME
    write_mp3(np.concatenate([stereo[-margin:], stereo, stereo[:margin // 2]]), target)
    target.write_bytes(with_more_trimmed(target.read_bytes(), margin, margin // 2))


def with_more_trimmed(mp3, head, tail):
    """Raises the two 12-bit sample counts that the encoder's tag asks a decoder to skip."""
    data = bytearray(mp3)
    tag = data.index(b"LAME")
    counts, checksum = slice(tag + 21, tag + 24), slice(tag + 34, tag + 36)
    delay, padding = divmod(int.from_bytes(data[counts], "big"), 1 << 12)
    data[counts] = ((delay + head) << 12 | padding + tail).to_bytes(3, "big")
    data[checksum] = crc16(data[:checksum.start]).to_bytes(2, "big")
    return data


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = crc >> 1 ^ (0xA001 if crc & 1 else 0)
    return crc
