#!/usr/bin/env python3
"""Draws the game's icon sprites into assets/sprites/ as RGBA PNG files.

Every icon is a stack of shapes given as signed distance functions, so edges are
anti-aliased from the distance alone and the set can be redrawn at any size.
Run: python3 tools/make_icons.py [--size 96] [--out assets/sprites]
"""

import argparse
import math
import os
import struct
import zlib

# Palette shared by every icon, so the set reads as one family.
OUTLINE = (0x3a, 0x2a, 0x22)
GOLD = (0xf6, 0xc2, 0x3a)
GOLD_DARK = (0xd0, 0x8c, 0x1c)
GOLD_LIGHT = (0xff, 0xe6, 0x8a)
GEM = (0x3f, 0xc8, 0xf0)
GEM_DARK = (0x1f, 0x8c, 0xd0)
GEM_LIGHT = (0xb8, 0xf0, 0xff)
GREEN = (0x5c, 0xc0, 0x5a)
GREEN_DARK = (0x2f, 0x8a, 0x3c)
PINK = (0xf2, 0x6d, 0x9a)
PINK_DARK = (0xc2, 0x45, 0x72)
SKY = (0x8f, 0xd3, 0xff)
SKIN = (0xff, 0xd2, 0xa8)
SKIN_DARK = (0xe0, 0xa8, 0x7c)
GREY = (0x9a, 0xa4, 0xb0)
GREY_DARK = (0x5e, 0x68, 0x74)
NAVY = (0x34, 0x4a, 0x7a)
WHITE = (0xff, 0xff, 0xff)
RED = (0xe7, 0x4c, 0x3c)
PURPLE = (0xa8, 0x6c, 0xd8)
PURPLE_DARK = (0x6c, 0x34, 0x9c)
SHADE = (0xd6, 0xdc, 0xe4)

LINE = 0.035  # outline width, in icon units (the icon is 1 across)


# Signed distances in icon units, negative inside; y grows downwards.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        sign = 1.0
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            c1, c2, c3 = y >= ay, y < by, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
        return sign * best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def ring(shape, width):
    return lambda x, y: abs(shape(x, y)) - width


def rotated(shape, degrees, cx=0.5, cy=0.5):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    def d(x, y):
        dx, dy = x - cx, y - cy
        return shape(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)
    return d


def star_points(cx, cy, outer, inner, tips=5):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / tips
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def outlined(shape, fill, line=LINE):
    """An outline around the shape, then the shape on top."""
    return [(grow(shape, line), OUTLINE), (shape, fill)]


# Icons: name -> list of (shape, colour) drawn bottom to top.
def coin():
    body = circle(0.5, 0.5, 0.40)
    return outlined(body, GOLD_DARK) + [
        (circle(0.5, 0.47, 0.33), GOLD),
        (ring(circle(0.5, 0.47, 0.25), 0.025), GOLD_DARK),
        (rounded_box(0.5, 0.47, 0.045, 0.14, 0.04), GOLD_DARK),
        (segment(0.33, 0.30, 0.40, 0.24, 0.03), GOLD_LIGHT),
    ]


def cash():
    note = rounded_box(0.5, 0.5, 0.42, 0.26, 0.06)
    return outlined(note, GREEN_DARK) + [
        (rounded_box(0.5, 0.48, 0.36, 0.20, 0.04), GREEN),
        (circle(0.5, 0.48, 0.12), GREEN_DARK),
        (circle(0.5, 0.48, 0.08), GREEN),
        (circle(0.22, 0.48, 0.035), GREEN_DARK),
        (circle(0.78, 0.48, 0.035), GREEN_DARK),
    ]


def diamond():
    gem = polygon([(0.24, 0.36), (0.36, 0.2), (0.64, 0.2), (0.76, 0.36), (0.5, 0.82)])
    return outlined(gem, GEM) + [
        (polygon([(0.24, 0.36), (0.76, 0.36), (0.64, 0.2), (0.36, 0.2)]), GEM_LIGHT),
        (polygon([(0.5, 0.36), (0.76, 0.36), (0.5, 0.82)]), GEM_DARK),
        (polygon([(0.36, 0.36), (0.64, 0.36), (0.5, 0.82)]), GEM),
        (segment(0.40, 0.26, 0.46, 0.26, 0.02), WHITE),
    ]


def star():
    body = polygon(star_points(0.5, 0.54, 0.42, 0.19))
    return outlined(body, GOLD_DARK) + [
        (polygon(star_points(0.5, 0.53, 0.34, 0.155)), GOLD),
        (segment(0.42, 0.40, 0.47, 0.32, 0.025), GOLD_LIGHT),
    ]


def room():
    walls = rounded_box(0.5, 0.64, 0.38, 0.22, 0.03)
    roof = polygon([(0.12, 0.46), (0.12, 0.30), (0.37, 0.42), (0.37, 0.30), (0.62, 0.42), (0.62, 0.30),
                    (0.88, 0.42), (0.88, 0.46)])
    chimney = rounded_box(0.76, 0.24, 0.05, 0.14, 0.01)
    building = union(walls, roof, chimney)
    return outlined(building, PINK) + [
        (rounded_box(0.76, 0.24, 0.03, 0.12, 0.01), PINK_DARK),
        (rounded_box(0.30, 0.62, 0.08, 0.07, 0.02), SKY),
        (rounded_box(0.70, 0.62, 0.08, 0.07, 0.02), SKY),
        (rounded_box(0.5, 0.76, 0.07, 0.10, 0.02), PINK_DARK),
    ]


def manager():
    shoulders = rounded_box(0.5, 0.84, 0.32, 0.20, 0.16)
    head = circle(0.5, 0.38, 0.18)
    person = union(intersect(shoulders, lambda x, y: y - 0.9), head)
    return outlined(person, NAVY) + [
        (polygon([(0.40, 0.62), (0.60, 0.62), (0.5, 0.74)]), WHITE),
        (polygon([(0.47, 0.64), (0.53, 0.64), (0.55, 0.82), (0.5, 0.88), (0.45, 0.82)]), PINK),
        (head, SKIN),
        (intersect(circle(0.5, 0.36, 0.185), lambda x, y: y - 0.30), OUTLINE),
        (circle(0.44, 0.40, 0.02), OUTLINE),
        (circle(0.56, 0.40, 0.02), OUTLINE),
    ]


def button_rounded():
    # White so the canvas tints it; a lower band gives the press depth.
    face = rounded_box(0.5, 0.5, 0.46, 0.42, 0.16)
    return [(face, SHADE), (rounded_box(0.5, 0.46, 0.46, 0.38, 0.16), WHITE)]


def button_rounded_off():
    # The same button greyed, for a purchase the player cannot pay for yet.
    face = rounded_box(0.5, 0.5, 0.46, 0.42, 0.16)
    return [(face, SHADE), (rounded_box(0.5, 0.46, 0.46, 0.38, 0.16), GREY)]


def button_circle():
    return [(circle(0.5, 0.5, 0.46), SHADE), (circle(0.5, 0.47, 0.43), WHITE)]


def lock():
    shackle = intersect(ring(circle(0.5, 0.40, 0.17), 0.055), lambda x, y: y - 0.5)
    legs = union(rounded_box(0.33, 0.47, 0.055, 0.08, 0.0), rounded_box(0.67, 0.47, 0.055, 0.08, 0.0))
    body = rounded_box(0.5, 0.66, 0.30, 0.22, 0.06)
    return outlined(union(shackle, legs), GREY) + outlined(body, GOLD) + [
        (rounded_box(0.5, 0.60, 0.26, 0.12, 0.04), GOLD_LIGHT),
        (union(circle(0.5, 0.63, 0.055), polygon([(0.47, 0.64), (0.53, 0.64), (0.55, 0.77), (0.45, 0.77)])),
         OUTLINE),
    ]


def arrow(degrees):
    # Points right before turning.
    shape = polygon([(0.14, 0.40), (0.52, 0.40), (0.52, 0.22), (0.88, 0.5), (0.52, 0.78), (0.52, 0.60),
                     (0.14, 0.60)])
    return [(rotated(grow(shape, LINE), degrees), OUTLINE), (rotated(shape, degrees), WHITE)]


def hand():
    finger = segment(0.42, 0.14, 0.42, 0.52, 0.075)
    palm = rounded_box(0.52, 0.66, 0.21, 0.20, 0.10)
    thumb = segment(0.30, 0.62, 0.20, 0.50, 0.065)
    knuckles = union(circle(0.57, 0.50, 0.07), circle(0.68, 0.53, 0.065))
    shape = union(finger, palm, thumb, knuckles)
    return outlined(shape, SKIN) + [
        (segment(0.56, 0.50, 0.56, 0.58, 0.012), SKIN_DARK),
        (segment(0.67, 0.53, 0.67, 0.60, 0.012), SKIN_DARK),
        (rounded_box(0.42, 0.19, 0.045, 0.04, 0.03), WHITE),
        (rounded_box(0.54, 0.92, 0.17, 0.05, 0.02), NAVY),
    ]


def no_ads():
    # A video screen with a play sign, crossed out.
    screen = rounded_box(0.5, 0.5, 0.36, 0.26, 0.06)
    slash = union(ring(circle(0.5, 0.5, 0.40), 0.05), rotated(rounded_box(0.5, 0.5, 0.40, 0.045, 0.02), 45))
    return outlined(screen, NAVY) + [
        (rounded_box(0.5, 0.5, 0.30, 0.20, 0.04), SKY),
        (polygon([(0.44, 0.38), (0.44, 0.62), (0.62, 0.5)]), WHITE),
    ] + outlined(slash, RED)


def double_income():
    # Two coins, the front one marked with an upward arrow.
    back = circle(0.38, 0.42, 0.26)
    front = circle(0.60, 0.58, 0.28)
    arrow = union(polygon([(0.60, 0.40), (0.72, 0.56), (0.48, 0.56)]), rounded_box(0.60, 0.64, 0.045, 0.12, 0.02))
    return outlined(back, GOLD_DARK) + [(circle(0.38, 0.42, 0.20), GOLD)] + outlined(front, GOLD_DARK) + [
        (circle(0.60, 0.58, 0.22), GOLD), (arrow, GREEN_DARK)]


def tier_card(face, edge):
    # A manager card of one tier: the card in the tier's colour with a star on it.
    card = rounded_box(0.5, 0.5, 0.30, 0.40, 0.06)
    return outlined(card, edge) + [
        (rounded_box(0.5, 0.5, 0.24, 0.34, 0.04), face),
        (polygon(star_points(0.5, 0.5, 0.18, 0.08)), WHITE),
    ]


ICONS = {
    "coin": coin,
    "cash": cash,
    "diamond": diamond,
    "star": star,
    "room": room,
    "manager": manager,
    "button_rounded": button_rounded,
    "button_rounded_off": button_rounded_off,
    "button_circle": button_circle,
    "lock": lock,
    "arrow_right": lambda: arrow(0),
    "arrow_up": lambda: arrow(-90),
    "arrow_left": lambda: arrow(180),
    "arrow_down": lambda: arrow(90),
    "hand_pointer": hand,
    "no_ads": no_ads,
    "double_income": double_income,
    "tier_common": lambda: tier_card(GREY, GREY_DARK),
    "tier_rare": lambda: tier_card(GEM, GEM_DARK),
    "tier_epic": lambda: tier_card(PURPLE, PURPLE_DARK),
    "tier_legandary": lambda: tier_card(GOLD, GOLD_DARK),
}


def render(layers, size):
    pixels = bytearray(size * size * 4)
    for py in range(size):
        y = (py + 0.5) / size
        for px in range(size):
            x = (px + 0.5) / size
            r = g = b = a = 0.0
            for shape, colour in layers:
                # Coverage from the distance in pixels: a one-pixel ramp across the edge.
                cover = 0.5 - shape(x, y) * size
                if cover <= 0:
                    continue
                cover = min(cover, 1.0)
                out_a = cover + a * (1 - cover)
                r = (colour[0] * cover + r * a * (1 - cover)) / out_a
                g = (colour[1] * cover + g * a * (1 - cover)) / out_a
                b = (colour[2] * cover + b * a * (1 - cover)) / out_a
                a = out_a
            i = (py * size + px) * 4
            pixels[i:i + 4] = bytes((round(r), round(g), round(b), round(a * 255)))
    return pixels


def write_png(path, size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    stride = size * 4
    raw = b"".join(b"\x00" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=96, help="width and height in pixels")
    parser.add_argument("--out", default=os.path.join(root, "assets", "sprites"))
    parser.add_argument("names", nargs="*", help="icons to draw (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in args.names or ICONS:
        if name not in ICONS:
            parser.error("no icon named " + name)
        write_png(os.path.join(args.out, name + ".png"), args.size, render(ICONS[name](), args.size))
        print(os.path.join(args.out, name + ".png"))


if __name__ == "__main__":
    main()
