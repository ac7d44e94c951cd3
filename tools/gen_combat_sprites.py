#!/usr/bin/python3
"""Draws the combat sprites the game carries inside itself and writes them as
a C++ source.

The image is 512 x 384 palette pixels: bolt heads (frames 0 to 18, glowing
orbs, streaks and rings in the colour of their bolt kind) and two explosion
animations (frames 19 to 25 and 26 to 30, fireballs that swell, break up
and fade into smoke). Each sprite stays inside its frame rectangle of the
table below; rows 64 to 95 of columns 0 to 95 stay empty (the program draws
its procedural tiles there).

Transparent pixels carry the index of an opaque neighbour (left, right,
above, below), so that filtering at a sprite's edge keeps its colour. The
output holds one zlib stream of: 256 RGB palette entries (768 bytes),
512 x 384 palette indices row by row, and the opacity mask of 512 x 384
bits, least significant bit first (pixel i is bit i % 8 of byte i / 8).

Usage: gen_combat_sprites.py OUTPUT.cpp
"""

import math
import sys
import zlib

WIDTH = 512
HEIGHT = 384

# x, y, width, height of each frame (the program's embedded frame table).
FRAMES = [
    (1, 1, 5, 12), (33, 1, 5, 13), (65, 1, 17, 17), (97, 1, 17, 17), (129, 1, 17, 17), (161, 1, 17, 17),
    (193, 1, 22, 24), (225, 1, 25, 27), (257, 1, 26, 29), (289, 1, 25, 27), (321, 1, 17, 18), (353, 1, 17, 18),
    (385, 1, 17, 18), (417, 1, 18, 18), (449, 1, 11, 12), (481, 1, 17, 17), (1, 33, 17, 17), (33, 33, 14, 17),
    (65, 33, 15, 13), (1, 97, 27, 33), (97, 97, 32, 39), (193, 97, 32, 40), (289, 97, 44, 46), (385, 97, 38, 44),
    (1, 193, 33, 41), (97, 193, 25, 37), (193, 193, 86, 94), (289, 193, 77, 94), (385, 193, 64, 94),
    (1, 289, 63, 94), (97, 289, 61, 94),
]

# Palette ramps of 64 entries: dark to bright.
FIRE, GREEN, BLUE, ROSE = 0, 64, 128, 192


def ramp_colour(t, dark, middle, bright):
    """A colour along dark -> middle -> bright for t in 0..1."""
    if t < 0.5:
        a, b, u = dark, middle, t * 2.0
    else:
        a, b, u = middle, bright, (t - 0.5) * 2.0
    return tuple(int(round(a[k] + (b[k] - a[k]) * u)) for k in range(3))


def make_palette():
    ramps = [
        ((40, 8, 2), (240, 110, 20), (255, 250, 210)),    # fire
        ((8, 40, 4), (120, 230, 40), (240, 255, 210)),    # green
        ((4, 16, 60), (60, 150, 255), (225, 245, 255)),   # blue
        ((50, 10, 16), (240, 100, 90), (255, 235, 225)),  # rose
    ]
    palette = bytearray()
    for dark, middle, bright in ramps:
        for i in range(64):
            palette.extend(ramp_colour(i / 63.0, dark, middle, bright))
    return palette


class Noise:
    """A small value noise on a lattice of its own pseudo-random values."""

    def __init__(self, seed):
        state = seed & 0xFFFFFFFF
        self.values = []
        for _ in range(64 * 64):
            state = (state * 1103515245 + 12345) & 0xFFFFFFFF
            self.values.append(((state >> 9) & 0xFFFF) / 65535.0)

    def lattice(self, i, j):
        return self.values[(j & 63) * 64 + (i & 63)]

    def at(self, x, y):
        i, j = math.floor(x), math.floor(y)
        fx, fy = x - i, y - j
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = self.lattice(i, j) + (self.lattice(i + 1, j) - self.lattice(i, j)) * sx
        bottom = self.lattice(i, j + 1) + (self.lattice(i + 1, j + 1) - self.lattice(i, j + 1)) * sx
        return top + (bottom - top) * sy

    def fractal(self, x, y):
        return 0.55 * self.at(x, y) + 0.3 * self.at(2.1 * x, 2.1 * y) + 0.15 * self.at(4.3 * x, 4.3 * y)


class Canvas:
    def __init__(self):
        self.index = bytearray(WIDTH * HEIGHT)
        self.opaque = bytearray(WIDTH * HEIGHT)

    def put(self, x, y, ramp, level):
        """An opaque pixel of ramp entry level (0..1)."""
        level = min(max(level, 0.0), 1.0)
        self.index[y * WIDTH + x] = ramp + int(level * 63.0 + 0.5)
        self.opaque[y * WIDTH + x] = 1

    def draw(self, frame, ramp, shade):
        """shade(u, v) -> brightness or None (transparent) for u, v in -1..1
        across the frame rectangle, evaluated at pixel centres."""
        x0, y0, w, h = FRAMES[frame]
        for y in range(y0, y0 + h):
            v = ((y - y0) + 0.5) / h * 2.0 - 1.0
            for x in range(x0, x0 + w):
                u = ((x - x0) + 0.5) / w * 2.0 - 1.0
                level = shade(u, v)
                if level is not None:
                    self.put(x, y, ramp, level)

    def borrow_neighbour_indices(self):
        """Gives each transparent pixel the index of an opaque neighbour (left,
        right, above, below, in that order), as the program reads them."""
        borrowed = bytearray(self.index)
        for y in range(HEIGHT):
            for x in range(WIDTH):
                i = y * WIDTH + x
                if self.opaque[i]:
                    continue
                for dx, dy, allowed in ((-1, 0, x > 0), (1, 0, x < WIDTH - 1), (0, -1, y > 0), (0, 1, y < HEIGHT - 1)):
                    j = i + dy * WIDTH + dx
                    if allowed and self.opaque[j]:
                        borrowed[i] = self.index[j]
                        break
        self.index = borrowed

    def mask_bytes(self):
        mask = bytearray((WIDTH * HEIGHT + 7) // 8)
        for i, bit in enumerate(self.opaque):
            if bit:
                mask[i >> 3] |= 1 << (i & 7)
        return mask


def orb(core, flicker=0.0):
    """A round glowing head: bright core, soft rim."""
    def shade(u, v):
        d = math.hypot(u, v)
        if d >= 1.0:
            return None
        return (1.0 - d) ** 0.7 * (1.0 - flicker) + core * (1.0 - d)
    return shade


def streak(length):
    """A head stretched along its flight (vertical in the frame)."""
    def shade(u, v):
        d = math.hypot(u, v / length)
        if d >= 1.0:
            return None
        return (1.0 - d) ** 0.6
    return shade


def ring(thickness, turn):
    """A spinning ring with a bright knot, for the plasma heads."""
    def shade(u, v):
        d = math.hypot(u, v)
        if d >= 1.0:
            return None
        band = 1.0 - abs(d - (1.0 - thickness)) / thickness
        angle = math.atan2(v, u) + turn
        knot = 0.5 + 0.5 * math.cos(angle * 2.0)
        centre = max(0.0, 1.0 - d * 2.2)
        level = max(band * (0.45 + 0.55 * knot), centre)
        return level if level > 0.08 else None
    return shade


def fireball(noise, growth, breakup, smoke, lift):
    """One explosion frame: a noisy ball that swells (growth), tears apart
    (breakup) and darkens into smoke; lift raises it in the frame."""
    def shade(u, v):
        cv = v + lift
        d = math.hypot(u, cv) / max(growth, 0.05)
        turbulence = noise.fractal(u * 3.1 + 7.0, cv * 3.1 + growth * 5.0)
        edge = 1.0 - 0.45 * turbulence - 0.3 * breakup * turbulence
        if d >= edge:
            return None
        heat = (1.0 - d / edge) * (1.0 - smoke) + 0.35 * turbulence * (1.0 - smoke)
        if breakup > 0.0 and turbulence < breakup * 0.55:
            return None
        return max(heat, 0.04 + 0.2 * (1.0 - smoke))
    return shade


def column(noise, growth, smoke):
    """A large explosion frame standing on the frame's bottom edge: a rising
    column of flame with a wide crown."""
    def shade(u, v):
        height = -v  # 1 at the top, -1 at the bottom
        crown = 0.55 + 0.45 * growth
        width = 0.35 + 0.55 * max(0.0, 1.0 - abs(height - (crown - 0.4)) * 1.1)
        turbulence = noise.fractal(u * 2.7 + growth * 3.0, v * 2.2 - growth * 4.0)
        if height > crown + 0.1 * turbulence or abs(u) > width * (0.75 + 0.4 * turbulence):
            return None
        if smoke > 0.0 and turbulence < smoke * 0.5:
            return None
        heat = (1.0 - abs(u) / (width + 0.01)) * (1.0 - 0.7 * smoke) + 0.3 * turbulence - 0.25 * smoke
        return max(heat, 0.05)
    return shade


def draw_all(canvas):
    noise = Noise(0x51C0FFEE)
    # Rocket (group 0) and flame bolt (group 3) heads: fire.
    canvas.draw(0, FIRE, streak(1.0))
    canvas.draw(1, FIRE, streak(1.0))
    for frame in (6, 7, 8, 9):
        phase = frame - 6
        canvas.draw(frame, FIRE, fireball(noise, 0.85 + 0.05 * phase, 0.0, 0.0, 0.0))
    # Bolt kinds 1, 2, 4, 5: two alternating heads each.
    canvas.draw(2, FIRE, orb(0.6))
    canvas.draw(3, FIRE, orb(0.3, 0.2))
    canvas.draw(4, GREEN, orb(0.6))
    canvas.draw(5, GREEN, orb(0.3, 0.2))
    canvas.draw(10, BLUE, ring(0.35, 0.0))
    canvas.draw(11, BLUE, ring(0.35, math.pi / 2))
    canvas.draw(12, ROSE, ring(0.4, 0.0))
    canvas.draw(13, ROSE, ring(0.4, math.pi / 2))
    # Kinds 6 to 10: one head each.
    canvas.draw(14, FIRE, orb(0.8))
    canvas.draw(15, ROSE, orb(0.5))
    canvas.draw(16, ROSE, streak(1.0))
    canvas.draw(17, GREEN, streak(1.0))
    canvas.draw(18, BLUE, orb(0.7))
    # Explosion (group 11): seven frames.
    for step, frame in enumerate(range(19, 26)):
        t = step / 6.0
        canvas.draw(frame, FIRE, fireball(noise, 0.55 + 0.45 * min(1.0, t * 1.6), max(0.0, t - 0.45) * 1.4,
                                          max(0.0, t - 0.3) * 0.9, -0.1 * t))
    # Large explosion (group 12): five frames standing on their bottom edge.
    for step, frame in enumerate(range(26, 31)):
        t = step / 4.0
        canvas.draw(frame, FIRE, column(noise, t, max(0.0, t - 0.35) * 1.2))


def check_free_corner(canvas):
    for y in range(64, 96):
        for x in range(0, 96):
            assert not canvas.opaque[y * WIDTH + x], "the tile corner must stay free"


def source_text(stream, inflated):
    lines = [
        "// Generated by tools/gen_combat_sprites.py: the combat sprites carried inside",
        "// the program, one zlib stream (palette, indices, opacity mask). Do not edit.",
        '#include "game/combat/quorvantis_combat_sprites_data.h"',
        "",
        "namespace quorvantis {",
        "",
        "const size_t kCombatSpritesInflatedSize = %du;" % inflated,
        "const size_t kCombatSpritesStreamSize = %du;" % len(stream),
        "const uint8_t kCombatSpritesStream[%d] = {" % len(stream),
    ]
    for start in range(0, len(stream), 20):
        chunk = stream[start:start + 20]
        lines.append("    " + ", ".join("0x%02X" % b for b in chunk) + ",")
    lines += ["};", "", "}  // namespace quorvantis", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    canvas = Canvas()
    draw_all(canvas)
    check_free_corner(canvas)
    canvas.borrow_neighbour_indices()
    block = make_palette() + canvas.index + canvas.mask_bytes()
    assert len(block) == 221952, len(block)
    stream = zlib.compress(bytes(block), 9)
    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write(source_text(stream, len(block)))


if __name__ == "__main__":
    main()
