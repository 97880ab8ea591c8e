#!/usr/bin/env python3
"""Draws the tool-bar pictures of the thermal program (32 x 32 pixels, PNG) into this folder.

The pictures are kept in the tree; run this only to change them on purpose.
"""
import math
import os
import struct
import zlib

N = 32
HERE = os.path.dirname(os.path.abspath(__file__))

BLACK = (0, 0, 0, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
WHITE = (255, 255, 255, 255)
RED = (220, 30, 30, 255)
ORANGE = (240, 140, 20, 255)
YELLOW = (250, 220, 40, 255)
GREEN = (30, 160, 60, 255)
BLUE = (30, 80, 220, 255)
CYAN = (40, 170, 230, 255)
BROWN = (150, 90, 40, 255)
NAVY = (20, 30, 120, 255)


class Canvas:
    def __init__(self):
        self.p = [[(0, 0, 0, 0)] * N for _ in range(N)]

    def dot(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.p[int(y)][int(x)] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c, w=1):
        for i in range(w):
            self.line(x0 + i, y0 + i, x1 - i, y0 + i, c)
            self.line(x0 + i, y1 - i, x1 - i, y1 - i, c)
            self.line(x0 + i, y0 + i, x0 + i, y1 - i, c)
            self.line(x1 - i, y0 + i, x1 - i, y1 - i, c)

    def line(self, x0, y0, x1, y1, c, w=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            for dx in range(w):
                for dy in range(w):
                    self.dot(round(x) + dx - w // 2, round(y) + dy - w // 2, c)

    def poly(self, pts, c, w=1):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], c, w)

    def disc(self, cx, cy, r, c):
        for y in range(N):
            for x in range(N):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, c, w=2):
        for y in range(N):
            for x in range(N):
                d = math.hypot(x - cx, y - cy)
                if r - w < d <= r:
                    self.dot(x, y, c)

    def triangle(self, a, b, c_, col):
        def side(p, q, r):
            return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
        for y in range(N):
            for x in range(N):
                pt = (x + 0.5, y + 0.5)
                d1, d2, d3 = side(pt, a, b), side(pt, b, c_), side(pt, c_, a)
                neg = d1 < 0 or d2 < 0 or d3 < 0
                pos = d1 > 0 or d2 > 0 or d3 > 0
                if not (neg and pos):
                    self.dot(x, y, col)

    def text(self, s, x, y, c, scale=2):
        for ch in s:
            rows = FONT[ch]
            for j, row in enumerate(rows):
                for i, bit in enumerate(row):
                    if bit == '#':
                        self.rect(x + i * scale, y + j * scale, x + i * scale + scale - 1, y + j * scale + scale - 1, c)
            x += (len(rows[0]) + 1) * scale

    def save(self, name):
        raw = b''.join(b'\0' + b''.join(struct.pack('4B', *px) for px in row) for row in self.p)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', N, N, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(os.path.join(HERE, name + '.png'), 'wb') as f:
            f.write(png)


FONT = {
    'U': ["#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    'f': [".##", "#..", "###", "#..", "#..", "#..", "#.."],
    'R': ["###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"],
    's': ["...", "...", ".##", "#..", ".#.", "..#", "##."],
    'i': ["#", ".", "#", "#", "#", "#", "#"],
    'A': [".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    'P': ["###.", "#..#", "#..#", "###.", "#...", "#...", "#..."],
    'Y': ["#.#.#", "#.#.#", "#.#.#", ".###.", "..#..", "..#..", "..#.."],  # the Greek psi
    '9': [".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."],
    '0': [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
}


def grid(c, step=8, col=GREY):
    for k in range(2, 31, step):
        c.line(k, 2, k, 29, col)
        c.line(2, k, 29, k, col)


def magnifier(c):
    c.ring(13, 13, 10, BLACK, 3)
    c.disc(13, 13, 7, (230, 240, 255, 255))
    c.line(20, 20, 29, 29, BROWN, 4)


def arrow(c, x0, y0, x1, y1, col, w=2):
    c.line(x0, y0, x1, y1, col, w)
    ang = math.atan2(y1 - y0, x1 - x0)
    for s in (2.5, -2.5):
        c.line(x1, y1, x1 - 6 * math.cos(ang + s / 5 * math.pi / 2.5 * 1.2), y1 - 6 * math.sin(ang + s / 5 * math.pi / 2.5 * 1.2), col, w)


def curve_axes(c, col, falling):
    c.line(4, 3, 4, 28, BLACK, 2)
    c.line(4, 28, 29, 28, BLACK, 2)
    pts = []
    for x in range(6, 29):
        t = (x - 6) / 22
        y = 6 + 18 * (t ** 0.6 if falling else 1 - (1 - t) ** 2)
        pts.append((x, y))
    c.poly(pts, col, 2)


def icons():
    d = {}

    c = Canvas()  # the clipboard
    c.rect(7, 5, 25, 29, BROWN)
    c.rect(9, 8, 23, 27, WHITE)
    c.rect(12, 3, 20, 7, GREY)
    for y in (12, 16, 20, 24):
        c.line(11, y, 21, y, GREY)
    d['clipboard'] = c

    c = Canvas()  # range of the isotherms: lines beside a colour scale
    for i, col in enumerate((RED, ORANGE, YELLOW, CYAN, BLUE)):
        c.rect(23, 3 + i * 5, 29, 7 + i * 5, col)
    for k, col in ((6, RED), (12, ORANGE), (18, CYAN)):
        c.poly([(2, k), (8, k + 4), (14, k + 2), (20, k + 6)], col, 2)
    d['isotherm_range'] = c

    for name, label, auto in (('uf', 'Uf', False), ('psi', 'Y', False), ('uf_auto', 'Uf', True), ('psi_auto', 'Y', True)):
        c = Canvas()
        c.rect(2, 2, 29, 29, (255, 250, 230, 255))
        c.frame(2, 2, 29, 29, NAVY)
        c.text(label, 6 if label == 'Uf' else 8, 6, NAVY, 2 if label == 'Uf' else 3)
        if auto:
            c.text('A', 20, 17, RED, 1)
            c.frame(18, 15, 28, 26, RED)
        else:
            c.line(4, 25, 27, 25, RED, 2)
        d[name] = c

    c = Canvas()
    c.text('U', 10, 8, NAVY, 2)
    c.line(3, 26, 28, 26, RED, 2)
    c.line(3, 5, 3, 26, BLACK, 2)
    d['u_value'] = c

    c = Canvas()
    curve_axes(c, RED, True)
    d['temperature_profile'] = c
    c = Canvas()
    curve_axes(c, BLUE, False)
    d['pressure_profile'] = c

    c = Canvas()  # a thermometer
    c.rect(13, 3, 18, 22, WHITE)
    c.frame(12, 2, 19, 23, BLACK)
    c.rect(14, 12, 17, 24, RED)
    c.disc(15.5, 25, 5, RED)
    for y in (6, 10, 14, 18):
        c.line(20, y, 23, y, BLACK)
    d['surface_minmax'] = c

    c = Canvas()
    c.text('f', 3, 6, NAVY, 3)
    c.text('Rsi', 14, 16, RED, 1)
    d['frsi'] = c

    c = Canvas()  # a quarter turn
    pts = [(16 + 11 * math.cos(a / 20 * math.pi * 1.5), 16 - 11 * math.sin(a / 20 * math.pi * 1.5)) for a in range(21)]
    c.poly(pts, BLUE, 3)
    c.triangle((16, 0), (16, 10), (24, 5), BLUE)
    c.text('9', 9, 11, BLACK, 1)
    c.text('0', 15, 11, BLACK, 1)
    d['rotate_90'] = c

    c = Canvas()  # mirrored left and right
    c.line(16, 2, 16, 29, GREY)
    c.triangle((3, 16), (13, 6), (13, 26), BLUE)
    c.triangle((29, 16), (19, 6), (19, 26), CYAN)
    d['mirror_vertical'] = c
    c = Canvas()  # mirrored top and bottom
    c.line(2, 16, 29, 16, GREY)
    c.triangle((16, 3), (6, 13), (26, 13), BLUE)
    c.triangle((16, 29), (6, 19), (26, 19), CYAN)
    d['mirror_horizontal'] = c

    c = Canvas()  # one material becomes another
    c.rect(2, 4, 12, 14, ORANGE)
    c.frame(2, 4, 12, 14, BLACK)
    c.rect(19, 17, 29, 27, GREEN)
    c.frame(19, 17, 29, 27, BLACK)
    arrow(c, 8, 18, 16, 24, BLACK)
    d['assign_material'] = c

    c = Canvas()
    c.frame(4, 4, 27, 27, BLACK, 3)
    d['outline'] = c

    c = Canvas()
    c.line(3, 27, 28, 4, BLUE, 2)
    c.line(3, 10, 28, 10, BLUE, 2)
    c.line(12, 3, 12, 28, BLUE, 2)
    d['cad_lines'] = c

    c = Canvas()  # a label with its leader line
    c.rect(2, 3, 20, 19, WHITE)
    c.frame(2, 3, 20, 19, BLACK)
    c.text('A', 7, 4, BLACK, 2)
    c.line(20, 19, 28, 28, RED, 2)
    c.disc(28, 28, 2, RED)
    d['labels'] = c

    # ---- tools bar ----
    c = Canvas()  # materials: cells of several colours
    for (x, y, col) in ((2, 2, ORANGE), (16, 2, GREEN), (2, 16, LIGHT), (16, 16, BROWN)):
        c.rect(x, y, x + 13, y + 13, col)
    grid(c, 14, BLACK)
    d['material_fields'] = c

    c = Canvas()  # temperatures: warm to cold
    for x in range(2, 30):
        t = (x - 2) / 27
        c.line(x, 2, x, 29, (int(230 * (1 - t) + 30 * t), int(60 + 80 * math.sin(t * math.pi)), int(40 * (1 - t) + 230 * t), 255))
    d['temperature_fields'] = c

    for name, ground, col in (('heat_flow_fields', (255, 245, 200, 255), ORANGE),
                              ('vapour_flow_fields', (225, 240, 255, 255), BLUE)):
        c = Canvas()  # heat flow, vapour flow
        c.rect(2, 2, 29, 29, ground)
        for y in (8, 16, 24):
            arrow(c, 4, y, 27, y, col)
        d[name] = c

    c = Canvas()  # isotherms
    for k, col in ((5, RED), (12, ORANGE), (19, YELLOW), (26, BLUE)):
        c.poly([(2, k), (10, k + 3), (18, k - 2), (29, k + 2)], col, 2)
    d['isotherms'] = c

    c = Canvas()  # relative humidity: a drop
    c.triangle((16, 2), (8, 18), (24, 18), CYAN)
    c.disc(16, 20, 8, CYAN)
    c.disc(13, 20, 2, WHITE)
    d['humidity_fields'] = c

    c = Canvas()  # condensate: drops on a wall
    c.rect(2, 2, 9, 29, LIGHT)
    c.frame(2, 2, 9, 29, BLACK)
    for y in (7, 16, 25):
        c.disc(14, y, 3, BLUE)
    d['condensate'] = c

    c = Canvas()  # isobars
    for k in (5, 12, 19, 26):
        c.poly([(2, k), (10, k - 3), (18, k + 2), (29, k - 2)], BLUE, 2)
    d['isobars'] = c

    c = Canvas()  # no fields: the empty grid
    c.rect(2, 2, 29, 29, WHITE)
    grid(c, 9, GREY)
    c.frame(2, 2, 29, 29, BLACK)
    d['no_fields'] = c

    c = Canvas()  # the picture behind the drawing
    c.rect(2, 4, 29, 27, (200, 230, 255, 255))
    c.frame(2, 4, 29, 27, BLACK)
    c.triangle((4, 26), (13, 11), (22, 26), GREEN)
    c.triangle((14, 26), (21, 15), (28, 26), (20, 120, 50, 255))
    c.disc(23, 9, 3, YELLOW)
    d['background_picture'] = c

    c = Canvas()  # the material database: a cylinder
    c.rect(6, 8, 25, 25, (180, 140, 90, 255))
    for y in (8, 14, 20, 25):
        for x in range(6, 26):
            c.dot(x, y + round(2 * math.sin((x - 6) / 19 * math.pi)), BROWN)
    c.disc(15.5, 7, 3, (210, 170, 120, 255))
    c.line(6, 8, 6, 25, BROWN)
    c.line(25, 8, 25, 25, BROWN)
    d['material_database'] = c

    c = Canvas()  # fill the selected cells
    c.rect(2, 2, 29, 29, WHITE)
    c.rect(11, 11, 20, 20, ORANGE)
    grid(c, 9, GREY)
    c.frame(10, 10, 21, 21, RED, 2)
    d['fill_cells'] = c

    c = Canvas()  # fill an area of equal material: a bucket pouring
    c.triangle((4, 12), (16, 2), (26, 14), GREY)
    c.triangle((4, 12), (26, 14), (15, 24), (90, 90, 90, 255))
    c.disc(27, 22, 3, ORANGE)
    c.rect(2, 27, 29, 29, ORANGE)
    d['fill_area'] = c

    c = Canvas()  # fill an area bounded by CAD lines
    c.triangle((3, 27), (16, 4), (29, 27), (255, 210, 150, 255))
    c.poly([(3, 27), (16, 4), (29, 27), (3, 27)], BLUE, 2)
    d['fill_cad_area'] = c

    for name, plus in (('zoom_in', True), ('zoom_out', False)):
        c = Canvas()
        magnifier(c)
        c.line(8, 13, 18, 13, BLACK, 2)
        if plus:
            c.line(13, 8, 13, 18, BLACK, 2)
        d[name] = c

    c = Canvas()  # the whole project in view
    c.frame(8, 8, 23, 23, BLACK)
    for (x0, y0, x1, y1) in ((10, 10, 3, 3), (21, 10, 28, 3), (10, 21, 3, 28), (21, 21, 28, 28)):
        c.line(x0, y0, x1, y1, BLUE, 2)
        c.line(x1, y1, x1 + (4 if x1 < x0 else -4), y1, BLUE, 2)
        c.line(x1, y1, x1, y1 + (4 if y1 < y0 else -4), BLUE, 2)
    d['whole_project'] = c

    c = Canvas()  # move the view: a cross of arrows
    arrow(c, 16, 16, 16, 2, BLACK)
    arrow(c, 16, 16, 16, 29, BLACK)
    arrow(c, 16, 16, 2, 16, BLACK)
    arrow(c, 16, 16, 29, 16, BLACK)
    d['move_view'] = c

    return d


if __name__ == '__main__':
    for name, canvas in icons().items():
        canvas.save(name)
