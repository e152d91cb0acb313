#!/usr/bin/env python3
"""Writes the placeholder sounds the game ships until real ones are recorded.

  assets/Resources/Audio/DemoAmbience.wav  2 s of soft wind over a low hum that
                                           loops without a seam
  assets/Resources/Audio/Click.wav         a 0.1 s blip for buttons and pickups

Both are 22050 Hz mono 16-bit PCM. The output is the same on every run (the
noise comes from a fixed-seed generator), so regenerating changes no bytes.

The ambience loops seamlessly because every partial, and every slow swell
that shapes it, completes a whole number of cycles in the 2 s: the last
sample leads straight back into the first.

Usage: scripts/make-placeholder-sound.py [output folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


class Lcg:
    """A tiny fixed-seed generator, so the files never depend on the platform's random module."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 11) / float(1 << 53)


def write_wave(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def ambience(seconds=2.0, peak=0.3):
    count = int(RATE * seconds)
    base = 1.0 / seconds  # every frequency is a multiple of this, so it loops
    rng = Lcg(20240601)
    # Wind: many partials spread over a breathy band, softer as they rise.
    partials = []
    for _ in range(90):
        harmonic = int(150 / base + rng.next() * (900 - 150) / base)
        frequency = harmonic * base
        partials.append((2 * math.pi * frequency / RATE, rng.next() * 2 * math.pi, 1.0 / math.sqrt(frequency)))
    # Hum: a low fundamental and its octave.
    hum = [(2 * math.pi * 55 / RATE, 0.0, 0.35), (2 * math.pi * 110 / RATE, 1.0, 0.15)]
    gust_rate = 2 * math.pi * base / RATE
    samples = []
    for n in range(count):
        wind = sum(a * math.sin(w * n + p) for w, p, a in partials)
        gust = 0.65 + 0.25 * math.sin(gust_rate * n) + 0.10 * math.sin(3 * gust_rate * n + 0.7)
        tone = sum(a * math.sin(w * n + p) for w, p, a in hum)
        samples.append(wind * gust + tone)
    scale = peak / max(abs(s) for s in samples)
    return [s * scale for s in samples]


def click(seconds=0.1, frequency=1600.0, peak=0.6):
    count = int(RATE * seconds)
    attack = int(RATE * 0.001)
    samples = []
    for n in range(count):
        envelope = min(1.0, n / attack) * math.exp(-n / (RATE * 0.015))
        # The tail fades to exactly zero so the blip ends without a pop.
        envelope *= 1.0 - n / (count - 1)
        samples.append(peak * envelope * math.sin(2 * math.pi * frequency * n / RATE))
    return samples


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Audio")
    os.makedirs(folder, exist_ok=True)
    write_wave(os.path.join(folder, "DemoAmbience.wav"), ambience())
    write_wave(os.path.join(folder, "Click.wav"), click())
    print("wrote DemoAmbience.wav and Click.wav to", folder)


if __name__ == "__main__":
    main()
