#!/usr/bin/env python3
"""Writes the SVG sources of the game's content pictures: the fourteen items (bar icons and the
large pictures of the item popup) and the rooms with their close-ups, every object of a view in
each state it is shown in (the rooms beyond the cell block are drawn in beyond.py).

Clue facts (letters, footprints, codes, dial marks) are not written here but read from
tools/art/clues.json, which the puzzle tests read too, so a picture cannot drift from its answer.
Where each sprite sits in its view is written to tools/art/rooms-layout.json.

    python3 tools/art/rooms.py            # write everything
    python3 tools/art/rooms.py Items      # only sprites whose path contains "Items"

The shapes and text helpers come from sprites.py, so both tools draw in one hand.
"""
import functools
import json
import math
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import sprites as S  # noqa: E402
from sprites import P, esc, rect, circle, path  # noqa: E402

ROOT = S.ROOT
ASSETS = S.ASSETS
HERE = pathlib.Path(__file__).resolve().parent
HEADER = "<!-- Written by tools/art/rooms.py: edit the drawing there and run it again. -->"
CLUES = json.loads((HERE / "clues.json").read_text(encoding="utf-8"))


def svg(w, h, body, title):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{HEADER}\n<title>{esc(title)}</title>\n{body}\n</svg>\n')


def g(body, tx=0, ty=0, rot=0, sc=1, extra=""):
    t = []
    if tx or ty:
        t.append(f"translate({tx:.1f},{ty:.1f})")
    if rot:
        t.append(f"rotate({rot:.1f})")
    if sc != 1:
        t.append(f"scale({sc:.4f})")
    attr = f' transform="{" ".join(t)}"' if t else ""
    return f"<g{attr}{extra}>{body}</g>"


def ellipse(cx, cy, rx, ry, fill, stroke=P["ink"], sw=S.SW, extra=""):
    line = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    return (f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"'
            f'{line}{extra}/>')


def line(d, colour, width, extra=""):
    """An open stroke (no fill), round caps and joins."""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width:.2f}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def tube(d, colour, width, o):
    """A thick stroked shape with an ink rim: the rim is the same path drawn wider beneath."""
    return line(d, P["ink"], width + 2 * o) + line(d, colour, width)


def poly(points, fill, sw=S.SW, stroke=P["ink"], extra=""):
    pts = " L".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return path(f"M{pts} Z", fill, stroke=stroke, sw=sw, extra=extra)


def hexagon(cx, cy, r, fill, sw, turn=0):
    return poly([(cx + r * math.cos(math.radians(turn + 60 * i)),
                  cy + r * math.sin(math.radians(turn + 60 * i))) for i in range(6)], fill, sw=sw)


def gloss(d, width, extra=""):
    return line(d, P["white"], width, ' opacity="0.45"' + extra)


# ---------------------------------------------------------------------------------------------
# Colour marks: every colour code also has its own shape, the same everywhere in the game

MARKS = {entry["colour"]: entry for entry in CLUES["colours"]}


def mark(colour, cx, cy, r, sw=S.SW_DETAIL, fill=None):
    """The shape that stands for a colour: circle (green), triangle (red), square (blue)."""
    shape = MARKS[colour]["shape"]
    fill = fill or P[MARKS[colour]["palette"]]
    if shape == "circle":
        return circle(cx, cy, r * 0.92, fill, sw=sw)
    if shape == "triangle":
        return poly([(cx, cy - r * 1.05), (cx + r * 1.05, cy + r * 0.8),
                     (cx - r * 1.05, cy + r * 0.8)], fill, sw=sw)
    return rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.2, fill, sw=sw)


# ---------------------------------------------------------------------------------------------
# Items, drawn in a 100 x 100 frame. `o` is the outline width and `d` the detail width, both in
# frame units, so the bar icon and the large picture keep outlines of the right weight in pixels.

def item_paper_icon(o, d):
    sheet = poly([(16, 22), (30, 16), (44, 20), (60, 14), (76, 18), (86, 16), (84, 40), (88, 62),
                  (82, 84), (66, 80), (50, 86), (34, 82), (18, 86), (14, 64), (18, 42)],
                 P["cream"], sw=o)
    fold = line("M58,16 L54,40 L70,48", P["cream-lo"], d)
    rows = ""
    for i, colour in enumerate(("red", "sky", "green")):
        y = 32 + i * 19
        name = {"sky": "blue"}.get(colour, colour)
        rows += mark(name, 28, y, 6.5, sw=d * 0.8)
        rows += line(f"M40,{y} H{52 + 8 * i + (8 if i == 2 else 0)}", P[colour], 7)
    return f'<g transform="rotate(-6 50 50)">{sheet}{fold}{rows}</g>'


def paper_strip(y, word, colour, cells, cell, o, d, tilt, seed):
    """One torn strip of the paper scrap: the colour's shape, then one letter per grid cell."""
    x0 = 10
    w = 18 + cells * cell + 4
    jag = [(x0 + w, y + 2), (x0 + w - 3, y + 7), (x0 + w + 2, y + 12), (x0 + w - 2, y + cell + 2)]
    top = [(x0 + i * w / 8, y - 1.5 + ((i * 7 + seed) % 3)) for i in range(1, 8)]
    bottom = [(x0 + w - i * w / 8, y + cell + 4 + ((i * 5 + seed) % 3)) for i in range(1, 8)]
    shape = ([(x0, y)] + top + jag + bottom + [(x0 + 2, y + cell + 4), (x0 - 1, y + cell / 2)])
    body = poly(shape, P["cream"], sw=o)
    body += line(f"M{x0 + 3},{y + cell + 1.5} H{x0 + w - 4}", P["cream-lo"], d * 1.6)
    body += mark(colour, x0 + 9, y + cell / 2 + 1, 5.2, sw=d)
    letters = ""
    for i in range(cells):
        cx = x0 + 18 + i * cell + cell / 2
        body += rect(cx - cell / 2 + 0.8, y + 2.5, cell - 1.6, cell - 1.6, 1.2, "none",
                     stroke=P["stone-lo"], sw=d * 0.6)
        if i < len(word):
            letters += (f'<text x="{cx:.1f}" y="{y + cell * 0.83:.1f}" font-family="Comfortaa" '
                        f'font-weight="bold" font-size="{cell * 0.8:.1f}" text-anchor="middle" '
                        f'fill="{P[MARKS[colour]["palette"]]}" stroke="{P["ink"]}" '
                        f'stroke-width="{d * 1.1:.2f}" stroke-linejoin="round" '
                        f'paint-order="stroke">{esc(word[i])}</text>')
    return f'<g transform="rotate({tilt} 50 {y + cell / 2})">{body}{letters}</g>'


def item_paper_large(o, d):
    """The paper scrap as the popup shows it: three torn strips, one per colour word, laid on the
    same 5-column grid as the cellar's button board."""
    grid = CLUES["paperScrap"]
    cols = grid["columns"]
    cell = 14.0
    body = ""
    tilts = (-2.0, 1.5, -1.0)
    for r, row in enumerate(grid["rows"]):
        body += paper_strip(14 + r * 25, row["word"], row["colour"], cols, cell, o, d, tilts[r],
                            r * 3)
    return body


def item_board(o, d, hole=True):
    body = rect(-38, -12, 76, 24, 4, P["wood"], sw=o)
    body += rect(-34, -8, 68, 5, 2.5, P["wood-hi"], sw=0)
    body += line("M-30,4 Q-16,1 -6,5 M8,-2 Q18,2 30,0", P["wood-lo"], d)
    if hole:
        body += hexagon(0, 0, 6.5, P["wood-lo"], d, 30)
    body += circle(-29, 0, 2.6, P["iron"], sw=d * 0.8) + circle(29, 0, 2.6, P["iron"], sw=d * 0.8)
    return g(body, 50, 50, -28)


def item_screwdriver(o, d):
    body = rect(-4, -6, 46, 12, 3, P["iron"], sw=o * 0.8)          # shaft
    body += poly([(40, -6), (46, -3.5), (46, 3.5), (40, 6)], P["iron"], sw=o * 0.8)  # flat tip
    body += line("M0,-2 H38", P["white"], 2.5, ' opacity="0.5"')
    body += rect(-44, -12, 44, 24, 10, P["red"], sw=o)              # handle
    body += "".join(line(f"M{x},-8 V8", P["red-lo"], d * 1.4) for x in (-34, -25, -16))
    body += rect(-40, -9, 34, 5, 2.5, P["white"], sw=0, extra=' opacity="0.35"')
    body += rect(-4, -9, 7, 18, 2, P["red-lo"], sw=d)
    return g(body, 50, 50, -40)


def hook_shape(o, d, colour="iron"):
    """An iron hook: a ring to tie it by, a shank and the curled point."""
    hook = "M0,-26 V8 A12,12 0 1 1 -24,8 L-24,2"
    body = tube(hook, P[colour], 8, o)
    body += line("M-2,-22 V8", P["white"], 2.2, ' opacity="0.5"')
    body += poly([(-24, -6), (-30, 4), (-18, 4)], P[colour], sw=o * 0.8)
    body += circle(0, -32, 8, "none", stroke=P["ink"], sw=7 + 2 * o)
    body += circle(0, -32, 8, "none", stroke=P[colour], sw=7)
    return body


def item_hook(o, d):
    return g(hook_shape(o, d), 56, 48)


def pipe_shape(o, d, length=84):
    half = length / 2
    body = rect(-half + 6, -9, length - 12, 18, 4, P["teal"], sw=o)
    body += rect(-half + 8, -6, length - 16, 5, 2.5, P["teal-hi"], sw=0)
    body += rect(-half + 8, 3, length - 16, 4, 2, P["teal-lo"], sw=0)
    for sx in (-1, 1):
        x = sx * (half - 5)
        body += rect(x - 6, -12, 12, 24, 3, P["iron"], sw=o * 0.9)
        body += rect(x - 3, -9, 2.5, 18, 1.2, P["white"], sw=0, extra=' opacity="0.45"')
    return body


def item_pipe(o, d, hooked=False):
    if not hooked:
        return g(pipe_shape(o, d), 50, 50, -30)
    # The hook tied onto the pipe's end with a wrap of cord. The pipe is shortened and the hook
    # drawn large, so that at bar size the picture reads as "a pipe with a hook", not as the pipe.
    hook = g(hook_shape(o, d), 74, -4, -90, 1.3)
    cord = rect(22, -13, 12, 26, 3, P["cream-lo"], sw=d) + line("M25.5,-11 V11 M30.5,-11 V11",
                                                                 P["wood-hi"], d)
    return g(pipe_shape(o, d, 70) + hook + cord, 50, 50, -30)


def key_shape(o, d):
    body = rect(-10, -7, 52, 14, 4, P["gold"], sw=o)
    body += poly([(26, 6), (26, 20), (33, 20), (33, 14), (38, 14), (38, 20), (44, 20), (44, 6)],
                 P["gold"], sw=o * 0.8)
    body += circle(-24, 0, 19, P["gold"], sw=o)
    body += circle(-24, 0, 8, P["gold-lo"], sw=d)
    body += line("M-2,-3 H38", P["white"], 3, ' opacity="0.5"')
    body += path("M-36,-8 A14,14 0 0 1 -22,-15", "none", stroke=P["white"], sw=3,
                 extra=' opacity="0.6"')
    return body


def item_key(o, d):
    return g(key_shape(o, d), 52, 50, -30, 1.05)


def item_iron_rod(o, d):
    body = rect(-42, -6, 84, 12, 6, P["iron"], sw=o)
    body += line("M-36,-2 H36", P["white"], 2.6, ' opacity="0.45"')
    body += line("M-36,3 H36", P["iron-lo"], 2)
    body += rect(-44, -9, 10, 18, 3, P["iron-lo"], sw=o * 0.8)   # the square end that fits a hole
    return g(body, 50, 50, -35)


def item_valve(o, d):
    body = circle(0, 0, 36, "none", stroke=P["ink"], sw=10 + 2 * o)
    body += circle(0, 0, 36, "none", stroke=P["red"], sw=10)
    body += path("M-30,-16 A34,34 0 0 1 -10,-33", "none", stroke=P["white"], sw=3.5,
                 extra=' opacity="0.5"')
    for a in (0, 90):
        body += g(rect(-34, -4.5, 68, 9, 3, P["red"], sw=o * 0.8), rot=a + 45)
    body += circle(0, 0, 12, P["red-lo"], sw=o)
    body += rect(-5, -5, 10, 10, 1.5, P["ink"], sw=0)
    return g(body, 50, 50)


def bolt_shape(o, d):
    body = rect(-7, 2, 14, 34, 3, P["iron"], sw=o * 0.9)
    body += "".join(line(f"M-7,{y} L7,{y - 4}", P["iron-lo"], d) for y in range(10, 38, 6))
    body += hexagon(0, -6, 17, P["iron"], o, 0)
    body += hexagon(0, -6, 7, P["iron-lo"], d, 0)
    body += rect(-13, -12, 26, 4, 2, P["white"], sw=0, extra=' opacity="0.45"')
    return body


def item_bolt(o, d):
    return g(bolt_shape(o, d), 50, 46, 20, 1.1)


def item_wrench(o, d):
    """The board and the bolt put together: a T-handle whose hex shank turns hex screws."""
    shank = rect(-6.5, -2, 13, 46, 2, P["iron"], sw=o * 0.9)
    shank += hexagon(0, 44, 8, P["iron-lo"], o * 0.8, 30)
    shank += line("M-2,2 V40", P["white"], 2.2, ' opacity="0.45"')
    board = rect(-40, -14, 80, 22, 5, P["wood"], sw=o)
    board += rect(-36, -10, 72, 5, 2.5, P["wood-hi"], sw=0)
    board += line("M-32,2 Q-20,-1 -12,3 M12,-1 Q22,2 32,0", P["wood-lo"], d)
    head = hexagon(0, -3, 9, P["iron"], o * 0.9, 0) + hexagon(0, -3, 3.5, P["iron-lo"], d * 0.8)
    return g(shank + board + head, 50, 36, -20)


def stopper_shape(o, d):
    """The rubber stopper: a squat tapered red rubber bung, its flat top lit, a moulded ridge
    round its side and a gloss down its left."""
    body = ellipse(0, 8, 13, 4.5, P["red-lo"], sw=o * 0.8)
    body += path("M-18,-8 L-13,8 A13,4.5 0 0 0 13,8 L18,-8 Z", P["red-lo"], sw=o)
    body += line("M-15.5,0 Q0,4 15.5,0", P["ink"], d * 0.8, ' opacity="0.4"')
    body += line("M-13,-3 L-10.5,7", P["white"], d * 1.1, ' opacity="0.35"')
    body += ellipse(0, -8, 18, 6, P["red"], sw=o * 0.9)
    body += path("M-12,-10 Q-2,-13.5 8,-12", "none", stroke=P["white"], sw=d * 1.2,
                 extra=' opacity="0.5"')
    return body


def item_stopper(o, d):
    return g(stopper_shape(o, d), 50, 50, -15, 1.45)


def barrel_shape(o, d, stopped):
    body = path("M-30,-36 Q-40,0 -30,36 L30,36 Q40,0 30,-36 Z", P["wood"], sw=o)
    body += "".join(line(f"M{x},-35 Q{x * 1.25},0 {x},35", P["wood-lo"], d) for x in (-15, 0, 15))
    body += path("M-26,-30 Q-33,-4 -28,10", "none", stroke=P["wood-hi"], sw=5)
    for y, k in ((-24, 0.95), (24, 0.95)):
        body += path(f"M{-33 * k},{y - 4} Q0,{y} {33 * k},{y - 4} L{34 * k},{y + 4} "
                     f"Q0,{y + 8} {-34 * k},{y + 4} Z", P["iron"], sw=o * 0.8)
    body += ellipse(0, -36, 30, 7, P["wood-hi"], sw=o * 0.9)
    body += ellipse(0, -36, 22, 4.5, "none", stroke=P["wood-lo"], sw=d)
    # The bung hole on the barrel's belly, open or closed by the stopper.
    body += ellipse(10, 2, 8, 7, P["ink"], sw=d)
    if stopped:
        body += ellipse(10, 2, 10.5, 9.5, P["red"], sw=o * 0.8)
        body += ellipse(10, 2, 6, 5, "none", stroke=P["red-lo"], sw=d)
        body += path("M4,-2 A7,6 0 0 1 12,-5", "none", stroke=P["white"], sw=1.6,
                     extra=' opacity="0.6"')
    return body


def item_barrel(o, d, stopped=False):
    return g(barrel_shape(o, d, stopped), 50, 52, 0, 1.08)


ITEMS = {
    1: ("Paper", item_paper_icon, item_paper_large),
    2: ("Board", item_board, None),
    3: ("Screwdriver", item_screwdriver, None),
    4: ("Hook", item_hook, None),
    5: ("Pipe", item_pipe, None),
    6: ("Pipe with the hook fitted", lambda o, d: item_pipe(o, d, True), None),
    7: ("Key", item_key, None),
    8: ("Iron rod", item_iron_rod, None),
    9: ("Valve", item_valve, None),
    10: ("Bolt", item_bolt, None),
    11: ("Hex wrench", item_wrench, None),
    12: ("Rubber stopper", item_stopper, None),
    13: ("Barrel", item_barrel, None),
    14: ("Barrel with the rubber stopper fitted", lambda o, d: item_barrel(o, d, True), None),
}

ICON_OUTLINE, ICON_DETAIL = 5.5, 3.0     # pixels in the 100 x 100 bar icon
ICON_FILL = 84                           # the object's extent in the icon, outline included
LARGE = 420                              # the popup picture
LARGE_FILL = 320
LARGE_OUTLINE, LARGE_DETAIL = 8.0, 4.0   # pixels in the popup picture


@functools.cache
def drawn_box(n, o, d, large):
    """Ink extent (x, y, w, h in frame units) of item n drawn with outlines o and d."""
    _, draw, big = ITEMS[n]
    body = g((big if large and big else draw)(o, d), 100, 100)
    with tempfile.TemporaryDirectory() as tmp:
        src, png = pathlib.Path(tmp, "m.svg"), pathlib.Path(tmp, "m.png")
        src.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">{body}'
                       f'</svg>', encoding="utf-8")
        subprocess.run(["rsvg-convert", str(src), "-o", str(png)], check=True)
        box = subprocess.run(["convert", str(png), "-format", "%@", "info:"], check=True,
                             capture_output=True, text=True).stdout
    dims, x, y = box.split("+")
    w, h = (int(v) for v in dims.split("x"))
    return int(x) - 100, int(y) - 100, w, h


def fitted_item(n, size, fill, outline, detail, large=False):
    """Item n scaled and centred so that its ink, outline included, spans `fill` pixels of a
    `size` canvas, drawn with outlines of `outline` and `detail` pixels."""
    _, draw, big = ITEMS[n]
    k = 1.0
    for _ in range(3):  # outlines shrink with the scale, so settle the scale in a few rounds
        x, y, w, h = drawn_box(n, round(outline / k, 3), round(detail / k, 3), large)
        k = fill / max(w, h)
    o, d = round(outline / k, 3), round(detail / k, 3)
    x, y, w, h = drawn_box(n, o, d, large)
    tx = size / 2 - (x + w / 2) * k
    ty = size / 2 - (y + h / 2) * k
    return g((big if large and big else draw)(o, d), tx, ty, 0, k)


def item_icon(n):
    return 100, 100, fitted_item(n, 100, ICON_FILL, ICON_OUTLINE, ICON_DETAIL)


def item_large(n):
    if n == 1:
        stage = ellipse(210, 392, 160, 14, P["ink"], sw=0, extra=' opacity="0.12"')
        return LARGE, LARGE, stage + fitted_item(n, LARGE, 396, LARGE_OUTLINE * 0.75,
                                                 LARGE_DETAIL * 0.75, True)
    stage = (ellipse(210, 214, 184, 184, P["cream-lo"], sw=0, extra=' opacity="0.7"')
             + ellipse(210, 392, 120, 14, P["ink"], sw=0, extra=' opacity="0.12"')
             + S.sparkle(58, 70, 16, P["white"]) + S.sparkle(370, 96, 11, P["white"])
             + S.sparkle(372, 346, 13, P["gold"]))
    return LARGE, LARGE, stage + fitted_item(n, LARGE, LARGE_FILL, LARGE_OUTLINE, LARGE_DETAIL,
                                             True)


# ---------------------------------------------------------------------------------------------
# Views: a room or a close-up, its background and one sprite per named object. Objects are drawn
# in the view's own 640 x 1136 coordinates; each sprite is the drawing cut to the object's box.

W, H = 640, 1136
MIN_HIT = 80


class View:
    def __init__(self, name, folder):
        self.name, self.folder = name, folder
        self.background = ""
        self.objects = []
        self.sprites = {}

    def bg(self, body):
        self.background += body

    def add(self, name, box, body=None, hit="auto", active=True, parent=None, sprite=None,
            note=None, grow=True):
        """One scene object. box: x, y, w, h of its sprite in view pixels (or of its hit area
        when it has no picture). hit: "auto" (the box, grown to 80 x 80), None (not tapped) or
        a box of its own. sprite: the sprite name when several objects share one picture.
        grow: widen the sprite to its drawing's ink (off for pictures that turn about their
        centre)."""
        x, y, w, h = (round(v) for v in box)
        if hit == "auto":
            hit = (x + w / 2 - max(w, MIN_HIT) / 2, y + h / 2 - max(h, MIN_HIT) / 2,
                   max(w, MIN_HIT), max(h, MIN_HIT))
        sprite_name = sprite or name
        path_ = None
        if body is not None:
            if grow:
                # The sprite takes in every stroke and glow of its drawing, so none is cut off.
                ix, iy, iw, ih = ink_extent(body)
                x1, y1 = max(x + w, ix + iw + 2), max(y + h, iy + ih + 2)
                x, y = min(x, ix - 2), min(y, iy - 2)
                # Even sizes keep the centre on a whole pixel, so the sprite draws crisp.
                w, h = x1 - x + (x1 - x) % 2, y1 - y + (y1 - y) % 2
            path_ = f"{self.folder}/{sprite_name}"
            if sprite_name not in self.sprites:
                self.sprites[sprite_name] = (w, h, g(body, -x, -y))
        elif sprite is not None:
            path_ = sprite if "/" in sprite else f"{self.folder}/{sprite}"
        entry = {"name": name, "sprite": path_, "x": x + w / 2, "y": y + h / 2,
                 "w": w, "h": h}
        if hit:
            hx, hy, hw, hh = hit
            entry["hit"] = {"x": round(hx + hw / 2, 1), "y": round(hy + hh / 2, 1),
                            "w": round(hw), "h": round(hh)}
        else:
            entry["hit"] = None
        entry["active"] = active
        if parent:
            entry["parent"] = parent
        if note:
            entry["note"] = note
        self.objects.append(entry)
        return entry


@functools.cache
def ink_extent(body, pad=300):
    """Ink extent (x, y, w, h) of a drawing in view pixels."""
    with tempfile.TemporaryDirectory() as tmp:
        src, png = pathlib.Path(tmp, "m.svg"), pathlib.Path(tmp, "m.png")
        src.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W + 2 * pad}" '
                       f'height="{H + 2 * pad}">{g(body, pad, pad)}</svg>', encoding="utf-8")
        subprocess.run(["rsvg-convert", str(src), "-o", str(png)], check=True)
        box = subprocess.run(["convert", str(png), "-format", "%@", "info:"], check=True,
                             capture_output=True, text=True).stdout
    dims, x, y = box.split("+")
    w, h = (int(v) for v in dims.split("x"))
    return int(x) - pad, int(y) - pad, w, h


def stone_wall(x0, y0, x1, y1, seed, tones=None, row_h=74, gap=6):
    """Stone blocks like the title's cell wall, laid over a mortar base."""
    rnd = __import__("random").Random(seed)
    tones = tones or ((P["stone"], 7), (P["stone-hi"], 2), (P["stone-lo"], 1))
    parts = [rect(x0, y0, x1 - x0, y1 - y0, 0, P["stone-lo"], sw=0)]
    for row, y in enumerate(range(int(y0) - 20, int(y1), row_h)):
        x = x0 - rnd.randint(10, 60) - (60 if row % 2 else 0)
        while x < x1:
            bw = rnd.choice((116, 128, 140, 152))
            fill = rnd.choices([t[0] for t in tones], [t[1] for t in tones])[0]
            parts.append(rect(x + gap / 2, y + gap / 2, bw - gap, row_h - gap, 10, fill, sw=0))
            parts.append(rect(x + gap / 2, y + row_h - gap / 2 - 14, bw - gap, 12, 6,
                              P["stone-lo"], sw=0, extra=' opacity="0.45"'))
            x += bw
    clip = f"wall{seed}"
    return (f'<defs><clipPath id="{clip}"><rect x="{x0}" y="{y0}" width="{x1 - x0}" '
            f'height="{y1 - y0}"/></clipPath></defs><g clip-path="url(#{clip})">'
            + "".join(parts) + "</g>")


def stone_floor(y0, y1=H, vx=320, vy=520):
    body = rect(0, y0, W, y1 - y0, 0, P["floor"], sw=0)
    body += rect(0, y0 - 6, W, 16, 0, P["shadow"], sw=0, extra=' opacity="0.8"')
    for x in range(-400, 1100, 150):
        body += line(f"M{vx + (x - vx) * (y0 + 10 - vy) / (y1 - vy):.1f},{y0 + 10} L{x},{y1}",
                     P["shadow"], S.SW_DETAIL, ' opacity="0.55"')
    y, step = y0 + 50, 60
    while y < y1:
        body += line(f"M0,{y} H{W}", P["shadow"], S.SW_DETAIL, ' opacity="0.55"')
        step += 14
        y += step
    return body


def vignette(strength=0.45):
    return ('<defs><radialGradient id="vignette" cx="50%" cy="42%" r="75%">'
            f'<stop offset="0.55" stop-color="{P["ink"]}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{P["ink"]}" stop-opacity="{strength}"/>'
            '</radialGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#vignette)"/>')


def crack(d, opacity=0.7):
    return line(d, P["shadow"], S.SW_DETAIL, f' opacity="{opacity}"')


def shadow_ellipse(cx, cy, rx, ry, opacity=0.22):
    return ellipse(cx, cy, rx, ry, P["ink"], sw=0, extra=f' opacity="{opacity}"')


def label(text_, cx, cy, size, fill, sw=6, family="Comfortaa", stroke=P["ink"], extra=""):
    """A clue letter or number: bold, filled, with an ink rim under the fill."""
    return (f'<text x="{cx:.1f}" y="{cy + size * 0.36:.1f}" font-family="{family}" '
            f'font-weight="bold" font-size="{size}" text-anchor="middle" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" paint-order="stroke"'
            f'{extra}>{esc(text_)}</text>')


def paw(cx, cy, s, fill=P["ink"], turn=0, opacity=1.0):
    """A cat's paw print: a pad and four toes, about 60 * s across."""
    body = ellipse(0, 8, 15, 12, fill, sw=0)
    for tx, ty, r in ((-16, -8, 6.5), (-6, -17, 7), (6, -17, 7), (16, -8, 6.5)):
        body += ellipse(tx, ty, r, r * 1.2, fill, sw=0)
    return g(body, cx, cy, turn, s * 1.3, f' opacity="{opacity}"')


def iron_bar(x, y0, y1, wbar=18):
    return (rect(x - wbar / 2, y0, wbar, y1 - y0, wbar / 2, P["iron"], sw=S.SW_DETAIL)
            + rect(x - wbar / 2 + 4, y0 + 6, 4, y1 - y0 - 12, 2, P["white"], sw=0,
                   extra=' opacity="0.3"')
            + rect(x + wbar / 2 - 6, y0 + 6, 3, y1 - y0 - 12, 1.5, P["iron-lo"], sw=0))


def screw_head(cx, cy, r, kind="slot", turn=30):
    body = circle(cx, cy, r, P["iron"], sw=S.SW_DETAIL + 1)
    body += path(f"M{cx - r * 0.5},{cy - r * 0.55} A{r * 0.8},{r * 0.8} 0 0 1 {cx + r * 0.4},"
                 f"{cy - r * 0.7}", "none", stroke=P["white"], sw=2.5, extra=' opacity="0.5"')
    if kind == "slot":
        body += g(rect(-r * 0.7, -r * 0.13, r * 1.4, r * 0.26, 1, P["ink"], sw=0), cx, cy, turn)
    else:
        body += hexagon(cx, cy, r * 0.48, P["iron-lo"], 2.5, turn)
    return body


def placed(frame_body, cx, cy, rot=0, sc=1.0):
    """An item drawing (made in its 100 x 100 frame) centred on (cx, cy), turned and scaled."""
    return g(g(frame_body, -50, -50), cx, cy, rot, sc)


def shine(x, y, w, h):
    return rect(x, y, w, h, min(w, h) / 2, P["white"], sw=0, extra=' opacity="0.3"')


def round_button(cx, cy, r, colour, inner=""):
    """A chunky round push button on a dark edge, as on the title screen."""
    return (circle(cx, cy + 8, r, P[colour + "-lo"] if colour + "-lo" in P else P["iron-lo"])
            + circle(cx, cy, r, P[colour])
            + path(f"M{cx - r * 0.7},{cy - r * 0.35} A{r * 0.8},{r * 0.8} 0 0 1 {cx + r * 0.55},"
                   f"{cy - r * 0.6}", "none", stroke=P["white"], sw=6, extra=' opacity="0.4"')
            + inner)


def ok_button(cx, cy, w=200, h=96):
    """The OK button of the puzzles: gold, a white tick (the same in every language)."""
    x, y = cx - w / 2, cy - h / 2
    body = rect(x, y + 10, w, h - 10, 26, P["gold-lo"])
    body += rect(x, y, w, h - 10, 26, P["gold"])
    body += rect(x + 14, y + 8, w - 28, 18, 9, P["white"], sw=0, extra=' opacity="0.3"')
    body += path(f"M{cx - 30},{cy - 6} L{cx - 8},{cy + 14} L{cx + 32},{cy - 26}", "none",
                 stroke=P["ink"], sw=22)
    body += path(f"M{cx - 30},{cy - 6} L{cx - 8},{cy + 14} L{cx + 32},{cy - 26}", "none",
                 stroke=P["white"], sw=12)
    return body


def white_cat_sitting(cx, base_y, s=1.0, mood="happy"):
    """The white cat sitting, as on the boot screen, with its base centred on (cx, base_y)."""
    w, h, body = S.sitting_cat()
    if mood != "happy":
        body = body.replace(S.cat_head(w / 2, 110, 0.86), S.cat_head(w / 2, 110, 0.86, mood))
    return g(body, cx - w / 2 * s, base_y - h * s, 0, s)


def boss_cat_head(cx, cy, s=1.0, mood="angry"):
    """The boss cat: big grey-striped head, a scar over one eye, a notched ear, heavy brows and a
    toothy grin. Comically menacing, not frightening."""
    def pt(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    ears = (path(f"M{pt(-60, -60)} L{pt(-100, -132)} L{pt(-118, -30)} Z", P["iron"], sw=S.SW)
            + path(f"M{pt(-72, -62)} L{pt(-98, -108)} L{pt(-106, -46)} Z", P["pink"], sw=0)
            + path(f"M{pt(60, -60)} L{pt(84, -104)} L{pt(96, -118)} L{pt(104, -100)} "
                   f"L{pt(118, -30)} Z", P["iron"], sw=S.SW))
    head = ellipse(cx, cy, 128 * s, 104 * s, P["iron"], sw=S.SW)
    stripes = "".join(path(d, "none", stroke=P["iron-lo"], sw=9 * s) for d in (
        f"M{pt(-20, -100)} L{pt(-12, -64)}", f"M{pt(0, -104)} L{pt(0, -60)}",
        f"M{pt(20, -100)} L{pt(12, -64)}", f"M{pt(-126, 0)} L{pt(-92, 6)}",
        f"M{pt(-122, 30)} L{pt(-90, 26)}", f"M{pt(126, 0)} L{pt(92, 6)}",
        f"M{pt(122, 30)} L{pt(90, 26)}"))
    muzzle = ellipse(cx, cy + 38 * s, 62 * s, 40 * s, P["stone-hi"], sw=0)
    eyes = ""
    for sx in (-1, 1):
        ex, ey = cx + sx * 48 * s, cy - 14 * s
        eyes += ellipse(ex, ey, 20 * s, 16 * s, P["gold"], sw=S.SW_DETAIL)
        eyes += ellipse(ex, ey, 6 * s, 13 * s, P["ink"], sw=0)
        eyes += circle(ex + 5 * s, ey - 6 * s, 3.5 * s, P["white"], sw=0)
        # Heavy brows slanting down to the middle.
        eyes += path(f"M{pt(sx * 78, -42)} L{pt(sx * 22, -28)}", "none", sw=11 * s)
    scar = (path(f"M{pt(30, -64)} L{pt(70, 10)}", "none", stroke=P["pink"], sw=7 * s)
            + "".join(path(f"M{pt(38 + i * 11, -50 + i * 20)} l{-10 * s:.1f},{4 * s:.1f}", "none",
                           stroke=P["ink"], sw=3) for i in range(4)))
    nose = path(f"M{pt(-12, 16)} L{pt(12, 16)} L{pt(0, 28)} Z", P["ink"], sw=2)
    if mood == "angry":
        mouth = (path(f"M{pt(-38, 44)} Q{pt(0, 70)} {pt(38, 44)} Q{pt(0, 56)} {pt(-38, 44)} Z",
                      P["red-lo"], sw=S.SW_DETAIL)
                 + path(f"M{pt(-24, 48)} L{pt(-18, 60)} L{pt(-12, 50)} Z", P["white"], sw=2)
                 + path(f"M{pt(24, 48)} L{pt(18, 60)} L{pt(12, 50)} Z", P["white"], sw=2))
    else:
        mouth = path(f"M{pt(-24, 42)} Q{pt(-12, 52)} {pt(0, 40)} Q{pt(12, 52)} {pt(24, 42)}",
                     "none", sw=S.SW_DETAIL)
    whiskers = "".join(path(f"M{pt(sx * 62, dy)} L{pt(sx * 132, dy + dd)}", "none",
                            sw=S.SW_DETAIL) for sx in (-1, 1) for dy, dd in ((30, -10), (44, 6)))
    return ears + head + stripes + muzzle + eyes + scar + nose + mouth + whiskers


def lamp(colour, cx, cy, r, lit):
    """One lamp of the sink cabinet's panel, in its colour's shape; dark when off."""
    if lit:
        glow = mark(colour, cx, cy, r * 1.35, sw=0, fill=P["white"])
        return (f'<g opacity="0.45">{glow}</g>' + mark(colour, cx, cy, r, sw=S.SW)
                + circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, P["white"], sw=0,
                         extra=' opacity="0.8"'))
    return mark(colour, cx, cy, r, sw=S.SW_DETAIL, fill=P["iron-lo"])


def code_text(code, cx, cy, size, colour, on=P["cream"]):
    """A written code such as "B=6": the colour's letter in its colour, its shape beside it."""
    c = CODES[code]
    return (mark(c["colour"], cx - size * 1.45, cy, size * 0.42, sw=S.SW_DETAIL + 1)
            + label(code, cx + size * 0.3, cy, size, P[MARKS[c["colour"]]["palette"]],
                    sw=size * 0.16))


CODES = {c["text"]: c for c in CLUES["codes"]}

# ---------------------------------------------------------------------------------------------
# Shared furniture of the cell block

def toilet_front(cx, base_y, s=1.0):
    """The cell's toilet seen from the front: a tank on the wall, the bowl and its seat."""
    def X(v):
        return cx + v * s

    def Y(v):
        return base_y + v * s
    body = shadow_ellipse(cx, base_y + 4 * s, 100 * s, 14 * s)
    body += rect(X(-62), Y(-300), 124 * s, 100 * s, 14 * s, P["white"])            # tank
    body += rect(X(-70), Y(-312), 140 * s, 22 * s, 10 * s, P["stone-hi"])
    body += rect(X(20), Y(-300), 26 * s, 10 * s, 4 * s, P["iron"], sw=S.SW_DETAIL)  # lever
    body += rect(X(-14), Y(-200), 28 * s, 40 * s, 4 * s, P["stone-hi"], sw=S.SW_DETAIL)
    body += path(f"M{X(-46)},{Y(-60)} L{X(-36)},{Y(0)} L{X(36)},{Y(0)} L{X(46)},{Y(-60)} Z",
                 P["stone-hi"])                                                       # foot
    body += path(f"M{X(-96)},{Y(-150)} Q{X(-96)},{Y(-52)} {X(0)},{Y(-52)} "
                 f"Q{X(96)},{Y(-52)} {X(96)},{Y(-150)} Z", P["white"])              # bowl
    body += ellipse(X(0), Y(-150), 98 * s, 22 * s, P["stone-hi"])                   # seat
    body += ellipse(X(0), Y(-150), 68 * s, 12 * s, P["night"], sw=S.SW_DETAIL)
    body += path(f"M{X(-80)},{Y(-120)} Q{X(-60)},{Y(-80)} {X(-10)},{Y(-72)}", "none",
                 stroke=P["stone-hi"], sw=8 * s)
    return body


def handrail(x0, x1, y, with_pipe=True, s=1.0):
    """The teal handrail on the wall: two brackets and, between them, a loose middle pipe."""
    body = ""
    for bx in (x0, x1):
        body += rect(bx - 18 * s, y - 40 * s, 36 * s, 80 * s, 8 * s, P["iron"])
        body += circle(bx, y - 26 * s, 4 * s, P["iron-lo"], sw=0)
        body += circle(bx, y + 26 * s, 4 * s, P["iron-lo"], sw=0)
    stub = 40 * s
    for a, b in ((x0, x0 + stub), (x1 - stub, x1)):
        body += rect(a, y - 11 * s, b - a, 22 * s, 8 * s, P["teal"])
        body += rect(a + 4, y - 7 * s, b - a - 8, 5 * s, 2, P["teal-hi"], sw=0)
    if with_pipe:
        body += pipe_run(x0 + stub, x1 - stub, y, s)
    return body


def pipe_run(a, b, y, s=1.0):
    body = rect(a, y - 11 * s, b - a, 22 * s, 8 * s, P["teal"])
    body += rect(a + 6, y - 7 * s, b - a - 12, 5 * s, 2, P["teal-hi"], sw=0)
    body += rect(a + 6, y + 4 * s, b - a - 12, 4 * s, 2, P["teal-lo"], sw=0)
    for x in (a, b):
        body += rect(x - 8 * s, y - 15 * s, 16 * s, 30 * s, 4 * s, P["iron"], sw=S.SW_DETAIL)
    return body


def bowl_full(cx, cy, s=1.0):
    """A red bowl heaped with cutlet rice: a golden breaded cutlet in slices over egg and rice,
    with a wisp of steam."""
    def pt(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    body = shadow_ellipse(cx, cy + 40 * s, 70 * s, 10 * s)
    body += path(f"M{pt(-64, -6)} Q{pt(-60, 40)} {pt(0, 40)} Q{pt(60, 40)} {pt(64, -6)} Z",
                 P["red"])
    body += path(f"M{pt(-56, 14)} Q{pt(0, 30)} {pt(56, 14)}", "none", stroke=P["red-lo"],
                 sw=S.SW_DETAIL)
    body += ellipse(cx, cy - 6 * s, 64 * s, 14 * s, P["red-lo"])
    body += path(f"M{pt(-58, -8)} Q{pt(-40, -40)} {pt(0, -40)} Q{pt(40, -40)} {pt(58, -8)} "
                 f"Q{pt(0, 6)} {pt(-58, -8)} Z", P["cream"], sw=S.SW_DETAIL)        # rice
    body += path(f"M{pt(-40, -14)} Q{pt(-30, -44)} {pt(6, -44)} Q{pt(40, -40)} {pt(44, -16)} "
                 f"Q{pt(0, -4)} {pt(-40, -14)} Z", P["gold"], sw=S.SW_DETAIL)      # egg
    for i in range(4):
        x = -32 + i * 20
        body += g(rect(-9 * s, -16 * s, 18 * s, 30 * s, 5 * s, P["wood-hi"], sw=S.SW_DETAIL)
                  + "".join(circle(dx * s, dy * s, 1.8 * s, P["gold-lo"], sw=0)
                            for dx, dy in ((-3, -8), (3, -2), (-2, 6))),
                  cx + x * s, cy - 28 * s, -8 + i * 5)
    body += path(f"M{pt(-10, -40)} Q{pt(8, -48)} {pt(10, -36)}", "none", stroke=P["green"],
                 sw=6 * s)
    for x in (-24, 6, 30):
        body += line(f"M{pt(x, -62)} q{8 * s},{-12 * s} 0,{-24 * s} q{-8 * s},{-12 * s} 0,"
                     f"{-24 * s}", P["white"], 5 * s, ' opacity="0.6"')
    return body


def bowl_empty(cx, cy, s=1.0):
    def pt(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    body = shadow_ellipse(cx, cy + 40 * s, 70 * s, 10 * s)
    body += path(f"M{pt(-64, -6)} Q{pt(-60, 40)} {pt(0, 40)} Q{pt(60, 40)} {pt(64, -6)} Z",
                 P["red"])
    body += path(f"M{pt(-56, 14)} Q{pt(0, 30)} {pt(56, 14)}", "none", stroke=P["red-lo"],
                 sw=S.SW_DETAIL)
    body += ellipse(cx, cy - 6 * s, 64 * s, 14 * s, P["red-lo"])
    body += ellipse(cx, cy - 4 * s, 52 * s, 9 * s, P["cream-lo"], sw=0)
    for dx, dy in ((-20, -6), (12, -2), (30, -7)):
        body += ellipse(cx + dx * s, cy + dy * s, 3 * s, 1.8 * s, P["white"], sw=1)
    return body


def drain_cover(cx, cy, w, h, screws=True, screw_kind="slot"):
    """A square iron drain cover with a grate and, at its corners, two screws."""
    body = rect(cx - w / 2 - 10, cy - h / 2 - 8, w + 20, h + 16, 12, P["shadow"], sw=0,
                extra=' opacity="0.6"')
    body += rect(cx - w / 2, cy - h / 2, w, h, 10, P["iron"])
    n = 5
    for i in range(n):
        x = cx - w / 2 + w * (i + 1) / (n + 1)
        body += rect(x - w * 0.035, cy - h * 0.3, w * 0.07, h * 0.6, w * 0.03, P["ink"], sw=0)
    body += rect(cx - w / 2 + 8, cy - h / 2 + 6, w - 16, 6, 3, P["white"], sw=0,
                 extra=' opacity="0.3"')
    if screws:
        r = min(w, h) * 0.09
        for sx in (-1, 1):
            body += screw_head(cx + sx * (w / 2 - r * 1.6), cy - h / 2 + r * 1.6, r, screw_kind)
    return body


def drain_open(cx, cy, w, h):
    body = rect(cx - w / 2 - 10, cy - h / 2 - 8, w + 20, h + 16, 12, P["shadow"], sw=0,
                extra=' opacity="0.6"')
    body += rect(cx - w / 2, cy - h / 2, w, h, 10, P["ink"])
    body += rect(cx - w / 2 + 6, cy - h / 2 + 6, w - 12, h * 0.25, 6, P["shadow"], sw=0)
    # The lifted cover leans on the pit's edge.
    body += g(rect(-w * 0.45, -h * 0.12, w * 0.9, h * 0.24, 6, P["iron"])
              + "".join(rect(-w * 0.36 + i * w * 0.18, -h * 0.05, w * 0.06, h * 0.1, 2,
                             P["ink"], sw=0) for i in range(5)),
              cx + w * 0.1, cy + h / 2 + h * 0.08, -6)
    return body


def cell_key(cx, cy, s=1.0, turn=-20):
    """The cell key: a big old gold key with a ring at its bow that a hook can catch."""
    return g(key_shape(S.SW / s, S.SW_DETAIL / s), cx, cy, turn, s)


def paper_lying(cx, cy, s=1.0, turn=-8):
    """The paper scraps as they lie on the floor: three torn strips, a hint of colour on each."""
    body = ""
    for i, colour in enumerate(("red", "blue", "green")):
        y = -18 + i * 16
        body += poly([(-34, y - 6), (-10, y - 8), (14, y - 5), (34, y - 7), (32, y + 7),
                      (8, y + 9), (-16, y + 6), (-35, y + 8)], P["cream"], sw=S.SW_DETAIL + 1)
        body += mark(colour, -24, y, 4.5, sw=1.5)
        body += line(f"M-14,{y} H{6 + i * 8}", P[MARKS[colour]["palette"]], 4)
    return g(body, cx, cy, turn, s)


def torch(cx, cy):
    """A wall torch with a gold flame: the corridor's only light."""
    body = ellipse(cx, cy - 30, 90, 90, P["gold"], sw=0, extra=' opacity="0.12"')
    body += rect(cx - 10, cy, 20, 70, 6, P["wood-lo"])
    body += rect(cx - 22, cy + 40, 44, 14, 5, P["iron"], sw=S.SW_DETAIL)
    body += path(f"M{cx},{cy - 60} C{cx + 30},{cy - 30} {cx + 26},{cy + 4} {cx},{cy + 4} "
                 f"C{cx - 26},{cy + 4} {cx - 30},{cy - 30} {cx},{cy - 60} Z", P["gold"])
    body += path(f"M{cx},{cy - 30} C{cx + 14},{cy - 14} {cx + 12},{cy + 2} {cx},{cy + 2} "
                 f"C{cx - 12},{cy + 2} {cx - 14},{cy - 14} {cx},{cy - 30} Z", P["cream"], sw=0)
    return body


def bars_row(x0, x1, y0, y1, step=64, skip=None, rails=True):
    """Cell bars from x0 to x1 with top and bottom rails; `skip` is an x range left open (the
    door's place)."""
    body = ""
    x = x0 + step / 2
    while x < x1:
        if not (skip and skip[0] <= x <= skip[1]):
            body += iron_bar(x, y0 + 10, y1 - 10)
        x += step
    if rails:
        for y in (y0, y1 - 24):
            body += rect(x0 - 10, y, x1 - x0 + 20, 24, 8, P["iron"])
            body += rect(x0, y + 4, x1 - x0, 5, 2.5, P["white"], sw=0, extra=' opacity="0.3"')
            x = x0 + step / 2
            while x < x1:
                body += circle(x, y + 12, 4, P["iron-lo"], sw=0)
                x += step
    return body


def cell_door(x0, y0, w, h):
    """The barred door of the cell with its lock plate and keyhole."""
    body = rect(x0, y0, w, h, 10, "none", sw=0)
    for i in range(4):
        body += iron_bar(x0 + 28 + i * (w - 56) / 3, y0 + 8, y0 + h - 8, 20)
    for y in (y0, y0 + h / 2 - 12, y0 + h - 24):
        body += rect(x0, y, w, 24, 8, P["iron"])
        body += rect(x0 + 8, y + 4, w - 16, 5, 2.5, P["white"], sw=0, extra=' opacity="0.3"')
    lx, ly = x0 + w - 64, y0 + h / 2 - 60
    body += rect(lx, ly, 70, 120, 12, P["iron-lo"])
    body += rect(lx + 6, ly + 6, 58, 12, 6, P["white"], sw=0, extra=' opacity="0.25"')
    body += circle(lx + 35, ly + 52, 11, P["ink"], sw=0)
    body += rect(lx + 30, ly + 56, 10, 26, 3, P["ink"], sw=0)
    for y in (y0 + 60, y0 + h - 60):
        body += rect(x0 - 10, y - 14, 22, 28, 6, P["iron-lo"], sw=S.SW_DETAIL)
    return body

# ---------------------------------------------------------------------------------------------
# Rooms 1 to 5

FLOOR_Y = 800


def cell_backdrop(seed, floor_y=FLOOR_Y):
    return stone_wall(0, 0, W, floor_y, seed) + stone_floor(floor_y)


def room1():
    """The cell's washroom wall: the toilet, the handrail beside it, the sink with its cabinet."""
    v = View("Room1", "Images/Room1")
    v.bg(cell_backdrop(11))
    v.bg(crack("M560,300 l-14,20 l10,18") + crack("M70,720 l16,18 l-8,16"))
    v.bg(shadow_ellipse(440, 812, 110, 14))
    # A small vent high on the wall and a drain mark on the floor.
    v.bg(rect(250, 150, 140, 70, 12, P["stone-lo"]) + "".join(
        iron_bar(268 + i * 26, 156, 214, 10) for i in range(5)))
    v.add("Toilet", (100, 500, 210, 330), toilet_front(205, 820, 1.0))
    v.add("Handrail1", (118, 380, 224, 90), handrail(140, 320, 425))
    v.add("Handrail2", (118, 380, 224, 90), handrail(140, 320, 425, False), active=False)

    # The sink: a basin on the wall over a wooden cabinet.
    sink = rect(350, 450, 190, 30, 12, P["white"])
    sink += path("M356,478 Q360,540 445,540 Q530,540 534,478 Z", P["white"])
    sink += path("M372,490 Q380,526 445,526", "none", stroke=P["stone-hi"], sw=8)
    sink += rect(430, 396, 16, 56, 6, P["iron"], sw=S.SW_DETAIL)
    sink += rect(430, 396, 52, 16, 6, P["iron"], sw=S.SW_DETAIL)
    sink += circle(436, 392, 10, P["red"], sw=S.SW_DETAIL)
    cab = rect(360, 540, 170, 262, 10, P["wood-lo"])
    v.add("Sink", (345, 386, 195, 420), sink + cab)
    interior = rect(372, 552, 146, 240, 6, P["ink"], sw=0)
    interior += rect(372, 552, 146, 30, 6, P["shadow"], sw=0)
    opened = interior + rect(516, 540, 22, 262, 6, P["wood"])  # the door swung to the side
    v.add("SinkDoorOpenObject", (370, 538, 170, 266), opened, hit=None, active=False)
    pipe = (rect(436, 552, 20, 120, 6, P["teal"]) + rect(436, 664, 60, 20, 6, P["teal"])
            + rect(440, 556, 5, 110, 2, P["teal-hi"], sw=0))
    tape = rect(418, 592, 56, 14, 3, P["stone-hi"], sw=S.SW_DETAIL) + rect(
        418, 628, 56, 14, 3, P["stone-hi"], sw=S.SW_DETAIL)
    driver_small = placed(item_screwdriver(S.SW / 1.0, S.SW_DETAIL / 1.0), 420, 620, -50, 1.0)
    v.add("SinkPipe1", (404, 550, 100, 140), pipe + driver_small + tape, hit=None,
          parent="SinkDoorOpenObject")
    v.add("SinkPipe2", (404, 550, 100, 140), pipe, hit=None, active=False,
          parent="SinkDoorOpenObject")
    # Untaped, the screwdriver hangs on the pipe as the cabinet's close-up shows it.
    v.add("Driver", (380, 580, 84, 84), driver_small, hit=None, active=False,
          parent="SinkDoorOpenObject")
    v.add("SinkHoleClose", (450, 752, 64, 36), drain_cover(482, 770, 56, 28, True, "hex"),
          hit=None, parent="SinkDoorOpenObject")
    v.add("SinkHoleOpen", (450, 752, 64, 36), drain_open(482, 770, 56, 28), hit=None,
          active=False, parent="SinkDoorOpenObject")
    door = rect(372, 552, 146, 240, 8, P["wood"])
    door += rect(384, 566, 122, 212, 6, "none", stroke=P["wood-lo"], sw=S.SW_DETAIL)
    door += circle(500, 676, 7, P["gold"], sw=S.SW_DETAIL)
    v.add("SinkDoorCloseObject", (370, 550, 150, 244), door, hit=None)
    panel = rect(392, 596, 96, 96, 12, P["teal"])
    panel += rect(398, 602, 84, 12, 6, P["teal-hi"], sw=0)
    # The close-up's panel in small: each colour's button and its row of lamps, all dark.
    for i, colour in enumerate(CLUES["lampPuzzle"]["buttons"]):
        y = 624 + i * 24
        for k in range(CLUES["lampPuzzle"]["lamps"]):
            panel += mark(colour, 426 + k * 13.5, y, 5, sw=1.6, fill=P["iron-lo"])
        panel += mark(colour, 406, y, 7.5, sw=2)
    v.add("SinkDoorPanel", (390, 594, 100, 100), panel, parent="SinkDoorCloseObject")
    v.bg(vignette())
    return v


def room2():
    """The cell door: bars across the room, the corridor beyond with the bowl of rice, the drain,
    the paper scraps and the key out of reach."""
    v = View("Room2", "Images/Room2")
    v.bg(stone_wall(0, 0, W, 780, 21, ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))))
    v.bg(rect(0, 0, W, 780, 0, P["ink"], sw=0, extra=' opacity="0.18"'))
    v.bg(torch(470, 330))
    v.bg(stone_floor(780, 900, 320, 420))
    v.bg(rect(0, 780, W, 120, 0, P["ink"], sw=0, extra=' opacity="0.15"'))
    v.bg(stone_floor(900) + rect(0, 900, W, 10, 0, P["shadow"], sw=0))
    v.add("HoleClose", (330, 808, 120, 56), drain_cover(390, 836, 110, 46), hit=None)
    v.add("HoleOpen1", (330, 808, 120, 64), drain_open(390, 836, 110, 46), hit=None,
          active=False)
    v.add("Bowl1", (70, 770, 124, 100), bowl_full(132, 822, 0.9))
    v.add("Bowl2", (70, 770, 124, 100), bowl_empty(132, 822, 0.9), hit=None, active=False)
    v.add("Key", (523, 800, 90, 80), cell_key(568, 840, 0.95, -10))
    v.add("Paper", (412, 806, 108, 84), paper_lying(466, 848, 1.55))
    bowl_anim(v)
    bars = bars_row(0, W, 130, 910, 64, skip=(200, 440))
    v.add("Bars", (0, 120, W, 800), bars, hit=None,
          note="decoration in front of the corridor; no collider, so taps reach the objects "
               "behind it")
    v.add("DoorOpenCollider", (205, 160, 230, 640), None, active=False,
          note="the open doorway; no picture")
    v.add("FenceDoorClose", (200, 140, 240, 760), cell_door(204, 142, 232, 756),
          hit=(200, 140, 240, 660),
          note="slides to local x 230 (design x 550) when the key is used; the hit area moves "
               "with it and stops above the floor so the paper and the bowl stay tappable")
    v.add("GameOverImage", (40, 460, 560, 200), None, hit=None, active=False,
          sprite="Images/Title_Texture/GameOverImage",
          note="language sprite; the rooms swap in the language sheet's GameOverImage")
    v.bg(vignette(0.4))
    return v


def bowl_anim(v):
    """The failure with the bowl: the pipe pokes through the bars, the bowl tips over, and the
    boss cat looms up over the corridor, furious about its dinner."""
    pipe = g(pipe_shape(4.5 / 2.6, 2.4 / 2.6, 84), 250, 820, 12, 2.6)
    v.add("BowlAnimation", (0, 0, W, 1136), None, hit=None, active=False,
          note="the failure clip's root; its children are the frames below")
    v.add("BowlAnimation_Pipe", (120, 760, 280, 120), pipe, hit=None, parent="BowlAnimation")
    spill = g(bowl_empty(0, 0, 0.9), 150, 842, 100)
    spill += "".join(ellipse(x, y, 14, 8, P["cream"], sw=S.SW_DETAIL)
                     for x, y in ((196, 872), (224, 862), (206, 884), (250, 876)))
    spill += g(rect(-16, -10, 32, 20, 5, P["wood-hi"], sw=S.SW_DETAIL), 236, 850, 20)
    v.add("BowlAnimation_Spill", (90, 780, 200, 120), spill, hit=None, parent="BowlAnimation")
    boss = boss_cat_head(320, 420, 1.5, "angry")
    boss += "".join(path(d, P["red"], sw=S.SW_DETAIL) for d in (
        "M470,200 l16,-30 l10,34 Z", "M500,240 l34,-10 l-20,28 Z", "M440,180 l4,-34 l20,28 Z"))
    v.add("BowlAnimation_Boss", (110, 150, 420, 440), boss, hit=None, parent="BowlAnimation")


def jagged(cx, cy, r_out, r_in, points, seed, turn=0.0):
    """A burst outline: POINTS spikes of uneven length between R_IN and R_OUT."""
    rnd = __import__("random").Random(seed)
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + 180 * i / points + rnd.uniform(-6, 6))
        r = (r_out * rnd.uniform(0.78, 1.0)) if i % 2 == 0 else r_in * rnd.uniform(0.85, 1.05)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def stone_chip(cx, cy, s, turn, tone="stone"):
    """A chip of wall stone, lit on top and shaded below."""
    pts = [(-14, -6), (-4, -15), (12, -11), (15, 5), (3, 14), (-12, 10)]
    shade = [(3, 14), (15, 5), (12, -11), (6, 2)]
    body = poly(pts, P[tone], sw=S.SW_DETAIL) + poly(shade, P["stone-lo"], sw=0)
    body += poly(pts, "none", sw=S.SW_DETAIL)
    return g(body, cx, cy, turn, s)


def blast_flash(cx, cy):
    """The blast at its height: a warm glow, a red, a gold and a white burst one inside the
    other, sparks and chips of stone flying out along speed lines. Kept narrow enough that at the
    clip's largest scale it stays clear of the walking arrows."""
    body = circle(cx, cy, 172, P["gold"], sw=0, extra=' opacity="0.28"')
    body += circle(cx, cy, 134, P["cream"], sw=0, extra=' opacity="0.35"')
    rnd = __import__("random").Random(7)
    for i in range(14):
        a = math.radians(i * 360 / 14 + rnd.uniform(-8, 8))
        r0, r1 = 120, rnd.uniform(150, 168)
        body += line(f"M{cx + r0 * math.cos(a):.1f},{cy + r0 * math.sin(a):.1f} "
                     f"L{cx + r1 * math.cos(a):.1f},{cy + r1 * math.sin(a):.1f}", P["cream"], 5,
                     ' opacity="0.9"')
    body += path(jagged(cx, cy, 150, 96, 11, 3), P["red"])
    body += path(jagged(cx, cy, 150, 96, 11, 3), P["red-lo"], sw=0, extra=' opacity="0.35" '
                 f'transform="translate(0,8)"')
    body += path(jagged(cx, cy, 150, 96, 11, 3), "none")
    body += path(jagged(cx, cy, 116, 72, 10, 5, 14), P["gold"], sw=S.SW_DETAIL + 1)
    body += path(jagged(cx, cy, 76, 48, 9, 8, 4), P["cream"], sw=S.SW_DETAIL)
    body += circle(cx, cy - 4, 30, P["white"], sw=0)
    for x, y, r in ((cx - 118, cy - 96, 12), (cx + 126, cy - 70, 10), (cx + 100, cy + 112, 12),
                    (cx - 104, cy + 104, 9), (cx + 6, cy - 150, 10)):
        body += S.sparkle(x, y, r, P["white"])
    for x, y, s_, a in ((cx - 150, cy - 40, 1.2, 20), (cx + 152, cy + 20, 1.1, -30),
                        (cx - 60, cy + 150, 1.0, 50), (cx + 70, cy - 148, 0.9, -10)):
        body += stone_chip(x, y, s_, a)
    return body


def blast_smoke(cx, cy):
    """The dust after the blast: one billowing cloud with a single outline, lit on top and
    shaded below, with specks of grit and a few chips falling out of it."""
    puffs = ((-92, 44, 58), (94, 50, 54), (-40, -52, 64), (50, -44, 68), (0, 62, 70),
             (-128, -6, 40), (132, 0, 42), (-4, -112, 46), (-86, -96, 30), (92, -100, 32),
             (-150, 60, 26), (152, 66, 28), (-40, 118, 40), (52, 116, 38))
    def circles(fill, grow=0.0, dx=0.0, dy=0.0, k=1.0, extra=""):
        return "".join(circle(cx + x + dx * r, cy + y + dy * r, r * k + grow, fill, sw=0, extra=extra)
                       for x, y, r in puffs)
    body = circles(P["ink"], grow=S.SW_DETAIL + 0.5)
    body += circles(P["stone"])
    body += circles(P["stone-hi"], dx=-0.1, dy=-0.22, k=0.8)
    body += circles(P["white"], dx=-0.28, dy=-0.42, k=0.32, extra=' opacity="0.35"')
    rnd = __import__("random").Random(12)
    for _ in range(30):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(30, 180)
        body += circle(cx + d * math.cos(a), cy + d * math.sin(a) * 0.85, rnd.uniform(2.5, 5),
                       P["shadow"], sw=0, extra=' opacity="0.55"')
    body += stone_chip(cx - 70, cy + 150, 0.9, 30) + stone_chip(cx + 96, cy + 140, 0.8, -20, "stone-lo")
    body += stone_chip(cx + 150, cy - 60, 0.7, 10) + stone_chip(cx - 158, cy - 50, 0.7, -40, "stone-lo")
    return body


def blast_scorch(cx, cy):
    """Round the blasted hole: soot on the stones and cracks running out from the rim."""
    body = ellipse(cx, cy, 196, 214, P["ink"], sw=0, extra=' opacity="0.18"')
    body += ellipse(cx, cy, 172, 190, P["ink"], sw=0, extra=' opacity="0.16"')
    for a, ln in ((-150, 46), (-100, 40), (-40, 52), (10, 44), (60, 38), (130, 50), (170, 42)):
        r = math.radians(a)
        x0, y0 = cx + 150 * math.cos(r), cy + 170 * math.sin(r)
        x1, y1 = x0 + ln * math.cos(r + 0.3), y0 + ln * math.sin(r + 0.3)
        x2, y2 = x1 + ln * 0.6 * math.cos(r - 0.4), y1 + ln * 0.6 * math.sin(r - 0.4)
        body += crack(f"M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}", 0.85)
    return body


def room3():
    """The cracked wall: a plaster patch of another colour in the stones, the white cat, and the
    wooden board on the floor."""
    v = View("Room3", "Images/Room3")
    v.bg(cell_backdrop(31))
    v.bg(crack("M90,180 l18,22 l-10,18") + crack("M540,700 l-14,16 l8,14"))
    # The tally marks of the title's cell.
    for group in range(2):
        gx = 460 + group * 60
        v.bg("".join(line(f"M{gx + i * 11},180 l2,50", P["shadow"], 5) for i in range(4))
             + line(f"M{gx - 8},222 l48,-30", P["shadow"], 5))
    patch = rect(190, 290, 260, 280, 26, P["cream-lo"])
    patch += rect(200, 300, 240, 30, 14, P["cream"], sw=0, extra=' opacity="0.6"')
    patch += crack("M230,330 l30,40 l-12,30 l26,36", 0.9)
    patch += crack("M400,320 l-24,36 l14,24 l-20,40", 0.9)
    patch += crack("M300,560 l10,-40 l26,-10 l6,-30", 0.9)
    v.add("WallQuest1", (186, 286, 268, 288), patch)
    opened = rect(190, 290, 260, 280, 26, P["ink"])
    opened += rect(206, 306, 228, 248, 16, P["teal-lo"], sw=S.SW_DETAIL)
    for (cx, cy), colour in zip(((270, 370), (370, 370), (320, 470)),
                                [r["colour"] for r in CLUES["wallDial"]["rods"]]):
        opened += circle(cx, cy, 34, P[MARKS[colour]["palette"]], sw=S.SW_DETAIL)
        opened += mark(colour, cx, cy, 12, sw=2, fill=P["white"])
    v.add("WallQuest2", (186, 286, 268, 288), opened, active=False)
    # The explosion, its frames under "HoleObject"; the clip ends on "Hole".
    hole = blast_scorch(320, 450)
    hole += ellipse(320, 450, 150, 170, P["shadow"])
    hole += ellipse(320, 470, 124, 140, P["ink"], sw=0)
    # A glimpse of the pipe room beyond: a teal pipe and its glint in the dark.
    hole += (f'<defs><clipPath id="beyond"><ellipse cx="320" cy="470" rx="124" ry="140"/>'
             f'</clipPath></defs><g clip-path="url(#beyond)" opacity="0.8">'
             + rect(180, 420, 300, 34, 12, P["teal-lo"], sw=S.SW_DETAIL)
             + rect(180, 426, 300, 8, 4, P["teal"], sw=0)
             + rect(360, 300, 34, 130, 12, P["teal-lo"], sw=S.SW_DETAIL)
             + rect(350, 410, 54, 54, 10, P["iron-lo"], sw=S.SW_DETAIL)
             + rect(190, 560, 260, 60, 0, P["shadow"], sw=0) + "</g>")
    hole += "".join(g(rect(-22, -14, 44, 28, 8, P["stone"], sw=S.SW_DETAIL), x, y, a)
                    for x, y, a in ((190, 360, 30), (452, 420, -20), (208, 560, 12),
                                    (440, 566, -30), (320, 284, 6)))
    rubble = "".join(g(rect(-26, -16, 52, 32, 10, P[t], sw=S.SW_DETAIL), x, y, a)
                     for x, y, a, t in ((200, 790, 10, "stone"), (260, 810, -14, "stone-lo"),
                                        (400, 800, 20, "stone"), (450, 820, -6, "cream-lo"),
                                        (330, 828, 4, "stone-hi")))
    v.add("HoleObject", (0, 0, W, 1136), None, hit=None, active=False,
          note="explosion root with the animator; its frames are the children below")
    flash = blast_flash(320, 440)
    v.add("HoleObject_Flash", (66, 186, 508, 508), flash, hit=None, parent="HoleObject",
          active=False)
    smoke = blast_smoke(320, 430)
    v.add("HoleObject_Smoke", (110, 230, 420, 400), smoke, hit=None, parent="HoleObject",
          active=False)
    v.add("Hole", (166, 270, 308, 360), hole, parent="HoleObject", active=False)
    v.add("HoleImage", (166, 270, 308, 590), hole + rubble, active=False,
          note="the blasted wall on every later visit")
    v.objects[-1]["hit"] = {"x": 320, "y": 450, "w": 308, "h": 360}
    v.add("WhiteCat", (392, 610, 144, 210), white_cat_sitting(464, 818, 0.62))
    v.add("WoodRod", (106, 830, 190, 100),
          placed(item_board(S.SW / 2.2, S.SW_DETAIL / 2.2), 200, 880, 18, 2.2))
    v.bg(vignette())
    return v


def room4():
    """The bed: straw mattress, pillow, a pole at its head, and a board screwed to its foot."""
    v = View("Room4", "Images/Room4")
    v.bg(cell_backdrop(41))
    wx, wy = 130, 130
    v.bg(rect(wx - 14, wy - 14, 208, 188, 22, P["stone-hi"])
         + rect(wx, wy, 180, 160, 14, P["night"], sw=S.SW_DETAIL)
         + circle(wx + 130, wy + 56, 26, P["cream"], sw=S.SW_DETAIL)
         + S.sparkle(wx + 40, wy + 44, 9, P["cream"], sw=0)
         + "".join(iron_bar(wx + 24 + i * 44, wy - 6, wy + 166, 14) for i in range(4)))
    v.bg(crack("M520,260 l-14,20 l10,18"))
    v.bg(shadow_ellipse(330, 866, 230, 16))
    bed = rect(112, 430, 22, 440, 8, P["wood-lo"])                     # the pole at the head
    bed += circle(123, 428, 16, P["wood"])
    bed += rect(120, 700, 410, 60, 12, P["wood"])                      # frame
    bed += rect(132, 706, 386, 10, 5, P["wood-hi"], sw=0)
    bed += rect(140, 750, 24, 110, 6, P["wood-lo"]) + rect(440, 750, 24, 110, 6, P["wood-lo"])
    bed += rect(130, 650, 380, 64, 24, P["cream-lo"])                  # mattress
    bed += "".join(line(f"M{x},672 l18,-6", P["wood-hi"], S.SW_DETAIL)
                   for x in (250, 310, 370, 430))
    bed += path("M150,648 Q150,610 200,610 L250,614 Q280,620 276,650 Z", P["cream"])  # pillow
    bed += line("M176,630 Q206,622 240,630", P["cream-lo"], S.SW_DETAIL)
    foot = rect(470, 600, 64, 270, 10, P["wood"])
    foot += rect(476, 606, 14, 256, 6, P["wood-hi"], sw=0, extra=' opacity="0.7"')
    foot += rect(478, 700, 48, 76, 6, P["wood-lo"], sw=S.SW_DETAIL)
    foot += mark("blue", 502, 738, 14, sw=S.SW_DETAIL)  # the code's mark; its close-up reads it
    v.add("Bed", (104, 410, 434, 470), bed + foot,
          hit=(104, 560, 344, 310))
    # The hook on the pole by the pillow, as the bed's close-up shows it, until it is taken.
    hook = rect(123, 520, 46, 10, 4, P["iron"], sw=S.SW_DETAIL)
    hook += g(hook_shape(S.SW / 1.35, S.SW_DETAIL / 1.35), 156, 575, 0, 1.35)
    v.add("Hook", (116, 500, 84, 130), hook, hit=None,
          note="hangs on the pole by the pillow; hidden once the hook is taken (GetItemHook)")
    plate = rect(474, 694, 56, 88, 8, P["wood-hi"])
    plate += line("M482,716 Q500,712 520,720", P["wood"], S.SW_DETAIL)
    plate += screw_head(486, 706, 6) + screw_head(518, 770, 6, turn=-20)
    v.add("Plate", (470, 690, 64, 96), plate, hit=None)
    v.add("PlateClickObject", (452, 680, 100, 116), None,
          note="the tap on the bed's foot; no picture")
    v.bg(vignette())
    return v


def room5():
    """The corridor outside the cell: the cell's bars with the open door and a sign hung on
    them, the bowl of cutlet rice on the floor, and a drain cover."""
    v = View("Room5", "Images/Room5")
    tones = ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))
    v.bg(stone_wall(0, 0, W, 780, 51, tones))
    v.bg(rect(0, 0, W, 780, 0, P["ink"], sw=0, extra=' opacity="0.15"'))
    v.bg(torch(540, 280))
    v.bg(stone_floor(780))
    # The guard's stool against the far wall.
    v.bg(shadow_ellipse(520, 790, 70, 10)
         + rect(458, 700, 22, 90, 6, P["wood-lo"]) + rect(560, 700, 22, 90, 6, P["wood-lo"])
         + rect(446, 676, 148, 30, 10, P["wood"]) + rect(456, 682, 128, 8, 4, P["wood-hi"], sw=0))
    # The cell seen through its bars: dark inside, its window and straw bed. Before the key the
    # door stands shut in its doorway (x 190 to 300); once room 2 has opened it, it has slid along
    # the bars to the right and the doorway stands empty, lit from the corridor.
    cell = rect(100, 120, 300, 680, 0, P["ink"], sw=0, extra=' opacity="0.6"')
    cell += rect(100, 690, 300, 110, 0, P["shadow"], sw=0, extra=' opacity="0.7"')
    cell += rect(150, 210, 90, 80, 10, P["night"], sw=S.SW_DETAIL, extra=' opacity="0.8"')
    cell += "".join(iron_bar(168 + i * 27, 206, 294, 8) for i in range(3))
    cell += rect(120, 650, 130, 44, 16, P["cream-lo"], sw=S.SW_DETAIL, extra=' opacity="0.75"')
    doorway = rect(192, 134, 126, 652, 0, P["gold"], sw=0, extra=' opacity="0.18"')
    doorway += path("M192,786 L318,786 L344,800 L166,800 Z", P["gold"], sw=0, extra=' opacity="0.25"')
    shut = cell + bars_row(100, 400, 110, 800, 50, skip=(190, 300)) + cell_door(186, 128, 120, 664)
    opened = cell + doorway + bars_row(100, 400, 110, 800, 50, skip=(190, 330)) + cell_door(322, 128, 120, 664)
    # One tap area goes back into the cell in both states; only the picture under it changes.
    v.add("Fence", (100, 104, 320, 696), hit=(100, 104, 300, 696),
          note="the cell: tapping it goes back into the cell, with the door shut or open")
    v.add("FenceClose", (94, 104, 330, 700), shut, hit=None, parent="Fence", sprite="Fence",
          note="the cell's door shut and locked")
    v.add("FenceOpen", (94, 104, 330, 700), opened, hit=None, active=False, parent="Fence",
          note="shown once room 2's door is open (flag DoorOpen): the door slid aside, the doorway empty")
    sign = line("M140,372 L168,330 L200,372", P["wood-lo"], 4) + circle(168, 330, 6, P["iron"])
    sign += rect(100, 370, 142, 92, 12, P["wood-hi"])
    sign += rect(108, 376, 126, 10, 5, P["white"], sw=0, extra=' opacity="0.3"')
    sign += code_text("R=T", 178, 418, 34, "red")
    v.add("HintText", (96, 318, 150, 150), sign, hit=(100, 318, 146, 150),
          note="the red code; opens its close-up")
    v.add("Bowl1", (400, 748, 150, 104), bowl_full(474, 802, 1.0))
    v.add("Bowl2", (400, 748, 150, 104), bowl_empty(474, 802, 1.0), active=False)
    v.add("Hole1", (190, 852, 150, 84), drain_cover(265, 892, 130, 64))
    v.add("Hole2", (190, 852, 150, 84), drain_open(265, 892, 130, 64), active=False)
    anim = circle(320, 470, 270, P["gold"], extra=' opacity="0.95"')
    anim += path(S.star_path(320, 470, 262, 200, 16), P["cream"], sw=0, extra=' opacity="0.6"')
    anim += bowl_full(320, 500, 3.0)
    anim += g(rect(-8, -150, 16, 300, 8, P["wood-hi"]), 470, 330, 30)
    anim += g(rect(-8, -150, 16, 300, 8, P["wood-hi"]), 500, 350, 22)
    v.add("BowlAnim", (46, 196, 548, 548), anim, active=False,
          note="shown at alpha 0, faded in over 1 s; a tap on it fades it out")
    # Lettered across the top of the cut-in, over the steam: clear of its bowl and of the room's.
    v.add("BowlAnimText", (60, 120, 520, 170), None, hit=None, active=False,
          sprite="Images/Title_Texture/BowlAnimText", parent="BowlAnim",
          note="language sprite from the language sheet; alpha 0 with BowlAnim")
    v.bg(vignette(0.4))
    return v

# ---------------------------------------------------------------------------------------------
# Close-ups

def detail(room, name):
    return View(f"Detail_{name}", f"Images/Room{room}/Detail_{name}")


def close_wall(seed, tones=None):
    """A close-up's wall: bigger stones, so the view reads as nearer than the room."""
    return stone_wall(0, 0, W, H, seed, tones, row_h=120, gap=8)


def detail_toilet():
    """Looking down into the toilet bowl: five muddy cat footprints walk up its inside, each with
    its number, to the left or right of the bowl's middle seam."""
    v = detail(1, "Toilet")
    v.bg(rect(0, 0, W, H, 0, P["stone"], sw=0))
    for y in range(0, H, 106):
        for x in range(-53 if (y // 106) % 2 else 0, W, 106):
            v.bg(rect(x + 3, y + 3, 100, 100, 10, P["stone-hi"], sw=0))
    v.bg(rect(110, -20, 420, 150, 24, P["white"]))                     # the tank behind
    v.bg(rect(130, 96, 380, 20, 10, P["stone-hi"], sw=0))
    v.bg(rect(70, 100, 500, 60, 20, P["stone-hi"]))                      # the raised lid
    # The seat ends well above the close-up's way back at the foot of the screen.
    v.bg(ellipse(320, 512, 290, 320, P["stone-hi"], sw=S.SW))           # the seat
    v.bg(ellipse(320, 512, 290, 320, "none", stroke=P["white"], sw=10,
                 extra=' opacity="0.6"'))
    v.bg(ellipse(320, 522, 226, 262, P["white"]))                        # the bowl's inside
    v.bg(path("M130,440 Q150,310 260,276", "none", stroke=P["stone-hi"], sw=12))
    v.bg(ellipse(320, 722, 92, 48, P["sky"], sw=S.SW_DETAIL, extra=' opacity="0.55"'))
    v.bg(line("M320,272 V690", P["stone-lo"], 4, ' stroke-dasharray="18 14"'))
    prints = CLUES["footprints"]["prints"]
    top, bottom = 312, 668
    step = (bottom - top) / (len(prints) - 1)
    for i, fp in enumerate(prints):
        y = bottom - i * step
        right = fp["side"] == "right"
        x = 400 if right else 240
        v.bg(paw(x, y, 1.0, P["wood-lo"], 10 if right else -10, 0.9))
        nx = x + (86 if right else -86)
        v.bg(circle(nx, y, 26, P["cream"], sw=S.SW_DETAIL)
             + label(str(fp["number"]), nx, y, 36, P["ink"], sw=0))
    v.bg(vignette(0.35))
    return v


HANDRAIL_Y = 290


def handrail_button(pushed):
    """The handrail's push button: gold, with a cat's paw; pushed, the face sinks onto its edge."""
    w = h = 130
    cx, cy, r = 65, 58 if not pushed else 66, 52
    body = circle(65, 72, r, P["gold-lo"])
    body += circle(cx, cy, r, P["gold"] if not pushed else P["gold-lo"])
    if not pushed:
        body += path(f"M{cx - 36},{cy - 20} A40,40 0 0 1 {cx + 26},{cy - 34}", "none",
                     stroke=P["white"], sw=7, extra=' opacity="0.45"')
    body += paw(cx, cy + 4, 0.95, P["ink"])
    return w, h, body


def detail_handrail():
    """The handrail up close: the middle pipe between two brackets, a paw button on each bracket
    plate (button 1 on the right, button 2 on the left) and the OK button."""
    v = detail(1, "Handrail")
    v.bg(close_wall(12))
    y = HANDRAIL_Y
    for bx in (170, 470):
        v.bg(rect(bx - 80, y - 90, 160, 440, 20, P["iron"]))
        v.bg(rect(bx - 70, y - 80, 140, 16, 8, P["white"], sw=0, extra=' opacity="0.3"'))
        v.bg("".join(screw_head(bx + dx, yy, 9) for dx in (-54, 54) for yy in (y - 62, y + 324)))
        v.bg(rect(bx - 30, y - 30, 60, 60, 10, P["iron-lo"]))
    for a, b in ((150, 230), (410, 490)):
        v.bg(rect(a, y - 26, b - a, 52, 16, P["teal"])
             + rect(a + 6, y - 18, b - a - 12, 12, 6, P["teal-hi"], sw=0))
    # The cat mark between the buttons: a head with an arrow each way, pointing at the paws.
    v.bg(rect(232, y + 80, 176, 120, 24, P["cream"], sw=S.SW_DETAIL))
    v.bg(g(S.cat_head(0, 0, 0.42, sw=S.SW_DETAIL), 320, y + 148))
    for side in (-1, 1):
        v.bg(path(f"M{320 + side * 70},{y + 148} l{side * -12},-12 v24 Z", P["ink"], sw=2))
    lod = pipe_run(226, 414, y, 2.3)
    v.add("Lod1", (200, y - 40, 240, 80), lod, hit=None)
    loose = g(pipe_run(-94, 94, 0, 2.3), 320, y + 18, 5)
    v.add("Lod2", (200, y - 44, 240, 120), loose, active=False,
          note="the loose pipe: shown once the sequence is right, tapped to take it")
    buttons = CLUES["footprints"]["handrailButtons"]
    for side, n in sorted(buttons.items(), key=lambda kv: kv[1]):
        bx = 470 if side == "right" else 170
        v.add(f"Button{n}", (bx - 65, y + 205, 130, 130), None,
              sprite="Images/Room2_Texture/Handrail_Button",
              note=f"the {side} button; pressed it shows Handrail_ButtonPush")
    # OK well above the close-up's way back, so that neither is tapped for the other.
    v.add("ButtonOk", (220, y + 368, 200, 96), ok_button(320, y + 416), note="checks the five presses")
    v.bg(vignette(0.35))
    return v


def detail_sink():
    """Inside the sink cabinet: the drain pipe with the screwdriver taped to it, and a lid in the
    cabinet's floor held by two hex screws."""
    v = detail(1, "Sink")
    v.bg(rect(0, 0, W, H, 0, P["wood-lo"], sw=0))
    v.bg(rect(40, 60, 560, 820, 24, P["ink"], sw=0, extra=' opacity="0.55"'))
    v.bg(rect(40, 60, 560, 40, 20, P["ink"], sw=0, extra=' opacity="0.4"'))
    for x in (60, 160, 260, 380, 480):
        v.bg(line(f"M{x},110 v720", P["wood"], 3, ' opacity="0.35"'))
    v.bg(rect(0, 820, W, 316, 0, P["wood"], sw=0) + rect(0, 820, W, 14, 0, P["wood-hi"], sw=0))
    pipe = (rect(300, 40, 60, 440, 16, P["teal"]) + rect(310, 50, 14, 420, 7, P["teal-hi"], sw=0)
            + path("M300,470 Q300,540 370,540 L600,540 L600,600 L370,600 Q240,600 240,470 Z",
                   P["teal"])
            + rect(290, 140, 80, 24, 6, P["iron"]) + rect(290, 420, 80, 24, 6, P["iron"]))
    v.bg(pipe)
    driver = placed(item_screwdriver(S.SW / 2.6, S.SW_DETAIL / 2.6), 330, 290, -50, 2.6)
    tape = "".join(rect(270, y, 120, 34, 6, P["stone-hi"]) + line(f"M280,{y + 10} h100",
                                                                   P["white"], 4,
                                                                   ' opacity="0.6"')
                   for y in (222, 330))
    v.add("Tape", (230, 150, 200, 290), driver + tape,
          note="the tape over the screwdriver; a tap pulls it off")
    v.add("Driver", (230, 150, 200, 290), driver, active=False)
    lid = drain_cover(330, 716, 260, 130, True, "hex")
    v.add("HoleClose", (180, 636, 300, 160), lid)
    v.add("HoleOpen", (180, 636, 300, 180), drain_open(330, 716, 260, 130), active=False)
    v.bg(vignette(0.4))
    return v


def detail_pipe():
    """The lid in the cabinet floor: two hex screws; under it a pit with the iron rod."""
    v = detail(1, "Pipe")
    v.bg(rect(0, 0, W, H, 0, P["wood"], sw=0))
    for y in range(40, H, 120):
        v.bg(line(f"M0,{y} H{W}", P["wood-lo"], 4, ' opacity="0.6"'))
        v.bg(line(f"M40,{y + 40} q60,-10 120,0 M380,{y + 70} q60,10 140,0", P["wood-hi"], 3,
                  ' opacity="0.6"'))
    v.add("HoleCloseObject", (80, 260, 480, 420), None, hit=None)
    lid = rect(100, 280, 440, 380, 24, P["iron"])
    lid += rect(120, 296, 400, 24, 12, P["white"], sw=0, extra=' opacity="0.3"')
    lid += "".join(rect(150 + i * 70, 380, 36, 200, 14, P["iron-lo"], sw=S.SW_DETAIL)
                   for i in range(5))
    lid += rect(96, 650, 448, 16, 8, P["ink"], sw=0, extra=' opacity="0.25"')
    v.add("HoleClose", (90, 270, 460, 400), lid, parent="HoleCloseObject",
          note="opens once both screws are out")
    v.add("ScrewLeft", (130, 300, 80, 80), screw_head(170, 340, 30, "hex"),
          parent="HoleCloseObject")
    v.add("ScrewRight", (430, 300, 80, 80), screw_head(470, 340, 30, "hex", 0),
          parent="HoleCloseObject")
    v.add("HoleOpenObject", (80, 260, 480, 520), None, hit=None, active=False)
    pit = rect(110, 290, 420, 360, 24, P["ink"])
    pit += rect(126, 306, 388, 70, 16, P["shadow"], sw=0)
    pit += g(rect(-220, -22, 440, 44, 12, P["iron"]) + "".join(
        rect(-180 + i * 80, -10, 40, 20, 6, P["iron-lo"], sw=0) for i in range(5)), 320, 720, 3)
    v.add("HoleOpenBack", (90, 280, 460, 480), pit, hit=None, parent="HoleOpenObject")
    rod = placed(item_iron_rod(S.SW / 3.2, S.SW_DETAIL / 3.2), 320, 480, 20, 3.2)
    v.add("IronRod", (160, 390, 320, 180), rod, parent="HoleOpenObject")
    v.bg(vignette(0.4))
    return v


LAMP_ROWS = (300, 450, 600)


def detail_sink_quest():
    """The lamp panel on the cabinet door: a row of five lamps per colour, each colour its own
    shape, a button at the head of each row, and the OK button."""
    v = detail(1, "SinkQuest")
    v.bg(rect(0, 0, W, H, 0, P["wood"], sw=0))
    v.bg("".join(line(f"M{x},0 V{H}", P["wood-lo"], 4, ' opacity="0.5"') for x in (90, 550)))
    v.bg(rect(70, 170, 500, 510, 30, P["teal"]))
    v.bg(rect(84, 182, 472, 22, 11, P["teal-hi"], sw=0))
    v.bg(rect(70, 650, 500, 30, 15, P["teal-lo"], sw=0))
    v.bg(rect(70, 170, 500, 510, 30, "none"))
    v.bg("".join(screw_head(x, y, 9) for x in (96, 544) for y in (196, 654)))
    lamps = CLUES["lampPuzzle"]["lamps"]
    for i, colour in enumerate(CLUES["lampPuzzle"]["buttons"], start=1):
        y = LAMP_ROWS[i - 1]
        v.bg(rect(214, y - 46, 330, 92, 20, P["teal-lo"], sw=S.SW_DETAIL))
        for k in range(1, lamps + 1):
            v.bg(lamp(colour, lamp_x(k), y, 23, False))
        face = mark(colour, 150, y, 30, sw=S.SW, fill=P["white"])
        inner = mark(colour, 150, y, 22, sw=S.SW_DETAIL)
        v.add(f"Button_{i}", (94, y - 56, 112, 120),
              round_button(150, y - 2, 50, {"sky": "sky"}.get(MARKS[colour]["palette"],
                                                               MARKS[colour]["palette"]),
                           face + inner),
              note=f"the {colour} row's button")
        name = colour.capitalize()
        for k in range(1, lamps + 1):
            v.add(f"{name}Lanp_{k}", (lamp_x(k) - 32, y - 32, 64, 64),
                  lamp(colour, lamp_x(k), y, 23, True), hit=None, active=False,
                  sprite=f"{name}Lanp")
    v.add("ButtonOk", (220, 700, 200, 96), ok_button(320, 748))
    v.bg(vignette(0.35))
    return v


def lamp_x(k):
    return 214 + 33 + (k - 1) * 66


def detail_key():
    """Through the bars, down at the corridor floor: the key lies beyond arm's reach."""
    v = detail(2, "Key")
    tones = ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))
    v.bg(close_wall(22, tones))
    v.bg(rect(0, 0, W, 300, 0, P["ink"], sw=0, extra=' opacity="0.25"'))
    v.bg(stone_floor(300, H, 320, 100))
    v.bg(rect(0, 300, W, H - 300, 0, P["ink"], sw=0, extra=' opacity="0.15"'))
    v.add("Key", (330, 460, 230, 180), cell_key(446, 548, 1.9, -16),
          note="beyond arm's reach: only the hooked pipe brings it in")
    # The player's hand through the bars stops well short of it.
    hand = rect(-40, 40, 80, 220, 20, P["sky-lo"])                       # sleeve
    hand += rect(-46, 30, 92, 30, 12, P["sky"])
    hand += ellipse(0, 0, 40, 44, P["cream"])
    hand += "".join(rect(x - 9, -78 + abs(x) * 0.4, 18, 60, 9, P["cream"])
                    for x in (-27, -9, 9, 27))
    hand += g(rect(-9, -30, 18, 46, 9, P["cream"]), -40, 6, -50)
    v.bg(g(hand, 170, 860, 12))
    v.bg(bars_row(0, W, 0, 1136, 120, rails=False))
    v.bg(vignette(0.45))
    return v


DIAL_X, BUTTON_X = 230, 450
DIAL_ROWS = (220, 425, 630)
DIAL_R, RING_R = 50, 82


def dial_pointer(colour, base):
    """A rod on its circle, drawn pointing at its position-1 direction; the game turns it."""
    size = 2 * (RING_R - 6)
    c = size / 2
    arm = (f'<g transform="rotate({base} {c} {c})">'
           + tube(f"M{c},{c} L{c},{c - DIAL_R + 6}", P["iron"], 16, S.SW_DETAIL)
           + path(f"M{c - 19},{c - DIAL_R + 10} L{c},{c - DIAL_R - 14} L{c + 19},"
                  f"{c - DIAL_R + 10} Z", P["white"], sw=S.SW_DETAIL) + "</g>")
    hub = circle(c, c, 15, P["iron"], sw=S.SW_DETAIL)
    return size, arm + hub


def plaster_piece(pts, i, cx, cy):
    """One piece of the cracked plaster: lit from the top left, shaded at its lower edge,
    speckled with grit, split by branching cracks, a chip knocked out of it showing the stone."""
    rnd = __import__("random").Random(40 + i)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    outline = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"
    face = P["cream"] if i % 2 == 0 else P["cream-lo"]
    body = path(outline, face, sw=0)
    inner = f'<clipPath id="plaster{i}"><path d="{outline}"/></clipPath><g clip-path="url(#plaster{i})">'
    # Shade along the lower edge and light along the upper one.
    inner += rect(min(xs), max(ys) - 26, max(xs) - min(xs), 30, 0, P["stone-lo"], sw=0,
                  extra=' opacity="0.45"')
    inner += rect(min(xs), min(ys), max(xs) - min(xs), 16, 0, P["white"], sw=0,
                  extra=' opacity="0.35"')
    for _ in range(int((max(xs) - min(xs)) * (max(ys) - min(ys)) / 1400)):
        inner += circle(rnd.uniform(min(xs), max(xs)), rnd.uniform(min(ys), max(ys)),
                        rnd.uniform(1.5, 3.2), P["shadow"], sw=0, extra=' opacity="0.35"')
    # A chip knocked out, the stone under it.
    chip_x, chip_y = cx + rnd.uniform(-30, 30), cy + rnd.uniform(-30, 30)
    inner += path(f"M{chip_x - 16:.1f},{chip_y - 6:.1f} l14,-10 l18,6 l-4,16 l-20,4 Z",
                  P["stone-lo"], sw=2)
    # Branching cracks from a point near the middle.
    for k in range(3):
        a = math.radians(rnd.uniform(0, 360))
        x, y = cx + rnd.uniform(-20, 20), cy + rnd.uniform(-20, 20)
        d = f"M{x:.1f},{y:.1f}"
        for _ in range(4):
            a += math.radians(rnd.uniform(-40, 40))
            step = rnd.uniform(16, 30)
            x, y = x + step * math.cos(a), y + step * math.sin(a)
            d += f" L{x:.1f},{y:.1f}"
        inner += line(d, P["shadow"], 4 if k == 0 else 3, ' opacity="0.9"')
    inner += "</g>"
    body += inner + path(outline, "none", sw=S.SW_DETAIL + 1)
    return body


def detail_bom_quest():
    """The wall patch up close: five plaster pieces that fall one per tap; behind them an iron
    panel with three coloured circles, a rod on each and a ring of marks round it."""
    v = detail(3, "BomQuest")
    v.bg(close_wall(32))
    v.bg(rect(90, 110, 460, 620, 30, P["ink"], sw=0, extra=' opacity="0.35"'))
    wc = rect(100, 120, 440, 600, 26, P["shadow"])
    wc += "".join(g(rect(-30, -18, 60, 36, 10, P["stone-lo"], sw=S.SW_DETAIL), x, y, a)
                  for x, y, a in ((170, 200, 10), (300, 260, -12), (430, 200, 8),
                                  (200, 430, -6), (420, 460, 14), (300, 640, 4)))
    # Dust and crumbs at the patch's foot, and a light from the top left on the wall.
    wc += "".join(S.circle(x, 716 + (x % 7), r, P["stone-hi"], sw=S.SW_DETAIL)
                  for x, r in ((130, 10), (168, 7), (470, 9), (508, 12), (300, 6)))
    v.add("WallClose", (96, 116, 448, 608), wc, hit=None)
    pieces = [
        [(100, 120), (320, 120), (280, 250), (180, 300), (100, 280)],
        [(320, 120), (540, 120), (540, 300), (400, 280), (280, 250)],
        [(100, 280), (180, 300), (200, 500), (100, 540)],
        [(540, 300), (540, 560), (430, 520), (400, 280)],
        [(180, 300), (280, 250), (400, 280), (430, 520), (540, 560), (540, 720), (100, 720),
         (100, 540), (200, 500)],
    ]
    for i, pts in enumerate(pieces, start=1):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        body = plaster_piece(pts, i, cx, cy)
        box = (min(xs) - 4, min(ys) - 4, max(xs) - min(xs) + 8, max(ys) - min(ys) + 8)
        if i < 5:
            v.add(f"Wall{i}", box, body, hit=None, parent="WallClose")
        else:
            v.add("Wall5", box, body, parent="WallClose",
                  note="the tap on the plaster; its hit area is the whole patch short of the "
                       "close button")
            v.objects[-1]["hit"] = {"x": 312, "y": 420, "w": 424, "h": 600}
    # The panel behind the plaster.
    panel = rect(100, 104, 440, 632, 26, P["teal-lo"])
    panel += rect(114, 116, 412, 20, 10, P["teal"], sw=0)
    panel += "".join(screw_head(x, y, 9) for x in (522,) for y in (130, 710))
    ring = CLUES["wallDial"]["ring"]
    rods = CLUES["wallDial"]["rods"]
    for rod, y in zip(rods, DIAL_ROWS):
        colour = rod["colour"]
        fill = P[MARKS[colour]["palette"]]
        panel += circle(DIAL_X, y, RING_R + 19, P["cream"], sw=S.SW_DETAIL + 1)
        for m in ring:
            a = math.radians(m["direction"] - 90)
            mx, my = DIAL_X + RING_R * math.cos(a), y + RING_R * math.sin(a)
            panel += label(m["mark"], mx, my, 32, P["ink"], sw=0)
        # The circle takes its colour's shape as well: round, three-cornered or square.
        panel += mark(colour, DIAL_X, y + (6 if MARKS[colour]["shape"] == "triangle" else 0),
                      DIAL_R * (1.0 if MARKS[colour]["shape"] == "circle" else 0.95), sw=S.SW)
        panel += pattern(colour, DIAL_X, y, round(DIAL_R * 0.62))
    v.add("WallOpen", (96, 100, 448, 640), panel, hit=None, active=False)
    for rod, y in zip(rods, DIAL_ROWS):
        size, body = dial_pointer(rod["colour"], rod["basePointing"])
        v.add(f"RodMove_{rod['button']}", (DIAL_X - size / 2, y - size / 2, size, size),
              g(body, DIAL_X - size / 2, y - size / 2), hit=None, parent="WallOpen", grow=False,
              note=f"turns about its centre; rotation 0 points {rod['basePointing']} degrees "
                   "clockwise from twelve")
    red = next(r for r in rods if r["colour"] == "red")
    ry = DIAL_ROWS[rods.index(red)]
    socket = circle(DIAL_X, ry, 22, P["ink"]) + rect(DIAL_X - 10, ry - 10, 20, 20, 3, P["shadow"],
                                                   sw=0)
    v.add("RedHole", (DIAL_X - 40, ry - 40, 80, 80), socket, parent="WallOpen",
          note="the red circle's empty square socket: the iron rod goes here")
    cap = rect(DIAL_X - 18, ry - 18, 36, 36, 6, P["iron"]) + rect(DIAL_X - 10, ry - 12, 20, 6, 3,
                                                                  P["white"], sw=0,
                                                                  extra=' opacity="0.4"')
    v.add("RodDontMove", (DIAL_X - 24, ry - 24, 48, 48), cap, hit=None, active=False,
          parent="WallOpen", note="the iron rod's end in the socket")
    v.add("Buttons", (96, 116, 448, 720), None, hit=None, active=False,
          note="group of the dial buttons and OK; shown when the wall is open")
    for rod, y in zip(rods, DIAL_ROWS):
        colour = rod["colour"]
        face = mark(colour, BUTTON_X, y - 2, 30, sw=S.SW, fill=P["white"])
        face += mark(colour, BUTTON_X, y - 2, 22, sw=S.SW_DETAIL)
        face += path(f"M{BUTTON_X + 64},{y - 20} A26,26 0 1 1 {BUTTON_X + 64},{y + 16}", "none",
                     sw=0)
        body = round_button(BUTTON_X, y - 2, 50, MARKS[colour]["palette"], face)
        body += path(f"M{BUTTON_X - 40},{y - 62} A60,60 0 0 1 {BUTTON_X + 40},{y - 62}", "none",
                     stroke=P["ink"], sw=6)
        body += path(f"M{BUTTON_X + 30},{y - 74} L{BUTTON_X + 46},{y - 58} L{BUTTON_X + 24},"
                     f"{y - 52} Z", P["ink"], sw=2)
        v.add(f"Button_{rod['button']}", (BUTTON_X - 60, y - 80, 120, 140), body,
              parent="Buttons", active=rod["colour"] != "red",
              note=f"turns the {colour} rod one step clockwise")
        if rod["colour"] == "red":
            hold = round_button(BUTTON_X, y - 2, 50, "iron",
                                mark(colour, BUTTON_X, y - 2, 24, sw=S.SW_DETAIL,
                                     fill=P["iron-lo"]))
            hold += rect(BUTTON_X - 36, y - 8, 72, 14, 6, P["iron-lo"], sw=S.SW_DETAIL)
            v.add("ButtonHold", (BUTTON_X - 60, y - 80, 120, 140), hold, hit=None,
                  parent="Buttons", note="stands in the red button's place until the rod is in")
    v.add("ButtonOk", (220, 750, 200, 96), ok_button(320, 798), parent="Buttons")
    v.bg(vignette(0.35))
    return v


def pattern(colour, cx, cy, r):
    """The texture inside a large coloured area: dots, stripes or checks by colour."""
    kind = MARKS[colour]["pattern"]
    clip = f"pat-{colour}-{int(cy)}"
    body = ""
    if kind == "dots":
        for x in range(-r, r + 1, 22):
            for y in range(-r, r + 1, 22):
                body += circle(cx + x, cy + y, 5, P["white"], sw=0)
    elif kind == "stripes":
        for x in range(-2 * r, 2 * r, 22):
            body += line(f"M{cx + x},{cy + r} l{r * 2},{-r * 2}", P["white"], 7)
    else:
        for x in range(-r, r + 1, 24):
            for y in range(-r, r + 1, 24):
                if (x // 24 + y // 24) % 2 == 0:
                    body += rect(cx + x, cy + y, 12, 12, 0, P["white"], sw=0)
    return (f'<defs><clipPath id="{clip}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath></defs>'
            f'<g clip-path="url(#{clip})" opacity="0.35">{body}</g>')


def detail_bed():
    """The head of the bed: the pillow, and the hook hanging on the pole beside it."""
    v = detail(4, "Bed")
    v.bg(close_wall(42))
    v.bg(rect(0, 700, W, 436, 0, P["wood"], sw=0) + rect(0, 700, W, 20, 0, P["wood-hi"], sw=0))
    v.bg(rect(0, 560, W, 180, 40, P["cream-lo"]))
    v.bg("".join(line(f"M{x},{600 + (x % 3) * 20} l40,-12", P["wood-hi"], 4)
                 for x in range(300, 620, 70)))
    v.bg(path("M170,600 Q160,440 290,430 L430,440 Q520,450 510,600 Z", P["cream"]))
    v.bg(line("M230,500 Q320,470 420,500", P["cream-lo"], 5))
    v.bg(rect(100, 120, 44, 1016, 14, P["wood-lo"]) + circle(122, 118, 32, P["wood"]))
    v.bg(rect(108, 130, 10, 980, 5, P["wood"], sw=0, extra=' opacity="0.6"'))
    v.bg(rect(120, 284, 100, 20, 6, P["iron"], sw=S.SW_DETAIL))
    v.add("Hook", (124, 222, 150, 270), g(hook_shape(S.SW / 3.0, S.SW_DETAIL / 3.0), 196, 396, 0,
                                           3.0), note="hangs on the pole by the pillow")
    v.bg(vignette(0.35))
    return v


def detail_bed_foot():
    """The foot of the bed: a board held by two slotted screws; under it the blue code."""
    v = detail(4, "BedFoot")
    v.bg(close_wall(43))
    v.bg(rect(60, 150, 520, 760, 30, P["wood"]))
    v.bg(rect(76, 162, 488, 24, 12, P["wood-hi"], sw=0))
    v.bg("".join(line(f"M{x},200 q10,300 0,680", P["wood-lo"], 4, ' opacity="0.6"')
                 for x in (120, 250, 390, 520)))
    v.bg(rect(150, 330, 340, 260, 18, P["wood-lo"], sw=S.SW_DETAIL))
    code = next(c for c in CLUES["codes"] if c["where"]["view"] == "BedFoot")
    v.bg(code_text(code["text"], 336, 460, 84, code["colour"]))
    plate = rect(140, 320, 360, 280, 18, P["wood-hi"])
    plate += rect(152, 330, 336, 16, 8, P["white"], sw=0, extra=' opacity="0.3"')
    plate += line("M180,420 q80,-12 160,0 t140,6 M190,520 q90,10 170,-4", P["wood"], 5)
    v.add("Plate", (136, 316, 368, 288), plate, note="comes off once both screws are out")
    v.add("ScrewLeft", (160, 340, 80, 80), screw_head(200, 380, 28))
    v.add("ScrewRight", (400, 340, 80, 80), screw_head(440, 380, 28, turn=-40))
    v.bg(vignette(0.35))
    return v


def detail_fence():
    """The sign on the cell's bars, up close: the red code scratched into it."""
    v = detail(5, "Fence")
    tones = ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))
    v.bg(close_wall(52, tones) + rect(0, 0, W, H, 0, P["ink"], sw=0, extra=' opacity="0.3"'))
    v.bg(bars_row(0, W, 0, 1136, 128, rails=False))
    v.bg(line("M220,300 L320,200 L420,300", P["wood-lo"], 8) + circle(320, 200, 12, P["iron"]))
    v.bg(rect(110, 290, 420, 270, 30, P["wood-hi"]))
    v.bg(rect(124, 302, 392, 22, 11, P["white"], sw=0, extra=' opacity="0.3"'))
    v.bg(line("M140,520 q80,-10 150,0 M330,350 q80,6 170,-4", P["wood"], 5))
    code = next(c for c in CLUES["codes"] if c["where"]["view"] == "Fence")
    v.bg(code_text(code["text"], 330, 428, 100, code["colour"]))
    v.bg(vignette(0.4))
    return v


def detail_hole():
    """The drain in the corridor floor: its cover, then the soil inside, dug deeper with each
    tap until the bolt shows."""
    v = detail(5, "Hole")
    v.bg(stone_wall(0, 0, W, H, 53, ((P["floor"], 5), (P["stone-lo"], 3), (P["shadow"], 1)),
                    row_h=150, gap=8))
    v.add("HoleClose", (100, 250, 440, 420), drain_cover(320, 460, 400, 380),
          note="the screwdriver opens it")
    v.add("HoleOpenObject", (100, 250, 440, 520), None, hit=None, active=False)
    pit = rect(120, 270, 400, 380, 20, P["ink"])
    pit += rect(134, 284, 372, 60, 14, P["shadow"], sw=0)
    pit += g(rect(-200, -24, 400, 48, 12, P["iron"]) + "".join(
        rect(-160 + i * 72, -12, 30, 24, 6, P["ink"], sw=0) for i in range(5)), 320, 720, -3)
    v.add("HoleOpenBack", (96, 260, 448, 500), pit, hit=None, parent="HoleOpenObject")

    def soil(stage):
        """The pit's soil, dug `stage` times: a growing hole, the dug earth heaped beside it."""
        body = rect(136, 380, 368, 262, 14, P["wood-lo"])
        for x, y in ((180, 420), (300, 400), (440, 430), (470, 600), (170, 610), (360, 620)):
            body += ellipse(x, y, 16, 9, P["wood"], sw=0)
        if stage:
            rx, ry = 40 + stage * 26, 22 + stage * 14
            body += ellipse(320, 540, rx + 10, ry + 8, P["wood"], sw=S.SW_DETAIL)
            body += ellipse(320, 545, rx, ry, P["ink"], sw=S.SW_DETAIL)
            body += ellipse(320, 535, rx * 0.8, ry * 0.45, P["shadow"], sw=0, extra=' opacity="0.6"')
            for i in range(stage):
                hx = 170 if i % 2 == 0 else 470
                body += ellipse(hx, 440 + (i // 2) * 34, 34, 16, P["wood"], sw=S.SW_DETAIL)
        return body
    v.add("Soil", (130, 374, 380, 274), soil(0), parent="HoleOpenObject",
          note="tapped to dig, four times")
    for i in range(1, 5):
        v.add(f"Soil{i}", (130, 374, 380, 274), soil(i), hit=None, active=False,
              parent="HoleOpenObject")
    bolt = g(bolt_shape(S.SW / 2.0, S.SW_DETAIL / 2.0), 320, 556, 70, 2.0)
    v.add("Screw", (250, 480, 140, 130), bolt, active=False, parent="HoleOpenObject",
          note="the bolt at the bottom of the dug soil")
    v.bg(vignette(0.4))
    return v


def detail_bowl():
    """The empty rice bowl from above: the green code written in its bottom."""
    v = detail(5, "Bowl")
    v.bg(stone_wall(0, 0, W, H, 54, ((P["floor"], 5), (P["stone-lo"], 3), (P["shadow"], 1)),
                    row_h=150, gap=8))
    v.bg(shadow_ellipse(330, 540, 280, 280, 0.3))
    v.bg(circle(320, 500, 280, P["red"]))
    v.bg(circle(320, 500, 246, P["red-lo"], sw=S.SW_DETAIL))
    v.bg(circle(320, 500, 230, P["cream-lo"], sw=S.SW_DETAIL))
    v.bg(path("M150,380 A200,200 0 0 1 300,290", "none", stroke=P["white"], sw=14,
              extra=' opacity="0.5"'))
    v.bg(circle(320, 500, 140, "none", stroke=P["cream"], sw=6))
    for x, y, a in ((230, 360, 20), (420, 640, -30), (460, 410, 70), (200, 600, 10)):
        v.bg(g(ellipse(0, 0, 9, 5, P["white"], sw=2), x, y, a))
    code = next(c for c in CLUES["codes"] if c["where"]["view"] == "Bowl")
    v.bg(code_text(code["text"], 330, 500, 96, code["colour"]))
    v.bg(vignette(0.4))
    return v


VIEWS = (room1, room2, room3, room4, room5, detail_toilet, detail_handrail, detail_sink,
         detail_pipe, detail_sink_quest, detail_key, detail_bom_quest, detail_bed,
         detail_bed_foot, detail_fence, detail_hole, detail_bowl)


# ---------------------------------------------------------------------------------------------
# Checks and the layout table

def check_clues():
    """Derives every answer from the clue facts and stops when one disagrees with "answers"."""
    answers = CLUES["answers"]
    scrap = CLUES["paperScrap"]
    counts = {}
    cells = []
    for row in scrap["rows"]:
        counts[row["colour"]] = counts.get(row["colour"], 0) + len(row["word"])
        cells += list(row["word"].ljust(scrap["columns"]))
    lamps = [counts[c] for c in CLUES["lampPuzzle"]["buttons"]]
    keypad = CLUES["keypad"]
    if keypad["columns"] != scrap["columns"] or keypad["rows"] != len(scrap["rows"]):
        sys.exit("clues.json: the paper scrap is not laid out in the button board's shape")
    grid = [i + 1 for i, ch in enumerate(cells) if ch == keypad["display"]]
    fp = CLUES["footprints"]
    rail = [fp["handrailButtons"][p["side"]] for p in sorted(fp["prints"],
                                                            key=lambda p: p["number"])]
    dial = CLUES["wallDial"]
    direction = {m["mark"]: m["direction"] for m in dial["ring"]}
    code_of = {c["colour"]: c["mark"] for c in CLUES["codes"]}
    wall = []
    for rod in sorted(dial["rods"], key=lambda r: r["button"]):
        turn = (direction[code_of[rod["colour"]]] - rod["basePointing"]) % 360
        wall.append(turn // 45 + 1)
    derived = {"SinkQuest": lamps, "Handrail": rail, "BomQuest": wall, "Quest": grid}
    for key, value in derived.items():
        if value != answers[key]:
            sys.exit(f"clues.json: the clues give {key} = {value}, answers say {answers[key]}")


# The game screen's controls over a view: (x0, y0, x1, y1) that nothing tappable may overlap.
ITEM_BAR = (0, 960, W, H)
HINT_BUTTON = (530, 10, 630, 110)
ARROWS = ((0, 490, 100, 630), (540, 490, W, 630))
BACK_BUTTON = (240, 855, 400, 945)
CLOSE_BUTTON = (528, 131, 616, 229)   # the close-ups' round close button, centred at (572, 180)
# Rooms whose arrows show on one side only, or not at all; the others show both.
ARROW_SIDES = {"Room5": "", "Room6": "R", "Room8": "L", "Room9": ""}


def check_layout(views):
    """Stops when a tap area is under 80 x 80 or lies under the item bar, the hint button, the
    arrows of a room or the back button of a close-up."""
    problems = []
    for v in views:
        zones = [ITEM_BAR, HINT_BUTTON]
        if v.name.startswith("Detail_"):
            zones += [BACK_BUTTON, CLOSE_BUTTON]
        else:
            sides = ARROW_SIDES.get(v.name, "LR")
            zones += [zone for side, zone in zip("LR", ARROWS) if side in sides]
        for o in v.objects:
            hit = o["hit"]
            if not hit:
                continue
            if hit["w"] < MIN_HIT or hit["h"] < MIN_HIT:
                problems.append(f"{v.name}/{o['name']}: tap area {hit['w']} x {hit['h']}")
            x0, y0 = hit["x"] - hit["w"] / 2, hit["y"] - hit["h"] / 2
            x1, y1 = x0 + hit["w"], y0 + hit["h"]
            for zx0, zy0, zx1, zy1 in zones:
                if x0 < zx1 and zx0 < x1 and y0 < zy1 and zy0 < y1:
                    problems.append(f"{v.name}/{o['name']}: tap area overlaps a control at "
                                    f"{zx0},{zy0}-{zx1},{zy1}")
    if problems:
        sys.exit("rooms-layout: " + "; ".join(problems))


LAYOUT_DOC = {
    "what": "Where every sprite of the rooms and close-ups sits. One entry per view, "
            "keyed by the view's prefab name; written by tools/art/rooms.py, do not edit.",
    "space": "Design pixels of the 640 x 1136 view, origin top left, y down. A view's root sits "
             "at the view's centre (320, 568), so an object's local position is (x - 320, 568 - y) "
             "with y up.",
    "background": "the view's backdrop sprite, drawn first, 640 x 1136 at the centre",
    "objects": "in drawing order, back to front. name: the scene object's name; sprite: its "
               "resource path (null for an object without a picture: a tap area or a group); "
               "x, y: the centre of its sprite (of its tap area when it has no picture); w, h: the "
               "sprite's native size; hit: the tap area (centre x, y and w, h), at least 80 x 80, or "
               "null when the object is never tapped; active: shown when the view is built, "
               "before its flag rules run; parent: the object it hangs under (positions stay in "
               "view pixels); note: anything the picture needs from the scene.",
}


def layout(views):
    out = {"_doc": LAYOUT_DOC}
    for v in views:
        out[v.name] = {"background": f"{v.folder}/Background",
                       "objects": [dict(o) for o in v.objects]}
    return out


# ---------------------------------------------------------------------------------------------
# The table: resource path (under assets/, without ".svg") -> template call

def table(views):
    entries = {}
    for n in ITEMS:
        entries[f"Images/Items/Item{n}"] = (lambda n=n: item_icon(n))
        entries[f"Images/Items/ItemGet{n}"] = (lambda n=n: item_large(n))
    for v in views:
        entries[f"{v.folder}/Background"] = (lambda v=v: (W, H, v.background))
        for name, sprite in v.sprites.items():
            entries[f"{v.folder}/{name}"] = (lambda sprite=sprite: sprite)
    # The handrail's buttons come from the sheet its controller loads.
    entries["Images/Room2_Texture/Handrail_Button"] = lambda: handrail_button(False)
    entries["Images/Room2_Texture/Handrail_ButtonPush"] = lambda: handrail_button(True)
    return entries


def main(argv):
    filters = argv[1:]
    # The rooms beyond the cell block live in beyond.py, which draws with this module's helpers.
    sys.modules.setdefault("rooms", sys.modules[__name__])
    import beyond
    check_clues()
    beyond.check_clues()
    views = [make() for make in VIEWS + beyond.VIEWS]
    check_layout(views)
    layout_text = json.dumps(layout(views), ensure_ascii=False, indent=1) + "\n"
    (HERE / "rooms-layout.json").write_text(layout_text, encoding="utf-8")
    S.write_sprites({**table(views), **beyond.textures()}, filters, HEADER)


if __name__ == "__main__":
    main(sys.argv)
