#!/usr/bin/env python3
"""Draws the game's icon sprites (64 x 64 RGBA PNGs) into this folder.

Run it from anywhere: python3 content/sprites/make_sprites.py. Each icon is a list of filled
shapes painted back to front; every pixel averages a 4 x 4 grid of samples, so edges are smooth.
Only the standard library is used (PNG written with zlib), so the output is the same everywhere.
"""

import math
import os
import struct
import zlib

SIZE = 64
SAMPLES = 4


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


# Shapes: functions of a point (x right, y down, in pixels of the 64 x 64 icon) that say whether it
# is inside.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_outer, r_inner):
    return lambda x, y: r_inner * r_inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r_outer * r_outer


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def paint(layers):
    """Composites (shape, colour) layers over a transparent background; returns RGBA rows."""
    rows = []
    step = 1 / SAMPLES
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            total = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    y = py + (sy + 0.5) * step
                    colour = [0.0, 0.0, 0.0, 0.0]
                    for shape, (r, g, b, a) in layers:
                        if shape(x, y):
                            keep = 1 - a
                            colour = [r * a + colour[0] * keep, g * a + colour[1] * keep,
                                      b * a + colour[2] * keep, a + colour[3] * keep]
                    for i in range(4):
                        total[i] += colour[i]
            count = SAMPLES * SAMPLES
            alpha = total[3] / count
            if alpha > 0:
                rgb = [min(255, round(total[i] / count / alpha * 255)) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [round(alpha * 255)])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def coin():
    gold_dark = hex_colour("#b8860b")
    gold = hex_colour("#f5c842")
    gold_light = hex_colour("#ffe28a")
    return [
        (disc(32, 32, 29), gold_dark),
        (disc(32, 32, 25), gold),
        (ring(32, 32, 21, 18.5), gold_dark),
        (rounded_rect(28.5, 20, 35.5, 44, 3), gold_dark),  # the coin's slot mark
        (ellipse(23, 20, 7, 4), hex_colour("#ffffff", 0.45)),
        (ring(32, 32, 29, 27.5), gold_light),
    ]


def capacity():
    # Three boxes stacked: the carried pile.
    brown_dark = hex_colour("#7a4a1e")
    brown = hex_colour("#c88a4a")
    tape = hex_colour("#e8c28e")
    layers = []
    for x0, y0, x1, y1 in ((8, 40, 56, 58), (14, 23, 50, 41), (20, 6, 44, 24)):
        layers.append((rounded_rect(x0, y0, x1, y1, 4), brown_dark))
        layers.append((rounded_rect(x0 + 2.5, y0 + 2.5, x1 - 2.5, y1 - 2.5, 2.5), brown))
        mid = (x0 + x1) / 2
        layers.append((rounded_rect(mid - 2.5, y0 + 2.5, mid + 2.5, y1 - 2.5, 1), tape))
    return layers


def speed():
    # Two chevrons pointing right, with speed lines.
    blue_dark = hex_colour("#1f5fa8")
    blue = hex_colour("#4fb3ff")

    def chevron(x, width):
        return polygon([(x, 10), (x + width, 10), (x + width + 20, 32), (x + width, 54), (x, 54), (x + 20, 32)])

    return [
        (rounded_rect(2, 20, 18, 25, 2.5), blue_dark),
        (rounded_rect(0, 39, 16, 44, 2.5), blue_dark),
        (chevron(16, 12), blue_dark),
        (chevron(34, 12), blue_dark),
        (chevron(18.5, 7), blue),
        (chevron(36.5, 7), blue),
    ]


def strength():
    # A dumbbell.
    iron_dark = hex_colour("#3a3f4a")
    iron = hex_colour("#8d96a8")
    red = hex_colour("#d94a3a")
    red_dark = hex_colour("#8f2318")
    return [
        (rounded_rect(8, 28, 56, 36, 3), iron_dark),
        (rounded_rect(10, 30, 54, 34, 2), iron),
        (rounded_rect(4, 14, 20, 50, 4), red_dark),
        (rounded_rect(44, 14, 60, 50, 4), red_dark),
        (rounded_rect(6.5, 16.5, 17.5, 47.5, 3), red),
        (rounded_rect(46.5, 16.5, 57.5, 47.5, 3), red),
        (rounded_rect(8.5, 18, 11.5, 30, 1.5), hex_colour("#ffffff", 0.35)),
        (rounded_rect(48.5, 18, 51.5, 30, 1.5), hex_colour("#ffffff", 0.35)),
    ]


def gear():
    # A white cog: a ring with eight teeth.
    white = hex_colour("#ffffff")
    layers = []
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = 32 + math.cos(a) * 22, 32 + math.sin(a) * 22
        dx, dy = math.cos(a), math.sin(a)
        px, py = -dy, dx
        layers.append((polygon([(cx + px * 6 - dx * 6, cy + py * 6 - dy * 6), (cx - px * 6 - dx * 6, cy - py * 6 - dy * 6),
                                (cx - px * 4.5 + dx * 6, cy - py * 4.5 + dy * 6), (cx + px * 4.5 + dx * 6, cy + py * 4.5 + dy * 6)]),
                       white))
    layers.append((ring(32, 32, 22, 9), white))
    return layers


def restart():
    # A white circular arrow.
    white = hex_colour("#ffffff")

    def arc(x, y):
        d = math.hypot(x - 32, y - 32)
        angle = math.degrees(math.atan2(y - 32, x - 32)) % 360
        return 14 <= d <= 22 and not (250 < angle < 320)

    return [
        (arc, white),
        (polygon([(34, 2), (50, 14), (33, 23)]), white),
    ]


def vibration(on):
    # A phone with shaking marks, struck through when off.
    white = hex_colour("#ffffff")
    dark = hex_colour("#2b3445")
    layers = [
        (rounded_rect(20, 8, 44, 56, 5), white),
        (rounded_rect(24, 14, 40, 46, 2), dark),
        (disc(32, 51, 2.2), dark),
    ]
    if on:
        for x in (10, 50):
            layers.append((rounded_rect(x, 20, x + 4, 44, 2), white))
        for x in (3, 57):
            layers.append((rounded_rect(x, 26, x + 4, 38, 2), white))
    else:
        layers.append((polygon([(8, 12), (13, 7), (56, 52), (51, 57)]), hex_colour("#e0483c")))
    return layers


def play():
    # A white triangle pointing right.
    return [(polygon([(18, 8), (54, 32), (18, 56)]), hex_colour("#ffffff"))]


ICONS = {
    "icon_coin": coin,
    "icon_capacity": capacity,
    "icon_speed": speed,
    "icon_strength": strength,
    "icon_settings": gear,
    "icon_restart": restart,
    "icon_vibration_on": lambda: vibration(True),
    "icon_vibration_off": lambda: vibration(False),
    "icon_play": play,
}


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, layers in ICONS.items():
        write_png(os.path.join(folder, name + ".png"), paint(layers()))
        print("wrote", name + ".png")


if __name__ == "__main__":
    main()
