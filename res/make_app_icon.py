#!/usr/bin/env python3
"""Draws the application icon of VELK as PNG files icons/velk-N.png and as
the scalable icons/velk.svg.

A triangle mesh on a rounded tile, its elements coloured like a result
(blue to red across the plate), the mesh lines white. Run it from this
folder after changing the drawing; the PNG files are kept in the repository
so that building needs no Python.
"""
import struct
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SAMPLES = 4  # per pixel and axis, for smooth edges


def scale_colour(t):
    """The colour scale of the results view, t from 0 (blue) to 1 (red)."""
    x = max(0.0, min(1.0, t)) * 1020
    if x <= 255:
        return (0, x, 255)
    if x <= 510:
        return (0, 255, 510 - x)
    if x <= 765:
        return (x - 510, 255, 0)
    return (255, 1020 - x, 0)


def inside_rounded(x, y, r):
    """(x, y) in the unit square with corners rounded by r."""
    if not (0 <= x <= 1 and 0 <= y <= 1):
        return False
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def sample(x, y, cells, line):
    """RGBA of the icon at (x, y) in the unit square."""
    if not inside_rounded(x, y, 0.18):
        return (0, 0, 0, 0)
    margin = 0.14
    u = (x - margin) / (1 - 2 * margin)
    v = (y - margin) / (1 - 2 * margin)
    if not (0 <= u <= 1 and 0 <= v <= 1):
        return (38, 50, 72, 255)
    gu, gv = u * cells, v * cells
    i, j = min(int(gu), cells - 1), min(int(gv), cells - 1)
    fu, fv = gu - i, gv - j
    # Each cell is split along its rising diagonal into two triangles.
    upper = fv > fu
    cu = (i + (1 / 3 if upper else 2 / 3)) / cells
    cv = (j + (2 / 3 if upper else 1 / 3)) / cells
    near_line = min(fu, 1 - fu, fv, 1 - fv, abs(fu - fv) / 1.4142) * 1 / cells < line
    if near_line:
        return (255, 255, 255, 255)
    # A result that grows from the lower left corner to the upper right.
    r, g, b = scale_colour((cu + (1 - cv)) / 2)
    return (r, g, b, 255)


def draw(size):
    cells = 2 if size <= 24 else 3 if size <= 48 else 4
    line = 0.6 / size if size <= 32 else 0.9 / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = sample((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size,
                                        cells, line)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(round(acc[k] / acc[3]) for k in range(3)) + bytes([round(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, size, b''.join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
            chunk(b'IEND', b''))


def svg(cells=4):
    """The same drawing as vectors on a 256-unit canvas."""
    size, margin = 256, 0.14
    inner = size * (1 - 2 * margin)
    step = inner / cells
    x0 = size * margin

    def point(u, v):  # v grows downwards, as in the pixels
        return f'{x0 + u * step:.2f},{x0 + v * step:.2f}'

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
             '<title>VELK</title>',
             f'<rect width="{size}" height="{size}" rx="{0.18 * size:.2f}" fill="rgb(38,50,72)"/>']
    for i in range(cells):
        for j in range(cells):
            for upper in (True, False):
                cu = (i + (1 / 3 if upper else 2 / 3)) / cells
                cv = (j + (2 / 3 if upper else 1 / 3)) / cells
                r, g, b = (round(c) for c in scale_colour((cu + (1 - cv)) / 2))
                corners = ((i, j), (i + 1, j + 1), (i, j + 1)) if upper else ((i, j), (i + 1, j), (i + 1, j + 1))
                pts = ' '.join(point(u, v) for u, v in corners)
                parts.append(f'<polygon points="{pts}" fill="rgb({r},{g},{b})"/>')
    lines = []
    for k in range(cells + 1):
        lines.append(f'M{point(k, 0)}L{point(k, cells)}')
        lines.append(f'M{point(0, k)}L{point(cells, k)}')
    for k in range(-cells + 1, cells):
        a, b = max(0, -k), min(cells, cells - k)
        lines.append(f'M{point(a, a + k)}L{point(b, b + k)}')
    parts.append(f'<path d="{"".join(lines)}" stroke="white" stroke-width="{0.9 * size / 256 * 2:.2f}" fill="none"/>')
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


if __name__ == '__main__':
    for s in SIZES:
        with open(f'icons/velk-{s}.png', 'wb') as f:
            f.write(draw(s))
    with open('icons/velk.svg', 'w') as f:
        f.write(svg())
