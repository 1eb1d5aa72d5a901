"""The drawing kit every room and the items draw with: SVG primitives over the palette of
sprites.py, the colour marks, the stone walls and floors, screws and buttons, and the View that
collects a room's or a close-up's backdrop and its sprites, one per named object.

The clue facts are read from tools/art/clues.json (CLUES), which the puzzle tests read too; each
room derives its puzzles' answers from them and check_answers() holds them against "answers".
"""
import functools
import json
import math
import pathlib
import subprocess
import sys
import tempfile

import sprites as S
from sprites import P, circle, esc, path, rect


ART = pathlib.Path(__file__).resolve().parents[1]
# The clue facts the pictures show; the puzzle tests read the same file.
CLUES = json.loads((ART / "clues.json").read_text(encoding="utf-8"))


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


# A view is a room or a close-up: its background and one sprite per named object. Objects are
# drawn in the view's own 640 x 1136 coordinates; each sprite is the drawing cut to the object's box.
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
def ink_extent(body, pad=300, frame=(W, H)):
    """Ink extent (x, y, w, h) of a drawing in the pixels of its frame (a view by default), with
    PAD pixels around the frame for ink that spills over its edge."""
    fw, fh = frame
    with tempfile.TemporaryDirectory() as tmp:
        src, png = pathlib.Path(tmp, "m.svg"), pathlib.Path(tmp, "m.png")
        src.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{fw + 2 * pad}" '
                       f'height="{fh + 2 * pad}">{g(body, pad, pad)}</svg>', encoding="utf-8")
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


def detail(room, name):
    return View(f"Detail_{name}", f"Images/Room{room}/Detail_{name}")


def close_wall(seed, tones=None):
    """A close-up's wall: bigger stones, so the view reads as nearer than the room."""
    return stone_wall(0, 0, W, H, seed, tones, row_h=120, gap=8)


def on_circle(cx, cy, r, deg):
    """The point at `deg` degrees clockwise from twelve on a circle."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def check_answers(derived):
    """Stops when an answer a room derives from the clue facts disagrees with "answers"."""
    answers = CLUES["answers"]
    for key, value in derived.items():
        if value != answers[key]:
            sys.exit(f"clues.json: the clues give {key} = {value}, answers say {answers[key]}")
