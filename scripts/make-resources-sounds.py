#!/usr/bin/env python3
"""Synthesises the program's fourteen short sounds into resources/sounds/.

Run it from anywhere; it writes 16-bit mono 22050 Hz WAV files. The output is
committed, so building never needs Python. Standard library only.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sounds")


def envelope(t, dur, attack=0.005, decay=6.0):
    """Fast attack, exponential decay, short fade at the very end."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    d = math.exp(-decay * t)
    tail = min(1.0, (dur - t) / 0.01)
    return a * d * max(0.0, tail)


def render(dur, fn):
    n = int(dur * RATE)
    return [fn(i / RATE) for i in range(n)]


def sine(f, t):
    return math.sin(2 * math.pi * f * t)


def basso(dur=0.45):
    return render(dur, lambda t: envelope(t, dur, 0.004, 7) *
                  (0.7 * sine(110, t) + 0.25 * sine(220, t) + 0.1 * sine(330, t)))


def blow(dur=0.4):
    rnd = random.Random(7)
    state = [0.0]

    def f(t):
        # low-passed noise with a breathy swell
        state[0] += 0.08 * (rnd.uniform(-1, 1) - state[0])
        swell = math.sin(math.pi * min(1.0, t / dur))
        return 2.2 * state[0] * swell + 0.15 * swell * sine(180, t)
    return render(dur, f)


def bottle(dur=0.35):
    return render(dur, lambda t: envelope(t, dur, 0.02, 5) *
                  (0.8 * sine(440 + 6 * sine(7, t), t) + 0.15 * sine(880, t)))


def frog(dur=0.36):
    def f(t):
        pulse = 1.0 if (t % 0.18) < 0.12 else 0.0
        croak = math.copysign(1.0, sine(170, t)) * 0.35 + 0.4 * sine(340, t)
        return pulse * croak * (0.5 + 0.5 * sine(30, t)) * envelope(t, dur, 0.004, 2)
    return render(dur, f)


def funk(dur=0.35):
    phase = [0.0]

    def f(t):
        freq = 620 - 300 * (t / dur)
        phase[0] += 2 * math.pi * freq / RATE
        return envelope(t, dur, 0.005, 4) * (0.6 * math.sin(phase[0]) + 0.3 * math.sin(2 * phase[0]))
    return render(dur, f)


def glass(dur=0.5):
    return render(dur, lambda t: envelope(t, dur, 0.002, 7) *
                  (0.5 * sine(1760, t) + 0.3 * sine(2640, t) + 0.15 * sine(3520, t)))


def hero(dur=0.48):
    notes = [523.25, 659.25, 783.99, 1046.5]

    def f(t):
        k = min(len(notes) - 1, int(t / 0.12))
        local = t - k * 0.12
        return envelope(local, dur - k * 0.12, 0.004, 9) * (0.6 * sine(notes[k], t) + 0.2 * sine(2 * notes[k], t))
    return render(dur, f)


def morse(dur=0.42):
    def f(t):
        on = (t % 0.14) < 0.07
        return (0.7 * sine(800, t) if on else 0.0) * min(1.0, (dur - t) / 0.01)
    return render(dur, f)


def ping(dur=0.35):
    return render(dur, lambda t: envelope(t, dur, 0.002, 12) * (0.8 * sine(1320, t) + 0.1 * sine(2640, t)))


def pop(dur=0.09):
    phase = [0.0]

    def f(t):
        freq = 900 * math.exp(-30 * t) + 120
        phase[0] += 2 * math.pi * freq / RATE
        return envelope(t, dur, 0.001, 45) * math.sin(phase[0])
    return render(dur, f)


def purr(dur=0.45):
    return render(dur, lambda t: (0.5 + 0.5 * sine(28, t)) * envelope(t, dur, 0.03, 2) *
                  (0.5 * sine(190, t) + 0.3 * sine(380, t) + 0.1 * sine(95, t)))


def sosumi(dur=0.3):
    def f(t):
        freq = 988 if t < 0.1 else 1319
        local = t if t < 0.1 else t - 0.1
        return envelope(local, dur, 0.003, 10) * (0.6 * sine(freq, t) + 0.15 * sine(3 * freq, t))
    return render(dur, f)


def submarine(dur=0.56):
    def f(t):
        s = envelope(t, dur, 0.01, 6) * sine(700, t)
        if t > 0.22:
            s += 0.4 * envelope(t - 0.22, dur - 0.22, 0.01, 8) * sine(700, t - 0.22)
        return 0.7 * s
    return render(dur, f)


def tink(dur=0.15):
    return render(dur, lambda t: envelope(t, dur, 0.001, 30) * (0.6 * sine(3100, t) + 0.2 * sine(4650, t)))


SOUNDS = {
    "Basso": basso, "Blow": blow, "Bottle": bottle, "Frog": frog, "Funk": funk,
    "Glass": glass, "Hero": hero, "Morse": morse, "Ping": ping, "Pop": pop,
    "Purr": purr, "Sosumi": sosumi, "Submarine": submarine, "Tink": tink,
}


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.8 / peak
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in SOUNDS.items():
        write(name, fn())


if __name__ == "__main__":
    main()
