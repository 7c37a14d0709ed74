#!/usr/bin/env python3
"""Draws the program's six pictures into resources/pictures/ as PNG files.

A tiny supersampling rasteriser (rectangles, ellipses, polygons, lines,
gradients) over an RGBA canvas, written with zlib + struct. The output is
committed, so building never needs Python. Standard library only.
"""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures")


class Canvas:
    def __init__(self, w, h, ss=3, background=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        r, g, b, a = [c / 255.0 for c in background]
        # premultiplied RGBA, supersampled
        self.px = [[r * a, g * a, b * a, a] for _ in range(self.W * self.H)]

    def _blend(self, i, color, cover=1.0):
        r, g, b, a = color
        a *= cover
        p = self.px[i]
        p[0] = r * a + p[0] * (1 - a)
        p[1] = g * a + p[1] * (1 - a)
        p[2] = b * a + p[2] * (1 - a)
        p[3] = a + p[3] * (1 - a)

    def shape(self, inside, bbox, color):
        """inside(x, y) in picture units; color = (r, g, b, a) 0-255 or a function of (x, y)."""
        x0, y0, x1, y1 = bbox
        X0 = max(0, int(math.floor(x0 * self.ss)))
        Y0 = max(0, int(math.floor(y0 * self.ss)))
        X1 = min(self.W, int(math.ceil(x1 * self.ss)))
        Y1 = min(self.H, int(math.ceil(y1 * self.ss)))
        for Y in range(Y0, Y1):
            y = (Y + 0.5) / self.ss
            for X in range(X0, X1):
                x = (X + 0.5) / self.ss
                if inside(x, y):
                    c = color(x, y) if callable(color) else color
                    self._blend(Y * self.W + X, [v / 255.0 for v in c])

    def rect(self, x, y, w, h, color):
        self.shape(lambda px, py: True, (x, y, x + w, y + h), color)

    def ellipse(self, cx, cy, rx, ry, color):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                   (cx - rx, cy - ry, cx + rx, cy + ry), color)

    def ring(self, cx, cy, r, width, color):
        self.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2,
                   (cx - r - width, cy - r - width, cx + r + width, cy + r + width), color)

    def polygon(self, pts, color):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            c = False
            n = len(pts)
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), color)

    def line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
        pad = width
        self.shape(inside, (min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad), color)

    def save(self, name):
        rows = []
        s2 = self.ss * self.ss
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(self.ss):
                    base = (y * self.ss + sy) * self.W + x * self.ss
                    for sx in range(self.ss):
                        p = self.px[base + sx]
                        for k in range(4):
                            acc[k] += p[k]
                a = acc[3] / s2
                if a > 0:
                    rgb = [min(255, int(round(acc[k] / s2 / a * 255))) for k in range(3)]
                else:
                    rgb = [0, 0, 0]
                row += bytes(rgb + [int(round(a * 255))])
            rows.append(bytes(row))
        raw = b"".join(rows)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def lerp(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def about_background():
    """400 x 300: a night-blue field under the light texts, paper under the dark
    credits at the bottom, coins at the top left and a ledger page at the top
    right, both clear of every text frame of the About window."""
    c = Canvas(400, 300, ss=1, background=(255, 255, 255, 255))

    def field(x, y):
        night_top, night_low = (22, 44, 84, 255), (14, 30, 58, 255)
        paper = (248, 245, 236, 255)
        if y < 212:
            return lerp(night_top, night_low, y / 212)
        if y < 228:
            return lerp(night_low, paper, (y - 212) / 16)
        return paper

    c.rect(0, 0, 400, 300, field)
    # a small ledger page, slightly turned, above the version number
    page = [(300, 12), (384, 6), (390, 66), (306, 72)]
    c.polygon([(x + 3, y + 4) for x, y in page], (0, 0, 0, 70))
    c.polygon(page, (255, 254, 248, 255))
    for k in range(1, 6):
        t = k / 6
        ax, ay = 300 + (306 - 300) * t, 12 + (72 - 12) * t
        bx, by = 384 + (390 - 384) * t, 6 + (66 - 6) * t
        c.line(ax + 3, ay, bx - 3, by, 1.0, (150, 180, 215, 255))
    c.line(316, 11, 322, 71, 1.2, (214, 110, 110, 255))
    # three coins above the author's lines
    for (cx, cy, r) in ((70, 62, 34), (124, 84, 26), (40, 100, 20)):
        c.ellipse(cx + 3, cy + 4, r, r, (0, 0, 0, 70))
        c.ellipse(cx, cy, r, r, (222, 178, 64, 255))
        c.ring(cx, cy, r * 0.78, 2.0, (176, 130, 30, 255))
        c.ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.25, r * 0.15, (255, 236, 170, 200))
    return c


def grip_bar():
    """812 x 10: a bevelled bar with a row of dimples; any width may be cut from it."""
    c = Canvas(812, 10, ss=2, background=(0, 0, 0, 0))
    c.rect(0, 0, 812, 10, lambda x, y: lerp((236, 236, 236, 255), (196, 196, 196, 255), y / 10))
    c.rect(0, 0, 812, 1, (250, 250, 250, 255))
    c.rect(0, 9, 812, 1, (160, 160, 160, 255))
    for k in range(812 // 6):
        x = 3 + 6 * k
        c.ellipse(x + 0.5, 5.5, 1.2, 1.2, (255, 255, 255, 230))
        c.ellipse(x, 5, 1.2, 1.2, (120, 120, 120, 255))
    return c


def arrow(pointing_left):
    """18 x 13 arrow for the search buttons."""
    c = Canvas(18, 13, ss=4)
    pts = [(1, 6.5), (8, 0.5), (8, 4), (17, 4), (17, 9), (8, 9), (8, 12.5)]
    if not pointing_left:
        pts = [(18 - x, y) for x, y in pts]
    c.polygon(pts, (70, 70, 80, 255))
    inner = [(3, 6.5), (7, 3), (7, 5), (16, 5), (16, 6.5)]
    if not pointing_left:
        inner = [(18 - x, y) for x, y in inner]
    c.polygon(inner, (150, 150, 165, 255))
    return c


class Scaled:
    """Draws on a canvas with every coordinate scaled and shifted."""

    def __init__(self, canvas, k, ox=0.0, oy=0.0):
        self.c, self.k, self.ox, self.oy = canvas, k, ox, oy

    def _x(self, x):
        return self.ox + x * self.k

    def _y(self, y):
        return self.oy + y * self.k

    def rect(self, x, y, w, h, color):
        self.c.rect(self._x(x), self._y(y), w * self.k, h * self.k, color)

    def ellipse(self, cx, cy, rx, ry, color):
        self.c.ellipse(self._x(cx), self._y(cy), rx * self.k, ry * self.k, color)

    def ring(self, cx, cy, r, width, color):
        self.c.ring(self._x(cx), self._y(cy), r * self.k, width * self.k, color)

    def polygon(self, pts, color):
        self.c.polygon([(self._x(x), self._y(y)) for x, y in pts], color)

    def line(self, x0, y0, x1, y1, width, color):
        self.c.line(self._x(x0), self._y(y0), self._x(x1), self._y(y1), width * self.k, color)


def piggy():
    """55 x 45: a pink piggy bank with a coin dropping in."""
    canvas = Canvas(55, 45, ss=4)
    draw_piggy(Scaled(canvas, 1.0))
    return canvas


def app_icon():
    """64 x 64: the piggy bank on a rounded tile, for the desktop."""
    canvas = Canvas(64, 64, ss=3)
    r = 10

    def tile(x, y):
        dx = max(r - x, 0, x - (64 - r))
        dy = max(r - y, 0, y - (64 - r))
        return dx * dx + dy * dy <= r * r
    canvas.shape(tile, (0, 0, 64, 64), lambda x, y: lerp((220, 236, 250, 255), (170, 200, 232, 255), y / 64))
    draw_piggy(Scaled(canvas, 1.05, 3, 6))
    return canvas


def draw_piggy(c):
    pink, dark = (242, 160, 180, 255), (200, 100, 125, 255)
    c.ellipse(29, 40.5, 18, 2.5, (0, 0, 0, 50))                       # shadow
    for lx in (16, 24, 33, 41):                                        # legs
        c.rect(lx - 2.5, 32, 5, 8, dark)
    c.ellipse(29, 26, 20, 13, pink)                                    # body
    c.polygon([(15, 16), (17, 7), (23, 14)], dark)                    # ear
    c.ellipse(11, 27, 5, 5.5, pink)                                    # snout base
    c.ellipse(7.5, 27, 3, 4, dark)                                     # snout
    c.ellipse(6.8, 25.8, 0.7, 0.9, (90, 40, 55, 255))
    c.ellipse(6.8, 28.2, 0.7, 0.9, (90, 40, 55, 255))
    c.ellipse(17, 22, 1.4, 1.6, (50, 30, 40, 255))                     # eye
    c.line(48, 24, 52, 21, 1.3, dark)                                  # tail
    c.line(52, 21, 51, 26, 1.3, dark)
    c.rect(26, 13.5, 9, 1.6, (120, 60, 80, 255))                       # slot
    c.ellipse(30.5, 6, 5, 5, (226, 182, 60, 255))                      # coin
    c.ring(30.5, 6, 3.6, 0.9, (170, 125, 30, 255))
    c.ellipse(36, 27, 6, 4, (250, 196, 210, 200))                      # highlight


def today_mark():
    """130 x 39: three list rows with the today mark drawn between two of them."""
    c = Canvas(130, 39, ss=3, background=(255, 255, 255, 255))
    c.rect(0, 0, 130, 39, (255, 255, 255, 255))
    c.rect(0, 13, 130, 13, (237, 243, 252, 255))
    for row in range(3):
        y = row * 13 + 6.5
        c.rect(4, y - 1.5, 30, 3, (150, 150, 150, 255))               # date
        c.rect(40, y - 1.5, 52 - row * 8, 3, (185, 185, 185, 255))    # description
        c.rect(104, y - 1.5, 22, 3, (150, 150, 150, 255))             # amount
    c.rect(0, 12.2, 130, 1.6, (220, 40, 40, 255))                      # today's mark
    c.polygon([(0, 9), (5, 13), (0, 17)], (220, 40, 40, 255))
    c.rect(0, 38, 130, 1, (200, 200, 200, 255))
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    about_background().save("ZQV-Info2.png")
    grip_bar().save("poignee.png")
    arrow(True).save("FlecheGauche.png")
    arrow(False).save("FlecheDroite.png")
    piggy().save("Piggy_small.png")
    today_mark().save("RepereDate.png")
    icon = app_icon()
    icon.save("quillfen.png")
    os.replace(os.path.join(OUT, "quillfen.png"), os.path.join(OUT, "..", "desktop", "quillfen.png"))


if __name__ == "__main__":
    main()
