#!/usr/bin/python3
"""An independent painter of sampled sky panorama pixels, in single precision.

Input file: first line "sky W H", then H lines of W "rrggbb" wall pixels,
then sample lines "x y r g b" as the game painted them. Every sample must
agree within one step per channel; exit status 1 lists the ones that do not.
"""
import math
import struct
import sys


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


PALETTES = [
    [(0.47, 0.35, 0.22), (0.19, 0.18, 0.17), (0.76, 0.57, 0.34), (0.1, 0.08, 0.06)],
    [(0.7, 0.64, 0.53), (0.35, 0.39, 0.4), (0.87, 0.8, 0.66), (0.22, 0.2, 0.17)],
    [(0.64, 0.36, 0.3), (0.28, 0.16, 0.22), (0.89, 0.56, 0.45), (0.13, 0.068, 0.064)],
    [(0.25, 0.28, 0.22), (0.09, 0.125, 0.13), (0.39, 0.43, 0.3), (0.05, 0.071, 0.061)],
]
WIDTH = 1536
HEIGHT = 768
PI = f32(math.pi)
MASK = 0xFFFFFFFF


def add(a, b):
    return f32(a + b)


def sub(a, b):
    return f32(a - b)


def mul(a, b):
    return f32(a * b)


def div(a, b):
    return f32(a / b)


def smooth(t):
    if t < 0.0:
        return 0.0
    if t >= 1.0:
        return 1.0
    return mul(mul(t, t), sub(3.0, mul(2.0, t)))


def lowbias32(h):
    h ^= h >> 16
    h = (h * 0x7FEB352D) & MASK
    h ^= h >> 15
    h = (h * 0x846CA68B) & MASK
    h ^= h >> 16
    return h


def hash01(h):
    return f32((lowbias32(h & MASK) >> 8) * 2.0 ** -24)


def lattice(i, j, k):
    return hash01((i * 0x8DA6B343 + j * 0xD8163841 + k * 0xCB1AB31F) & MASK)


def mix(a, b, w):
    return add(a, mul(sub(b, a), w))


def noise(x, y, z):
    fx, fy, fz = math.floor(x), math.floor(y), math.floor(z)
    wx, wy, wz = smooth(sub(x, fx)), smooth(sub(y, fy)), smooth(sub(z, fz))
    planes = []
    for k in (0, 1):
        near = mix(lattice(fx, fy, fz + k), lattice(fx + 1, fy, fz + k), wx)
        far = mix(lattice(fx, fy + 1, fz + k), lattice(fx + 1, fy + 1, fz + k), wx)
        planes.append(mix(near, far, wy))
    return mix(planes[0], planes[1], wz)


def mix3(a, b, w):
    return tuple(mix(a[c], b[c], w) for c in range(3))


class Wall:
    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def texel(self, x, y, c):
        return div(float(self.rows[y][x][c]), 255.0)

    def sample(self, u, v):
        sx = mul(u, float(self.width - 1))
        sy = mul(v, float(self.height - 1))
        x0 = min(int(max(0.0, math.floor(sx))), self.width - 1)
        y0 = min(int(max(0.0, math.floor(sy))), self.height - 1)
        x1, y1 = min(x0 + 1, self.width - 1), min(y0 + 1, self.height - 1)
        fx, fy = sub(sx, float(x0)), sub(sy, float(y0))
        out = []
        for c in range(3):
            top = mix(self.texel(x0, y0, c), self.texel(x1, y0, c), fx)
            bottom = mix(self.texel(x0, y1, c), self.texel(x1, y1, c), fx)
            out.append(mix(top, bottom, fy))
        return tuple(out)

    def colour(self, u, v):
        if u >= f32(0.055) and u <= f32(0.945):
            return self.sample(u, v)
        m = u if u < f32(0.055) else sub(u, 1.0)
        a = mul(add(m, f32(0.055)), 0.5)
        return mix3(self.sample(add(a, f32(0.945)), v), self.sample(a, v),
                    smooth(div(add(m, f32(0.055)), f32(0.11))))


def byte(channel, dither):
    value = add(add(mul(255.0, channel), 0.5), dither)
    if not value > 0.0:
        return 0
    return 255 if value >= 255.0 else int(value)


def pixel(sky, wall, x, y):
    n = float(sky)
    seed = (mul(f32(12.1), n), mul(f32(3.7), n), mul(f32(8.9), n))
    k = 1.0
    if wall.height == 128:
        k = f32(0.7559055) if sky == 4 else f32(0.992126)
    c0, c1, c2, c3 = [tuple(f32(v) for v in colour) for colour in PALETTES[sky - 1]]
    theta = mul(div(add(float(x), 0.5), float(WIDTH)), mul(2.0, PI))
    sin_t, cos_t = f32(math.sin(theta)), f32(math.cos(theta))
    phi = mul(sub(0.5, div(add(float(y), 0.5), float(HEIGHT))), PI)
    b = mul(smooth(div(add(phi, f32(0.63)), f32(0.31))), sub(1.0, smooth(div(sub(phi, f32(0.29)), f32(0.14)))))
    v = mul(k, min(max(div(sub(f32(0.43), phi), f32(1.06)), 0.0), 1.0))
    colour = mix3(c0, c1, smooth(div(sub(phi, f32(0.24)), f32(1.24)))) if phi >= 0.0 else c3
    sin_p, cos_p = f32(math.sin(phi)), f32(math.cos(phi))
    if b < 1.0 and phi > 0.0:
        d = (mul(sin_t, cos_p), mul(f32(0.71), sin_p), mul(cos_t, cos_p))

        def octave(scale):
            s = f32(scale)
            return noise(add(mul(s, d[0]), seed[0]), add(mul(s, d[1]), seed[1]), add(mul(s, d[2]), seed[2]))

        cloud = add(add(mul(f32(0.61), octave(4.2)), mul(f32(0.27), octave(9.3))), mul(f32(0.12), octave(20.7)))
        slant = sub(mul(add(mul(f32(0.6), cos_t), mul(f32(0.8), sin_t)), cos_p), f32(0.32))
        amount = add(mul(f32(0.74), smooth(div(sub(cloud, f32(0.42)), f32(0.29)))),
                     mul(f32(0.13), smooth(div(slant, f32(0.51)))))
        colour = mix3(colour, c2, amount)
    if b > 0.0:
        turns = mul(3.0, add(div(add(float(x), 0.5), float(WIDTH)), mul(f32(0.024), sin_t)))
        u = sub(turns, math.floor(turns))
        band = wall.colour(u, v)
        band = mix3(band, c0, add(mul(mul(f32(0.025), cos_t), cos_p), f32(0.045)))
        colour = mix3(colour, band, b)
    e = sub(hash01((y * 0xD8163841 + x * 0x8DA6B343) & MASK), 0.5)
    return tuple(byte(colour[c], e) for c in range(3))


def main():
    with open(sys.argv[1]) as stream:
        lines = stream.read().split("\n")
    sky, width, height = (int(t) for t in lines[0].split())
    rows = []
    for r in range(height):
        words = lines[1 + r].split()
        rows.append([(int(w[0:2], 16), int(w[2:4], 16), int(w[4:6], 16)) for w in words])
    wall = Wall(width, height, rows)
    bad = []
    checked = 0
    for line in lines[1 + height:]:
        if not line.strip():
            continue
        x, y, r, g, b = (int(t) for t in line.split())
        expected = pixel(sky, wall, x, y)
        checked += 1
        if any(abs(expected[c] - (r, g, b)[c]) > 1 for c in range(3)):
            bad.append("(%d, %d): painted %d %d %d, expected %d %d %d" % ((x, y, r, g, b) + expected))
    print("%d samples checked, %d disagree" % (checked, len(bad)))
    for text in bad[:20]:
        print(text)
    return 1 if bad or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
