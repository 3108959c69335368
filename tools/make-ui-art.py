#!/usr/bin/env python3
"""Draws the HUD's own sprites into data/resources/sprites/ui_*.png: full and
empty hearts, the counters' icons (coin, supply crate, energy bolt, enemy,
clock), the result screens' button icons and the segment mark of the energy
bar. Shapes are described in unit coordinates (0..1, y down) and drawn with
4x4 supersampling, so the edges are smooth at any HUD size.

Run from anywhere: tools/make-ui-art.py [DATA_DIR]   (default: data/)
The output depends on nothing but this file; tests/data regenerates it into
a scratch folder and fails on any difference from data/."""

import math
import os
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4


def png_bytes(w, h, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgb(c):
    return tuple(int(c[i:i + 2], 16) / 255 for i in (1, 3, 5)) + ((int(c[7:9], 16) / 255,) if len(c) > 7 else (1.0,))


def draw(layers, w=SIZE, h=SIZE):
    """layers: (colour, inside(u, v) -> bool), painted in order over a
    transparent tile. Returns RGBA bytes."""
    out = bytearray(w * h * 4)
    cols = [rgb(c) for c, _ in layers]
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / w
                    v = (y + (sy + 0.5) / SAMPLES) / h
                    px = None
                    for col, (_, inside) in zip(cols, layers):
                        if inside(u, v):
                            px = col
                    if px:
                        a = px[3]
                        acc[0] += px[0] * a
                        acc[1] += px[1] * a
                        acc[2] += px[2] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            i = (y * w + x) * 4
            alpha = acc[3] / n
            if alpha > 0:
                out[i:i + 3] = bytes(min(255, round(acc[k] / acc[3] * 255)) for k in range(3))
            out[i + 3] = round(alpha * 255)
    return out


# --- shapes (unit coordinates, y down)

def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda u, v: r0 * r0 <= (u - cx) ** 2 + (v - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(u, v):
        cx, cy = min(max(u, x0 + r), x1 - r), min(max(v, y0 + r), y1 - r)
        return x0 <= u <= x1 and y0 <= v <= y1 and (u - cx) ** 2 + (v - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(u, v):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > v) != (y1 > v) and u < x0 + (v - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def heart(scale):
    """The classic heart: two lobes over a point, around the tile's centre."""
    def inside(u, v):
        x = (u - 0.5) / scale * 1.25
        y = -(v - 0.5) / scale * 1.25
        return (x * x + y * y - 0.25) ** 3 - x * x * y ** 3 * 0.6 <= 0
    return inside


def arc(cx, cy, r0, r1, a0, a1):
    """A ring between angles a0..a1 (degrees, 0 = right, counter-clockwise)."""
    def inside(u, v):
        d2 = (u - cx) ** 2 + (v - cy) ** 2
        if not r0 * r0 <= d2 <= r1 * r1:
            return False
        a = math.degrees(math.atan2(cy - v, u - cx)) % 360
        return (a - a0) % 360 <= (a1 - a0) % 360
    return inside


# --- the sprites

def sprites():
    dark = "#1B2030"
    return {
        "ui_heart_full": [(dark, heart(0.92)), ("#E8334A", heart(0.76)), ("#FF8A96", circle(0.32, 0.36, 0.08))],
        # Empty: the same outline around a hollow, so a lost heart reads at a glance.
        "ui_heart_empty": [(dark, heart(0.92)), ("#5A6272", heart(0.76)), ("#2B3140", heart(0.56))],
        "ui_coin": [(dark, circle(0.5, 0.5, 0.46)), ("#C98A10", circle(0.5, 0.5, 0.4)),
                    ("#FFC928", circle(0.5, 0.5, 0.32)), ("#FFE98A", rect(0.45, 0.28, 0.55, 0.72))],
        "ui_supply": [(dark, rounded(0.1, 0.14, 0.9, 0.9, 0.08)), ("#B97A45", rounded(0.16, 0.2, 0.84, 0.84, 0.05)),
                      ("#7A4A22", rect(0.16, 0.46, 0.84, 0.56)), ("#7A4A22", rect(0.46, 0.2, 0.56, 0.84)),
                      ("#F2F2F2", rect(0.24, 0.27, 0.38, 0.39))],
        "ui_energy": [(dark, polygon([(0.62, 0.04), (0.16, 0.58), (0.46, 0.58), (0.36, 0.96), (0.86, 0.4),
                                      (0.56, 0.4)])),
                      ("#38E8FF", polygon([(0.58, 0.14), (0.26, 0.52), (0.53, 0.52), (0.45, 0.84), (0.76, 0.46),
                                           (0.49, 0.46)]))],
        "ui_enemy": [(dark, rounded(0.14, 0.1, 0.86, 0.9, 0.16)), ("#6FBF4A", rounded(0.2, 0.16, 0.8, 0.84, 0.12)),
                     (dark, rect(0.3, 0.4, 0.44, 0.52)), (dark, rect(0.56, 0.4, 0.7, 0.52)),
                     (dark, rect(0.34, 0.66, 0.66, 0.72))],
        "ui_timer": [(dark, circle(0.5, 0.54, 0.42)), ("#F2F2F2", circle(0.5, 0.54, 0.34)),
                     (dark, rect(0.46, 0.3, 0.54, 0.58)), (dark, rect(0.46, 0.5, 0.7, 0.58)),
                     (dark, rect(0.42, 0.04, 0.58, 0.12))],
        # Play this stage again at once: a turning arrow.
        "ui_retry": [("#FFFFFF", arc(0.5, 0.52, 0.22, 0.34, 60, 360)),
                     ("#FFFFFF", polygon([(0.6, 0.06), (0.86, 0.26), (0.56, 0.38)]))],
        # Back to the stage's start: a bar and an arrow pointing at it.
        "ui_restart": [("#FFFFFF", rect(0.16, 0.2, 0.28, 0.8)),
                       ("#FFFFFF", polygon([(0.3, 0.5), (0.62, 0.2), (0.62, 0.8)])),
                       ("#FFFFFF", polygon([(0.56, 0.5), (0.88, 0.2), (0.88, 0.8)]))],
        # The finish at the end of the progress track: a chequered flag.
        "ui_finish": [(dark, rect(0.14, 0.06, 0.24, 0.96)), (dark, rect(0.2, 0.08, 0.9, 0.56)),
                      ("#FFFFFF", rect(0.24, 0.12, 0.86, 0.52))]
        + [("#1B2030", rect(0.24 + 0.155 * i, 0.12 + 0.2 * j, 0.24 + 0.155 * (i + 1), 0.12 + 0.2 * (j + 1)))
           for i in range(4) for j in range(2) if (i + j) % 2 == 0],
    }


def segment():
    """One tile of the energy bar's marks: clear, with a dark line at its
    right edge. Tiled along the bar, one mark per tile."""
    w, h = 160, 100
    return w, h, draw([("#0B121A90", rect(0.96, 0, 1, 1))], w, h)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    folder = os.path.join(data, "resources", "sprites")
    os.makedirs(folder, exist_ok=True)
    images = {name: (SIZE, SIZE, draw(layers)) for name, layers in sprites().items()}
    images["ui_energy_segment"] = segment()
    for name, (w, h, pixels) in images.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png_bytes(w, h, pixels))


if __name__ == "__main__":
    main()
