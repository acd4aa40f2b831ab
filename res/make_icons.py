#!/usr/bin/env python3
"""Draws the tool-bar icons of VELK (16 x 15 pixels) as XPM files in icons/.

Run it from this folder after changing a drawing; the XPM files are kept in
the repository so that building needs no Python.
"""
import math
import os

W, H = 16, 15
PALETTE = {
    '.': 'None', 'k': '#000000', 'w': '#FFFFFF', 'g': '#808080', 'y': '#FFFF00',
    'c': '#00FFFF', 'r': '#FF0000', 'b': '#0000FF', 'o': '#C08000', 'p': '#FF7D7D',
    'l': '#C0C0C0', 'd': '#404040',
}


class Canvas:
    def __init__(self):
        self.px = [['.'] * W for _ in range(H)]

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill:
                    self.dot(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def xpm(self, name):
        used = sorted({ch for row in self.px for ch in row})
        lines = ['/* XPM */', f'static const char *{name}[] = {{', f'"{W} {H} {len(used)} 1",']
        lines += [f'"{ch} c {PALETTE[ch]}",' for ch in used]
        lines += [f'"{"".join(row)}",' for row in self.px]
        lines[-1] = lines[-1].rstrip(',')
        lines.append('};')
        return '\n'.join(lines) + '\n'


def new():
    c = Canvas()
    c.rect(3, 1, 12, 13, 'k', 'w')
    c.line(9, 1, 12, 4, 'k')
    c.line(9, 1, 9, 4, 'k')
    c.line(9, 4, 12, 4, 'k')
    return c


def open_():
    c = Canvas()
    c.rect(1, 4, 13, 12, 'k', 'o')
    c.rect(1, 2, 6, 4, 'k', 'o')
    c.line(4, 7, 15, 7, 'k')
    c.line(4, 7, 1, 12, 'k')
    return c


def save():
    c = Canvas()
    c.rect(1, 1, 14, 13, 'k', 'b')
    c.rect(4, 1, 11, 6, 'k', 'w')
    c.rect(4, 9, 11, 13, 'k', 'l')
    return c


def copy():
    c = Canvas()
    c.rect(1, 3, 14, 12, 'k', 'g')
    c.rect(4, 1, 7, 3, 'k', 'g')
    for y in range(5, 11):
        for x in range(5, 11):
            if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 7:
                c.dot(x, y, 'c')
    return c


def fit():
    c = Canvas()
    c.rect(4, 4, 11, 10, 'g', 'l')
    for (x0, y0, dx, dy) in ((0, 0, 1, 1), (15, 0, -1, 1), (0, 14, 1, -1), (15, 14, -1, -1)):
        c.line(x0, y0, x0 + 3 * dx, y0 + 3 * dy, 'k')
        c.line(x0, y0, x0 + 2 * dx, y0, 'k')
        c.line(x0, y0, x0, y0 + 2 * dy, 'k')
    return c


def nodes():
    c = Canvas()
    for (x, y) in ((2, 2), (8, 3), (13, 2), (3, 8), (9, 9), (13, 12), (4, 12)):
        c.rect(x - 1, y - 1, x + 1, y + 1, 'y', 'y')
        c.dot(x, y, 'd')
    return c


def elements():
    c = Canvas()
    pts = [(1, 13), (14, 13), (8, 1)]
    for y in range(H):
        for x in range(W):
            def side(a, b):
                return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])
            s = [side(pts[i], pts[(i + 1) % 3]) for i in range(3)]
            if all(v <= 0 for v in s) or all(v >= 0 for v in s):
                c.dot(x, y, 'g')
    for i in range(3):
        c.line(*pts[i], *pts[(i + 1) % 3], 'w')
    c.line(8, 1, 8, 13, 'w')
    return c


def lines():
    c = Canvas()
    outline = [(1, 12), (5, 2), (12, 1), (14, 8), (9, 13), (1, 12)]
    for a, b in zip(outline, outline[1:]):
        c.line(*a, *b, 'c')
    return c


def conditions():
    c = Canvas()
    c.line(1, 13, 14, 13, 'p')
    c.line(1, 12, 14, 12, 'p')
    for x in (3, 8, 13):
        c.line(x, 1, x, 10, 'r')
        c.line(x - 2, 8, x, 10, 'r')
        c.line(x + 2, 8, x, 10, 'r')
    return c


def settings():
    c = Canvas()
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.line(7 + round(3 * math.cos(r)), 7 + round(3 * math.sin(r)),
               7 + round(6 * math.cos(r)), 7 + round(6 * math.sin(r)), 'd')
    for y in range(H):
        for x in range(W):
            d = (x - 7) ** 2 + (y - 7) ** 2
            if 4 <= d <= 16:
                c.dot(x, y, 'g')
    return c


def about():
    c = Canvas()
    for y in range(H):
        for x in range(W):
            if (x - 7.5) ** 2 + (y - 7) ** 2 <= 49:
                c.dot(x, y, 'b')
    for (x, y) in ((6, 3), (7, 3), (8, 3), (9, 3), (10, 4), (10, 5), (9, 6), (8, 7), (8, 8), (8, 11), (7, 11)):
        c.dot(x, y, 'w')
    c.dot(5, 4, 'w')
    return c


ICONS = {'new': new, 'open': open_, 'save': save, 'copy': copy, 'fit': fit, 'nodes': nodes,
         'elements': elements, 'lines': lines, 'conditions': conditions, 'settings': settings,
         'about': about}

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(os.path.join(here, 'icons'), exist_ok=True)
    for name, draw in ICONS.items():
        with open(os.path.join(here, 'icons', name + '.xpm'), 'w') as f:
            f.write(draw().xpm(name + '_xpm'))
