#!/usr/bin/env python3
"""Synthesises the game's short interface sounds into assets/sounds/ as 16-bit mono WAV files.

Run: python3 tools/make_sounds.py [--out assets/sounds]
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 44100


def envelope(t, attack, length):
    """A quick rise, then an exponential fall that reaches silence at `length`."""
    if t < attack:
        return t / attack
    fall = (t - attack) / max(length - attack, 1e-6)
    return math.exp(-5.0 * fall) * (1.0 - fall)


def click():
    length = 0.04
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        out.append(0.8 * envelope(t, 0.001, length) * math.sin(2 * math.pi * 1800 * t))
    return out


def coin():
    # Two bell-like notes, the second a fourth above, as a pick-up chime.
    length = 0.35
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        s = 0.0
        for start, freq in ((0.0, 988.0), (0.07, 1319.0)):
            if t >= start:
                u = t - start
                e = envelope(u, 0.003, length - start)
                s += e * (math.sin(2 * math.pi * freq * u) + 0.3 * math.sin(2 * math.pi * freq * 2 * u))
        out.append(0.45 * s)
    return out


def pop():
    length = 0.12
    out = []
    phase = 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        freq = 900.0 * math.exp(-t * 18.0) + 180.0
        phase += 2 * math.pi * freq / RATE
        out.append(0.9 * envelope(t, 0.002, length) * math.sin(phase))
    return out


def whoosh():
    # Noise through a low-pass whose cut-off sweeps up and back down.
    length = 0.45
    rng = random.Random(7)
    out = []
    low = 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        sweep = math.sin(math.pi * t / length)
        alpha = 0.02 + 0.25 * sweep
        low += alpha * (rng.uniform(-1.0, 1.0) - low)
        out.append(1.6 * sweep * sweep * low)
    return out


SOUNDS = {"click": click, "coin": coin, "pop": pop, "whoosh": whoosh}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, make())
        print(path)


if __name__ == "__main__":
    main()
