#!/usr/bin/env python3
"""Builds the program folder's stock catalogue from public label template data.

Reads the XML label templates of a template collection (by default the folder that Debian's
glabels-data package installs), keeps the common A4 and US Letter sheets of the major vendors,
adds our own CD, desk-tag and continuous stock, and writes into the output folder:

  Layout.ini        the record layouts of the catalogue files
  *.inf             one catalogue file per stock family (fixed-width records, code page 1252)
  images/           the families' preview pictures

The output is committed in data/, so building the program never needs the template package.
Run it again after changing the tables below:

  python3 tools/catalog/convert_templates.py --out data
"""

import argparse
import glob
import os
import struct
import xml.etree.ElementTree as ET
import zlib

TEMPLATE_DIR = "/usr/share/libglabels-3.0/templates"

# Sheet height the designer gives each page-size code ("Pagina"): 0 Letter, 1 A4. A model is
# kept only when the designer enumerates exactly its rows on that sheet.
PAGES = {"US-Letter": (0, 215.0, 279.0), "A4": (1, 210.0, 297.0)}

# A corner radius from this size up is drawn as a round-cornered label.
ROUND_CORNER_MM = 2.5

# Record layouts. Field widths in characters; the first field is the model's name.
GENERAL_LAYOUT = ("Etiquetas", "0,3,70,99", [
    ("Nome", 40), ("MargEsq", 8), ("MargSup", 8), ("TamHoriz", 8), ("TamVert", 8),
    ("EspEntrCol", 8), ("EspEntrLin", 8), ("NumCol", 6), ("Paisa", 2), ("Matri", 2),
    ("Pagina", 2), ("Imagem", 20)])
# Fields 10 to 13 are the hole's centre and the fold lines that the outline drawing reads.
TAG_LAYOUT = ("CartoesDeMesa", "1,18,20", [
    ("Nome", 40), ("MargEsq", 8), ("MargSup", 8), ("TamHoriz", 8), ("TamVert", 8),
    ("EspEntrCol", 8), ("EspEntrLin", 8), ("NumCol", 6), ("Paisa", 2), ("Matri", 2),
    ("FuroX", 8), ("FuroY", 8), ("Dobra1", 8), ("Dobra2", 8), ("Pagina", 2), ("Imagem", 20)])

SHAPE_RECT, SHAPE_ROUNDED, SHAPE_ROUND, SHAPE_PICTURE, SHAPE_TAG = 3, 0, 70, 99, 1

# Families taken from the templates: (code, file, name, brand, paper, kind).
VENDOR_FAMILIES = [
    (10, "avery-carta-ret.inf", "Avery Carta - Retangulares", "Avery", "US-Letter", "rect"),
    (11, "avery-carta-arr.inf", "Avery Carta - Canto arredondado", "Avery", "US-Letter", "rounded"),
    (12, "avery-carta-red.inf", "Avery Carta - Redondas e ovais", "Avery", "US-Letter", "round"),
    (13, "avery-a4-ret.inf", "Avery A4 - Retangulares", "Avery", "A4", "rect"),
    (14, "avery-a4-arr.inf", "Avery A4 - Canto arredondado", "Avery", "A4", "rounded"),
    (16, "zweckform-a4-ret.inf", "Zweckform A4 - Retangulares", "Zweckform", "A4", "rect"),
    (19, "herma-a4-ret.inf", "Herma A4 - Retangulares", "Herma", "A4", "rect"),
    (25, "rayfilm-a4-ret.inf", "Rayfilm A4 - Retangulares", "Rayfilm", "A4", "rect"),
    (26, "rayfilm-a4-arr.inf", "Rayfilm A4 - Canto arredondado", "Rayfilm", "A4", "rounded"),
    (27, "rayfilm-a4-red.inf", "Rayfilm A4 - Redondas e ovais", "Rayfilm", "A4", "round"),
    (22, "online-carta-ret.inf", "Online Labels Carta - Retangulares", "Online Labels", "US-Letter", "rect"),
    (23, "online-carta-arr.inf", "Online Labels Carta - Canto arredondado", "Online Labels", "US-Letter", "rounded"),
    (24, "online-carta-red.inf", "Online Labels Carta - Redondas e ovais", "Online Labels", "US-Letter", "round"),
]
KIND_SHAPE = {"rect": SHAPE_RECT, "rounded": SHAPE_ROUNDED, "round": SHAPE_ROUND}
KIND_PICTURE = {"rect": "folha_ret.bmp", "rounded": "folha_arr.bmp", "round": "folha_red.bmp"}

CD_FAMILY = (30, "cd-dvd.inf", "Adesivos para CD/DVD")
CD_BRANDS = {"Avery", "Zweckform", "Herma", "Rayfilm", "Online Labels"}
# Our own CD stock; the first two place their labels at fixed positions of an A4 sheet.
CD_OWN = [
    # name, margin left, margin top, diameter, column gap, row gap, cols, rows, page code
    ("Adesivo p. CD - 116mm(cd)", 0, 0, 116, 0, 0, 1, 3, 1),
    ("Adesivo p. CD - label", 0, 0, 117, 0, 0, 1, 2, 1),
    ("Adesivo p. CD - 114mm", 48, 24.5, 114, 0, 20, 1, 2, 1),
    ("Adesivo p. CD - 116mm(pag.)", 47, 21.5, 116, 0, 22, 1, 2, 1),
]

TAG_FAMILY = (40, "cartoes-mesa.inf", "Cartões de mesa e tags")
TAGS = [
    # name, ml, mt, w, h, cgap, rgap, cols, rows, hole x, hole y, fold 1, fold 2, page code
    ("Cartão de mesa A4 95 x 140 (2 x 2)", 10, 8.5, 95, 140, 0, 0, 2, 2, 0, 0, 70, 0, 1),
    ("Cartão de mesa Carta 100 x 127 (2 x 2)", 7.5, 12.5, 100, 127, 0, 0, 2, 2, 0, 0, 63.5, 0, 0),
    ("Tag dobrável c/ furo A4 70 x 140 (3 x 2)", 0, 8.5, 70, 140, 0, 0, 3, 2, 35, 8, 70, 0, 1),
    ("Tag com furo A4 50 x 90 (4 x 3)", 5, 13.5, 50, 90, 0, 0, 4, 3, 25, 8, 0, 0, 1),
    ("Tag com furo Carta 50,8 x 88,9 (4 x 3)", 6.35, 6.35, 50.8, 88.9, 0, 0, 4, 3, 25.4, 8, 0, 0, 0),
]

CONTINUOUS_FAMILY = (50, "continuo.inf", "Formulário contínuo")
CONTINUOUS = [
    # name, ml, w, h, column gap, row gap, columns (tractor-feed stock: one row per page)
    ("Contínuo 89 x 23 - 1 carreira", 0, 88.9, 23.8, 0, 1.6, 1),
    ("Contínuo 89 x 23 - 2 carreiras", 0, 88.9, 23.8, 3.2, 1.6, 2),
    ("Contínuo 89 x 23 - 3 carreiras", 0, 88.9, 23.8, 3.2, 1.6, 3),
    ("Contínuo 89 x 36 - 1 carreira", 0, 88.9, 35.7, 0, 2.4, 1),
    ("Contínuo 102 x 36 - 1 carreira", 0, 101.6, 35.7, 0, 2.4, 1),
    ("Contínuo 102 x 49 - 2 carreiras", 0, 101.6, 48.4, 3.2, 2.4, 2),
]

UNITS = {"pt": 25.4 / 72, "in": 25.4, "mm": 1.0, "cm": 10.0, "pc": 25.4 / 6}


def to_mm(text):
    text = (text or "0").strip()
    for unit, factor in UNITS.items():
        if text.endswith(unit):
            return float(text[:-len(unit)]) * factor
    return float(text) * UNITS["pt"]


def number(value):
    """A catalogue number: at most three decimals, comma as the decimal separator."""
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text.replace(".", ",")


def parsed(value):
    return float(value.replace(",", "."))


def rows_enumerated(top, height, row_gap, sheet_height):
    """Rows the designer's enumeration yields: a row fits while it ends within the sheet."""
    top, height, row_gap = parsed(top), parsed(height), parsed(row_gap)
    step = height + row_gap
    if step <= 0:
        return 1
    r = 0
    while r * step + top + height <= sheet_height:
        r += 1
    return r


def load_templates(folder):
    templates = {}
    equivs = []
    for path in sorted(glob.glob(os.path.join(folder, "*-templates.xml"))):
        for t in ET.parse(path).getroot().iter("Template"):
            key = (t.get("brand"), t.get("part"))
            if t.get("equiv"):
                equivs.append((key, (t.get("brand"), t.get("equiv"))))
            else:
                templates[key] = t
    resolved = dict(templates)
    for key, target in equivs:
        if target in templates and key not in resolved:
            resolved[key] = templates[target]
    return resolved


def geometry(t):
    """(kind, w, h, x0, y0, col gap, row gap, nx, ny) of a single-layout sheet template, or None."""
    for tag, kind in (("Label-rectangle", None), ("Label-round", "round"),
                      ("Label-ellipse", "round"), ("Label-cd", "cd")):
        label = t.find(tag)
        if label is None:
            continue
        layouts = label.findall("Layout")
        if len(layouts) != 1:
            return None
        if tag == "Label-rectangle":
            w, h = to_mm(label.get("width")), to_mm(label.get("height"))
            kind = "rounded" if to_mm(label.get("round")) >= ROUND_CORNER_MM else "rect"
        elif tag == "Label-ellipse":
            w, h = to_mm(label.get("width")), to_mm(label.get("height"))
        else:
            w = h = 2 * to_mm(label.get("radius"))
        lay = layouts[0]
        nx, ny = int(lay.get("nx")), int(lay.get("ny"))
        dx, dy = to_mm(lay.get("dx")), to_mm(lay.get("dy"))
        col_gap = dx - w if nx > 1 else 0.0
        row_gap = dy - h if ny > 1 else 0.0
        if col_gap < -0.001 or row_gap < -0.001:
            return None
        return (kind, w, h, to_mm(lay.get("x0")), to_mm(lay.get("y0")),
                max(col_gap, 0.0), max(row_gap, 0.0), nx, ny)
    return None


def record(layout, values):
    out = b""
    for (name, width), value in zip(layout[2], values):
        text = str(value).encode("cp1252")
        if len(text) > width:
            raise ValueError("%s too long for %s: %r" % (name, width, value))
        out += text.ljust(width)
    return out


def sheet_record(name, g, page, picture, continuous=0):
    kind, w, h, x0, y0, cgap, rgap, nx, ny = g
    return record(GENERAL_LAYOUT, [name, number(x0), number(y0), number(w), number(h),
                                   number(cgap), number(rgap), "%dx%d" % (nx, ny), 0,
                                   continuous, page, picture])


def fits(g, page_name):
    code, width, height = PAGES[page_name]
    kind, w, h, x0, y0, cgap, rgap, nx, ny = g
    if x0 + nx * w + (nx - 1) * cgap > width + 1.0:
        return False
    return rows_enumerated(number(y0), number(h), number(rgap), height) == ny


def write_family(out, filename, code, shape, name, records):
    header = ("%-2d%-2d" % (code, shape)).encode("ascii") + name.encode("cp1252").ljust(40) + b"\r\n"
    assert len(header) == 46
    with open(os.path.join(out, filename), "wb") as f:
        f.write(header)
        for r in records:
            f.write(r + b"\r\n")
    print("%-24s %3d models  %s" % (filename, len(records), name))


def part_key(part):
    digits = "".join(c for c in part if c.isdigit())
    return (int(digits) if digits else 0, part)


def vendor_families(templates, out):
    for code, filename, name, brand, paper, kind in VENDOR_FAMILIES:
        records, seen = [], set()
        for (b, part), t in sorted(templates.items(), key=lambda kv: (kv[0][0], part_key(kv[0][1]))):
            if b != brand or t.get("size") != paper:
                continue
            g = geometry(t)
            if g is None or g[0] != kind or not fits(g, paper):
                continue
            model = "%s %s" % (brand, part)
            if model in seen or len(model) > 40:
                continue
            seen.add(model)
            records.append(sheet_record(model, g, PAGES[paper][0], KIND_PICTURE[kind]))
        if records:
            write_family(out, filename, code, KIND_SHAPE[kind], name, records)


def cd_family(templates, out):
    code, filename, name = CD_FAMILY
    records = []
    for n, ml, mt, d, cg, rg, nx, ny, page in CD_OWN:
        records.append(sheet_record(n, ("cd", d, d, ml, mt, cg, rg, nx, ny), page, "cd.png"))
    for (b, part), t in sorted(templates.items(), key=lambda kv: (kv[0][0], part_key(kv[0][1]))):
        if b not in CD_BRANDS or t.get("size") not in PAGES:
            continue
        g = geometry(t)
        if g is None or g[0] != "cd" or not fits(g, t.get("size")):
            continue
        records.append(sheet_record("%s %s" % (b, part), g, PAGES[t.get("size")][0], "cd.png"))
    write_family(out, filename, code, SHAPE_PICTURE, name, records)


def tag_family(out):
    code, filename, name = TAG_FAMILY
    records = []
    for n, ml, mt, w, h, cg, rg, nx, ny, hx, hy, f1, f2, page in TAGS:
        records.append(record(TAG_LAYOUT, [n, number(ml), number(mt), number(w), number(h), number(cg),
                                           number(rg), "%dx%d" % (nx, ny), 0, 0, number(hx), number(hy),
                                           number(f1), number(f2), page, "cartao.bmp"]))
    write_family(out, filename, code, SHAPE_TAG, name, records)


def continuous_family(out):
    code, filename, name = CONTINUOUS_FAMILY
    records = []
    for n, ml, w, h, cg, rg, nx in CONTINUOUS:
        records.append(record(GENERAL_LAYOUT, [n, number(ml), 0, number(w), number(h), number(cg),
                                               number(rg), nx, 0, 1, 0, "continuo.bmp"]))
    write_family(out, filename, code, SHAPE_RECT, name, records)


def write_layout_ini(out):
    lines = ["; Record layouts of the stock catalogue files (*.inf).",
             "; FileCode lists the shape codes of the files read with a layout; every other key is",
             "; one field of the record, in this order, its value the field's width in characters.",
             "; Decimal numbers in the records use a comma."]
    for section, codes, fields in (GENERAL_LAYOUT, TAG_LAYOUT):
        lines += ["", "[%s]" % section, "FileCode=%s" % codes]
        lines += ["%s=%d" % f for f in fields]
    with open(os.path.join(out, "Layout.ini"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


# ---- preview pictures: small drawings rasterised with 4 x 4 supersampling ----

SIZE, SS = 96, 4
WHITE, PAGE_EDGE, SHADOW = (255, 255, 255), (120, 120, 120), (190, 190, 190)
LABEL_FILL, LABEL_EDGE = (214, 230, 247), (52, 101, 164)


def rasterise(shapes, size=SIZE):
    """shapes: list of (inside(x, y) -> bool, colour), painted in order on a transparent ground;
    coordinates 0..1. Answers rows of (r, g, b, alpha)."""
    pixels = []
    n = size * SS
    for py in range(size):
        row = []
        for px in range(size):
            acc, covered = [0, 0, 0], 0
            for sy in range(SS):
                for sx in range(SS):
                    x, y = (px * SS + sx + 0.5) / n, (py * SS + sy + 0.5) / n
                    colour = None
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += colour[i]
            if covered:
                row.append(tuple(v // covered for v in acc) + (255 * covered // (SS * SS),))
            else:
                row.append((255, 255, 255, 0))
        pixels.append(row)
    return pixels


def write_png(path, pixels):
    """With transparency: a picture drawn into each label must not cover its neighbours."""
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_bmp(path, pixels):
    """Opaque: the transparent ground becomes white."""
    h, w = len(pixels), len(pixels[0])
    stride = (w * 3 + 3) & ~3
    data = b""
    for row in reversed(pixels):
        line = b"".join(struct.pack("BBB", *(255 - (255 - v) * a // 255 for v in (b, g, r))) for r, g, b, a in row)
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def box(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 1e-12
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def outlined(inside_outer, inside_inner, edge, fill):
    return [(inside_outer, edge), (inside_inner, fill)]


def page(labels):
    """A portrait sheet with a shadow; labels: list of (outer, inner) shape pairs."""
    shapes = [(box(0.22, 0.08, 0.84, 0.96), SHADOW), (box(0.18, 0.04, 0.80, 0.92), PAGE_EDGE),
              (box(0.19, 0.05, 0.79, 0.91), WHITE)]
    for outer, inner in labels:
        shapes += outlined(outer, inner, LABEL_EDGE, LABEL_FILL)
    return shapes


def grid(cols, rows, make):
    labels = []
    left, top, w, h = 0.22, 0.08, 0.54 / cols, 0.80 / rows
    for r in range(rows):
        for c in range(cols):
            x0, y0 = left + c * w + 0.01, top + r * h + 0.01
            labels.append(make(x0, y0, x0 + w - 0.02, y0 + h - 0.02))
    return labels


def pictures(out):
    folder = os.path.join(out, "images")
    os.makedirs(folder, exist_ok=True)
    e = 0.012
    drawings = {
        "folha_ret.bmp": page(grid(3, 7, lambda a, b, c, d: (box(a, b, c, d), box(a + e, b + e, c - e, d - e)))),
        "folha_arr.bmp": page(grid(2, 5, lambda a, b, c, d: (box(a, b, c, d, 0.03),
                                                             box(a + e, b + e, c - e, d - e, 0.03 - e)))),
        "folha_red.bmp": page(grid(3, 4, lambda a, b, c, d: (disc((a + c) / 2, (b + d) / 2, 0.075),
                                                             disc((a + c) / 2, (b + d) / 2, 0.075 - e)))),
        "cartao.bmp": page(grid(2, 2, lambda a, b, c, d: (box(a, b, c, d), box(a + e, b + e, c - e, d - e))))
        + [(box(0.22, 0.27, 0.76, 0.275), LABEL_EDGE), (box(0.22, 0.67, 0.76, 0.675), LABEL_EDGE)],
    }
    strip = [(box(0.30, 0.0, 0.70, 1.0), PAGE_EDGE), (box(0.31, 0.0, 0.69, 1.0), WHITE)]
    for i in range(6):
        top = i * 0.17 + 0.02
        strip += outlined(box(0.38, top, 0.62, top + 0.14, 0.02), box(0.38 + e, top + e, 0.62 - e, top + 0.14 - e, 0.01),
                          LABEL_EDGE, LABEL_FILL)
    for i in range(12):
        y = i * 0.085 + 0.04
        strip += [(disc(0.34, y, 0.015), SHADOW), (disc(0.66, y, 0.015), SHADOW)]
    drawings["continuo.bmp"] = strip
    # A CD label is drawn into every label of its sheet: a ring, transparent around it and in the hole.
    drawings["cd.png"] = [(disc(0.5, 0.5, 0.495), LABEL_EDGE), (disc(0.5, 0.5, 0.48), LABEL_FILL),
                          (disc(0.5, 0.5, 0.18), LABEL_EDGE)]
    hole = disc(0.5, 0.5, 0.165)
    drawings["cd.png"] = [(lambda x, y, inside=inside: inside(x, y) and not hole(x, y), c)
                          for inside, c in drawings["cd.png"]]
    for name, shapes in drawings.items():
        write = write_png if name.endswith(".png") else write_bmp
        write(os.path.join(folder, name), rasterise(shapes))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--templates", default=TEMPLATE_DIR, help="folder of *-templates.xml")
    parser.add_argument("--out", default="data", help="the program folder's data")
    parser.add_argument("--no-pictures", action="store_true", help="leave images/ alone")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for old in glob.glob(os.path.join(args.out, "*.inf")):
        os.remove(old)
    templates = load_templates(args.templates)
    write_layout_ini(args.out)
    vendor_families(templates, args.out)
    cd_family(templates, args.out)
    tag_family(args.out)
    continuous_family(args.out)
    if not args.no_pictures:
        pictures(args.out)


if __name__ == "__main__":
    main()
