#!/usr/bin/env python3
"""Draws the game's icon: data/icons/trackguard-48.png and -256.png.

The window shows it (Window::SetIcon) and the install puts it in the
freedesktop icon theme (cmake/Install.cmake). A vehicle with a turret on a
road that runs into the distance, on a rounded dark tile; drawn with 4x4
samples per pixel so the edges are smooth at both sizes. Run it from the
repository root after changing it."""
import os
import runpy
import types

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "data", "icons")
# The content script's PNG writer and colour helper, without running its main.
content = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "make-content.py")))


def inside_tile(u, v, r=0.2):
    cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def colour_at(u, v):
    """The icon's colour at (u, v) in 0..1 (origin top-left), or None outside."""
    if not inside_tile(u, v):
        return None
    # the road: a trapezoid from the bottom edge to a vanishing point
    half = 0.06 + 0.34 * v
    if abs(u - 0.5) <= half and v >= 0.12:
        if abs(u - 0.5) <= 0.012 + 0.02 * v and int(v * 9) % 2 == 0:
            return content.hexrgb("#FFD84A")
        colour = content.hexrgb("#59606E")
    else:
        sky = 1.0 - 0.45 * v
        colour = [int(c * sky) for c in content.hexrgb("#3C6EB4")]
    # the vehicle: wheels, body, turret and barrel
    if (0.26 <= u <= 0.36 or 0.64 <= u <= 0.74) and 0.58 <= v <= 0.9:
        colour = content.hexrgb("#22252C")
    if 0.32 <= u <= 0.68 and 0.55 <= v <= 0.88:
        colour = content.hexrgb("#E8483B")
    if (u - 0.5) ** 2 + (v - 0.7) ** 2 <= 0.12 ** 2:
        colour = content.hexrgb("#8FA3B8")
    if 0.465 <= u <= 0.535 and 0.26 <= v <= 0.7:
        colour = content.hexrgb("#2E2E38")
    if (u - 0.5) ** 2 + (v - 0.7) ** 2 <= 0.055 ** 2:
        colour = content.hexrgb("#4A5868")
    return colour


def draw(n, samples=4):
    px = [0] * (n * n * 4)
    for y in range(n):
        for x in range(n):
            total, hits = [0, 0, 0], 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / n, (y + (sy + 0.5) / samples) / n)
                    if c is not None:
                        total = [t + ci for t, ci in zip(total, c)]
                        hits += 1
            if hits:
                i = (y * n + x) * 4
                px[i:i + 4] = [t // hits for t in total] + [255 * hits // (samples * samples)]
    content.png(os.path.join(ROOT, "trackguard-%d.png" % n), n, n, px)


if __name__ == "__main__":
    for size in (48, 256):
        draw(size)
