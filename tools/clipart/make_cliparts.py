#!/usr/bin/env python3
"""Draws the cliparts shipped in data/clipart/: vector pictures as placeable WMF, a few bitmaps
as BMP (the picture types a document can hold). Run from the repository root; it rewrites the
files in place."""
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "clipart")

# ---- placeable WMF ----------------------------------------------------------------------------


def rgb(r, g, b):
    return r | g << 8 | b << 16


class Wmf:
    """A picture in logical units 0..size, drawn with one pen and one brush per shape."""

    def __init__(self, size=1000):
        self.size = size
        self.records = []
        self.record(0x020B, [0, 0])  # SetWindowOrg y, x
        self.record(0x020C, [size, size])  # SetWindowExt y, x

    def record(self, function, words, raw=b""):
        body = b"".join(struct.pack("<h", w) for w in words) + raw
        self.records.append(struct.pack("<IH", 3 + len(body) // 2, function) + body)

    def style(self, fill, line=rgb(0, 0, 0), width=12):
        pen = struct.pack("<HhhI", 0 if line is not None else 5, width, 0, line or 0)
        self.records.append(struct.pack("<IH", 3 + len(pen) // 2, 0x02FA) + pen)
        brush = struct.pack("<HIH", 0 if fill is not None else 1, fill or 0, 0)
        self.records.append(struct.pack("<IH", 3 + len(brush) // 2, 0x02FC) + brush)
        self.record(0x012D, [0])
        self.record(0x012D, [1])

    def done_style(self):
        self.record(0x01F0, [0])
        self.record(0x01F0, [1])

    def polygon(self, points, fill, line=rgb(0, 0, 0), width=12):
        self.style(fill, line, width)
        words = [len(points)]
        for x, y in points:
            words += [round(x), round(y)]
        self.record(0x0324, words)
        self.done_style()

    def polyline(self, points, line, width):
        self.style(None, line, width)
        words = [len(points)]
        for x, y in points:
            words += [round(x), round(y)]
        self.record(0x0325, words)
        self.done_style()

    def ellipse(self, left, top, right, bottom, fill, line=rgb(0, 0, 0), width=12):
        self.style(fill, line, width)
        self.record(0x0418, [bottom, right, top, left])
        self.done_style()

    def rectangle(self, left, top, right, bottom, fill, line=rgb(0, 0, 0), width=12):
        self.style(fill, line, width)
        self.record(0x041B, [bottom, right, top, left])
        self.done_style()

    def roundrect(self, left, top, right, bottom, radius, fill, line=rgb(0, 0, 0), width=12):
        self.style(fill, line, width)
        self.record(0x061C, [radius, radius, bottom, right, top, left])
        self.done_style()

    def save(self, path):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        largest = max(len(r) for r in self.records) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 9 + len(body) // 2, 2, largest, 0)
        # 1000 units to 1440 per inch: about 17.6 mm square.
        words = struct.pack("<IhhhhhHI", 0x9AC6CDD7, 0, 0, 0, self.size, self.size, 1440, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", words):
            checksum ^= word
        with open(path, "wb") as f:
            f.write(words + struct.pack("<H", checksum) + header + body)


def star(cx, cy, outer, inner, points=5, turn=-90):
    result = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def regular(cx, cy, r, sides, turn=-90):
    return [(cx + r * math.cos(math.radians(turn + i * 360 / sides)),
             cy + r * math.sin(math.radians(turn + i * 360 / sides))) for i in range(sides)]


def arrow(direction):
    shape = [(100, 380), (560, 380), (560, 180), (900, 500), (560, 820), (560, 620), (100, 620)]
    turns = {"direita": 0, "baixo": 90, "esquerda": 180, "cima": 270}
    a = math.radians(turns[direction])
    return [(500 + (x - 500) * math.cos(a) - (y - 500) * math.sin(a),
             500 + (x - 500) * math.sin(a) + (y - 500) * math.cos(a)) for x, y in shape]


def shapes():
    folder = os.path.join(ROOT, "Formas")
    pictures = {
        "Estrela": lambda w: w.polygon(star(500, 520, 460, 190), rgb(255, 200, 0)),
        "Circulo": lambda w: w.ellipse(60, 60, 940, 940, rgb(0, 120, 215)),
        "Hexagono": lambda w: w.polygon(regular(500, 500, 450, 6, 0), rgb(0, 160, 80)),
        "Triangulo": lambda w: w.polygon(regular(500, 580, 480, 3), rgb(220, 40, 40)),
        "Coracao": lambda w: heart(w),
        "Etiqueta": lambda w: tag(w),
    }
    write_all(folder, pictures)


def heart(w):
    points = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((500 + x * 27, 470 - y * 27))
    w.polygon(points, rgb(230, 30, 90))


def tag(w):
    w.polygon([(80, 300), (650, 300), (920, 500), (650, 700), (80, 700)], rgb(250, 230, 150))
    w.ellipse(640, 460, 720, 540, rgb(255, 255, 255))


def arrows():
    folder = os.path.join(ROOT, "Setas")
    pictures = {f"Seta-{d}": (lambda d: lambda w: w.polygon(arrow(d), rgb(0, 90, 170)))(d)
                for d in ("direita", "esquerda", "cima", "baixo")}
    pictures["Retorno"] = lambda w: (
        w.polyline([(800, 300), (800, 620), (300, 620)], rgb(0, 90, 170), 110),
        w.polygon([(340, 440), (120, 620), (340, 800)], rgb(0, 90, 170)))
    write_all(folder, pictures)


def signs():
    folder = os.path.join(ROOT, "Avisos")

    def warning(w):
        w.polygon(regular(500, 580, 480, 3), rgb(255, 210, 0), rgb(0, 0, 0), 40)
        w.rectangle(460, 360, 540, 680, rgb(0, 0, 0), None)
        w.ellipse(455, 730, 545, 820, rgb(0, 0, 0), None)

    def forbidden(w):
        w.ellipse(60, 60, 940, 940, rgb(255, 255, 255), rgb(200, 0, 0), 110)
        w.polygon([(230, 300), (300, 230), (770, 700), (700, 770)], rgb(200, 0, 0), None)

    def check(w):
        w.ellipse(60, 60, 940, 940, rgb(0, 150, 60), None)
        w.polyline([(270, 520), (440, 690), (740, 330)], rgb(255, 255, 255), 120)

    def fragile(w):
        w.rectangle(40, 40, 960, 960, rgb(255, 255, 255), rgb(0, 0, 0), 30)
        w.polygon([(300, 150), (700, 150), (680, 430), (540, 520), (540, 780), (660, 840),
                   (340, 840), (460, 780), (460, 520), (320, 430)], rgb(200, 0, 0), None)

    def up(w):
        w.rectangle(40, 40, 960, 960, rgb(255, 255, 255), rgb(0, 0, 0), 30)
        for x in (300, 700):
            w.polygon([(x, 130), (x + 150, 330), (x + 50, 330), (x + 50, 870), (x - 50, 870),
                       (x - 50, 330), (x - 150, 330)], rgb(0, 0, 0), None)

    write_all(folder, {"Atencao": warning, "Proibido": forbidden, "Correto": check,
                       "Fragil": fragile, "Este-lado-para-cima": up})


def write_all(folder, pictures):
    os.makedirs(folder, exist_ok=True)
    for name, draw in pictures.items():
        w = Wmf()
        draw(w)
        w.save(os.path.join(folder, name + ".wmf"))


# ---- BMP --------------------------------------------------------------------------------------


def bmp(path, size, pixel):
    """A 24-bit bitmap; pixel(x, y) gives (r, g, b) with y going down."""
    stride = (size * 3 + 3) & ~3
    rows = []
    for y in reversed(range(size)):
        row = bytearray()
        for x in range(size):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (stride - size * 3))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def office():
    folder = os.path.join(ROOT, "Escritorio")
    os.makedirs(folder, exist_ok=True)
    white = (255, 255, 255)

    def envelope(x, y):
        if not (6 <= x < 58 and 14 <= y < 50):
            return white
        if x in (6, 57) or y in (14, 49) or abs((y - 14) - abs(x - 31.5) * 0.75) < 1.2 and y < 38:
            return (90, 60, 20)
        return (250, 235, 200)

    def folder_icon(x, y):
        if 8 <= x < 30 and 12 <= y < 18:
            return (230, 170, 40)
        if 8 <= x < 58 and 18 <= y < 52:
            return (200, 140, 20) if y in (18, 51) or x in (8, 57) else (250, 200, 70)
        return white

    def clock(x, y):
        d = math.hypot(x - 31.5, y - 31.5)
        if d > 28:
            return white
        if d > 25:
            return (40, 40, 40)
        if (abs(x - 31.5) < 1.6 and 12 < y < 32) or (abs(y - 31.5) < 1.6 and 31 < x < 46):
            return (0, 0, 0)
        return (255, 255, 240)

    def document(x, y):
        if not (14 <= x < 50 and 6 <= y < 58):
            return white
        if x in (14, 49) or y in (6, 57):
            return (60, 60, 60)
        if y in (16, 22, 28, 34, 40, 46) and 19 <= x < 45:
            return (0, 90, 170)
        return (255, 255, 255)

    for name, pixel in (("Envelope", envelope), ("Pasta", folder_icon), ("Relogio", clock),
                        ("Documento", document)):
        bmp(os.path.join(folder, name + ".bmp"), 64, pixel)


if __name__ == "__main__":
    shapes()
    arrows()
    signs()
    office()
