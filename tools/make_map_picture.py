#!/usr/bin/env python3
"""Draws the map window's two built-in pictures (standard library only, deterministic).

    python3 tools/make_map_picture.py    # writes resources/map/country.png and frame.png

country.png (514 x 287): 33 grey regions with black borders on a dark ground. Each region
grows from the centre of its number label (the labels' window positions mapped through the
picture's stretch), with gently warped borders, inside a coastline that keeps clear of the
turns label (top left) and of the capture controls (bottom right).
frame.png (750 x 581, with alpha): a bronze frame whose inside is transparent.
The build uses the committed pictures; run this only to change them.

    python3 tools/make_map_picture.py --adjacency    # prints which regions border which

The borders as the picture draws them, one line per region: "region: neighbours". Regions
that only touch at a corner are not neighbours. A story's map.txt names these neighbours after
each region's number and combination (stories/demo/map.txt does).
"""

import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "resources", "map")

# The window places the map picture at (34, 26), stretched to 671 x 401.
PIC_W, PIC_H = 514, 287
IMG_X, IMG_Y, IMG_W, IMG_H = 34, 26, 671, 401
SS = 2  # supersampling per axis

# Region number -> top-left of its label in the window; labels are 28 x 31.
LABELS = {
    1: (128, 160), 2: (128, 208), 3: (176, 200), 4: (193, 120), 5: (72, 296),
    6: (106, 272), 7: (136, 360), 8: (156, 296), 9: (210, 280), 10: (210, 184),
    11: (272, 120), 12: (256, 208), 13: (192, 344), 14: (304, 280), 15: (312, 328),
    16: (376, 320), 17: (416, 368), 18: (352, 264), 19: (352, 203), 20: (352, 136),
    21: (416, 184), 22: (416, 264), 23: (312, 72), 24: (440, 64), 25: (448, 136),
    26: (472, 200), 27: (475, 280), 28: (496, 104), 29: (544, 160), 30: (552, 104),
    31: (600, 208), 32: (608, 136), 33: (600, 72),
}
CENTRES = {r: (x + 14.0, y + 15.5) for r, (x, y) in LABELS.items()}

# Window rectangles that must stay on dark ground: the turns label and the capture controls.
KEEP_CLEAR = [(50, 38, 240, 73), (470, 372, 700, 420)]
COAST_MARGIN = 30.0  # window pixels beyond the labels' hull
# Two regions border each other when their shared border is at least this many supersample
# steps long (8 picture pixels, about 10 window pixels); shorter ones meet at a corner point.
MIN_BORDER = 16


class ValueNoise:
    """Smooth noise in about [-1, 1]: random values on a grid, smoothstep between them."""

    def __init__(self, seed, cell):
        self.rng = random.Random(seed)
        self.cell = cell
        self.table = {}

    def node(self, i, j):
        key = (i, j)
        if key not in self.table:
            self.table[key] = self.rng.uniform(-1.0, 1.0)
        return self.table[key]

    def __call__(self, x, y):
        gx, gy = x / self.cell, y / self.cell
        i, j = math.floor(gx), math.floor(gy)
        fx, fy = gx - i, gy - j
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = self.node(i, j) + (self.node(i + 1, j) - self.node(i, j)) * sx
        b = self.node(i, j + 1) + (self.node(i + 1, j + 1) - self.node(i, j + 1)) * sx
        return a + (b - a) * sy


def convex_hull(points):
    pts = sorted(points)

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]  # counter-clockwise (y down: clockwise on screen)


def hull_distance(hull, x, y):
    """Signed distance to the hull's boundary: negative inside."""
    best = float("inf")
    inside = True
    n = len(hull)
    for k in range(n):
        ax, ay = hull[k]
        bx, by = hull[(k + 1) % n]
        ex, ey = bx - ax, by - ay
        if ex * (y - ay) - ey * (x - ax) < 0:
            inside = False
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
    return -best if inside else best


def rect_distance(rect, x, y):
    x0, y0, x1, y1 = rect
    dx = max(x0 - x, 0.0, x - x1)
    dy = max(y0 - y, 0.0, y - y1)
    return math.hypot(dx, dy)


def region_grid():
    """Region number per supersample (0 for the dark ground), in window coordinates."""
    hull = convex_hull(list(CENTRES.values()))
    warp_x, warp_y = ValueNoise(11, 38.0), ValueNoise(12, 38.0)
    coast = ValueNoise(13, 46.0)
    coast_fine = ValueNoise(14, 17.0)
    centres = list(CENTRES.items())
    w, h = PIC_W * SS, PIC_H * SS
    grid = [[0] * w for _ in range(h)]
    for sy in range(h):
        wy = IMG_Y + (sy + 0.5) * IMG_H / h
        row = grid[sy]
        for sx in range(w):
            wx = IMG_X + (sx + 0.5) * IMG_W / w
            wobble = 11.0 * coast(wx, wy) + 4.0 * coast_fine(wx, wy)
            if hull_distance(hull, wx, wy) > COAST_MARGIN + wobble:
                continue
            if any(rect_distance(r, wx, wy) < 8.0 + 0.5 * wobble for r in KEEP_CLEAR):
                continue
            px = wx + 4.0 * warp_x(wx, wy)
            py = wy + 4.0 * warp_y(wx, wy)
            best, best_d = 0, float("inf")
            for r, (cx, cy) in centres:
                d = (px - cx) ** 2 + (py - cy) ** 2
                if d < best_d:
                    best, best_d = r, d
            row[sx] = best
    return grid


def check_labels(grid):
    """Every label's digits must lie inside its own region."""
    h, w = len(grid), len(grid[0])
    bad = []
    for r, (cx, cy) in CENTRES.items():
        for dy in range(-9, 10, 3):
            for dx in range(-12, 13, 3):
                sx = int((cx + dx - IMG_X) * w / IMG_W)
                sy = int((cy + dy - IMG_Y) * h / IMG_H)
                if grid[sy][sx] != r:
                    bad.append(r)
                    break
            else:
                continue
            break
    return bad


def adjacency(grid):
    """Region -> sorted neighbours, from the length of each shared border in the grid."""
    h, w = len(grid), len(grid[0])
    border = {}
    for y in range(h):
        for x in range(w):
            a = grid[y][x]
            if a == 0:
                continue
            for nx, ny in ((x + 1, y), (x, y + 1)):
                if nx < w and ny < h:
                    b = grid[ny][nx]
                    if b != 0 and b != a:
                        key = (min(a, b), max(a, b))
                        border[key] = border.get(key, 0) + 1
    neighbours = {r: [] for r in CENTRES}
    for (a, b), length in border.items():
        if length >= MIN_BORDER:
            neighbours[a].append(b)
            neighbours[b].append(a)
    return {r: sorted(n) for r, n in neighbours.items()}


def render_country(grid):
    rng = random.Random(21)
    shade = {r: rng.randint(150, 182) for r in CENTRES}
    texture = ValueNoise(22, 9.0)
    sea = ValueNoise(23, 30.0)
    h, w = len(grid), len(grid[0])
    sample = [[None] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            r = grid[y][x]
            if r == 0:
                v = sea(x, y)
                sample[y][x] = (int(26 + 5 * v), int(31 + 6 * v), int(40 + 8 * v))
                continue
            edge = False
            for ny in range(y - 1, y + 2):
                for nx in range(x - 1, x + 2):
                    if 0 <= ny < h and 0 <= nx < w and grid[ny][nx] != r:
                        edge = True
            if edge:
                sample[y][x] = (0, 0, 0)
            else:
                g = shade[r] + int(6 * texture(x, y))
                sample[y][x] = (g, g, g)
    pixels = []
    for py in range(PIC_H):
        row = bytearray()
        for px in range(PIC_W):
            acc = [0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = sample[py * SS + sy][px * SS + sx]
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            row += bytes(round(a / (SS * SS)) for a in acc)
        pixels.append(bytes(row))
    return pixels


def render_frame(w=750, h=581):
    band = 34.0  # inside this distance from the edge the frame is drawn
    radius = 16.0
    pixels = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            # Distance from the outer edge, with rounded outer corners.
            dx = min(x + 0.5, w - x - 0.5)
            dy = min(y + 0.5, h - y - 0.5)
            if dx < radius and dy < radius:
                t = radius - math.hypot(radius - dx, radius - dy)
            else:
                t = min(dx, dy)
            if t <= -0.5 or t >= band + 0.5:
                row += bytes((0, 0, 0, 0))
                continue
            alpha = 1.0
            if t < 0.5:
                alpha = t + 0.5
            elif t > band - 0.5:
                alpha = band + 0.5 - t
            # Bronze bevel: light outer lip, a dark groove, a gilt bead, a dark inner lip.
            u = t / band
            base = (122, 86, 44)
            light = 0.55 * math.exp(-((t - 3.0) / 2.2) ** 2)
            groove = -0.45 * math.exp(-((t - 10.0) / 2.5) ** 2)
            bead = 0.75 * math.exp(-((t - 19.0) / 2.0) ** 2)
            inner = -0.6 * math.exp(-((t - band + 2.0) / 3.0) ** 2)
            fall = 0.15 * (1 - u)
            k = 1.0 + light + groove + bead + inner + fall
            # A gilt rosette at each corner and in the middle of each side.
            for cx, cy in ((17, 17), (w - 17, 17), (17, h - 17), (w - 17, h - 17),
                           (w / 2, 17), (w / 2, h - 17), (17, h / 2), (w - 17, h / 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d < 11:
                    k += 0.7 * (1 - d / 11) + 0.3 * math.cos(d * 1.1) * (1 - d / 11)
            c = [max(0, min(255, int(b * k + 40 * max(0.0, k - 1.4)))) for b in base]
            row += bytes((c[0], c[1], c[2], int(round(255 * max(0.0, min(1.0, alpha))))))
        pixels.append(bytes(row))
    return pixels


def write_png(path, width, height, rows, channels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    color_type = 6 if channels == 4 else 2
    raw = b"".join(b"\x00" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    grid = region_grid()
    bad = check_labels(grid)
    if bad:
        raise SystemExit(f"labels outside their regions: {bad}")
    if "--adjacency" in sys.argv[1:]:
        for r, n in sorted(adjacency(grid).items()):
            print(f"{r}: {' '.join(map(str, n))}")
        return
    os.makedirs(OUT_DIR, exist_ok=True)
    write_png(os.path.join(OUT_DIR, "country.png"), PIC_W, PIC_H, render_country(grid), 3)
    write_png(os.path.join(OUT_DIR, "frame.png"), 750, 581, render_frame(), 4)


if __name__ == "__main__":
    main()
