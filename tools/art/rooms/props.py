"""Things that stand in more than one room: the cell block's bars, door, drains, bowls, torches
and backdrop, the two cats, the pipes, the crate, the ring marks and the number tags. A drawing
that only one room shows lives in that room's file.
"""
import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, MARKS, W, ellipse, g, label, line, mark, on_circle, placed, screw_head,
                 shadow_ellipse, stone_floor, stone_wall, tube)
from items import item_valve


def iron_bar(x, y0, y1, wbar=18):
    return (rect(x - wbar / 2, y0, wbar, y1 - y0, wbar / 2, P["iron"], sw=S.SW_DETAIL)
            + rect(x - wbar / 2 + 4, y0 + 6, 4, y1 - y0 - 12, 2, P["white"], sw=0,
                   extra=' opacity="0.3"')
            + rect(x + wbar / 2 - 6, y0 + 6, 3, y1 - y0 - 12, 1.5, P["iron-lo"], sw=0))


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


def code_text(code, cx, cy, size, colour, on=P["cream"]):
    """A written code such as "B=6": the colour's letter in its colour, its shape beside it."""
    c = CODES[code]
    return (mark(c["colour"], cx - size * 1.45, cy, size * 0.42, sw=S.SW_DETAIL + 1)
            + label(code, cx + size * 0.3, cy, size, P[MARKS[c["colour"]]["palette"]],
                    sw=size * 0.16))


CODES = {c["text"]: c for c in CLUES["codes"]}


def bowl_shell(cx, cy, s=1.0):
    """The red bowl on its shadow, its band and the dark of its opening."""
    def pt(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    body = shadow_ellipse(cx, cy + 40 * s, 70 * s, 10 * s)
    body += path(f"M{pt(-64, -6)} Q{pt(-60, 40)} {pt(0, 40)} Q{pt(60, 40)} {pt(64, -6)} Z",
                 P["red"])
    body += path(f"M{pt(-56, 14)} Q{pt(0, 30)} {pt(56, 14)}", "none", stroke=P["red-lo"],
                 sw=S.SW_DETAIL)
    body += ellipse(cx, cy - 6 * s, 64 * s, 14 * s, P["red-lo"])
    return body


def bowl_full(cx, cy, s=1.0):
    """A red bowl heaped with cutlet rice: a golden breaded cutlet in slices over egg and rice,
    with a wisp of steam."""
    def pt(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    body = bowl_shell(cx, cy, s)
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
    body = bowl_shell(cx, cy, s)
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


FLOOR_Y = 800


def cell_backdrop(seed, floor_y=FLOOR_Y):
    return stone_wall(0, 0, W, floor_y, seed) + stone_floor(floor_y)


RINGS = CLUES["ringMarks"]
GAP_DEGREES = {"up": 0, "right": 90, "down": 180, "left": 270}


RING_OF = {m["shape"]: m for m in RINGS["marks"]}


def open_ring(cx, cy, r, gap, width, colour=P["ink"], rim=S.SW_DETAIL, opening=34):
    """A thick ring with one gap, the shape the switchboard's dials and their clues share."""
    start = GAP_DEGREES[gap] + opening
    end = GAP_DEGREES[gap] + 360 - opening
    x0, y0 = on_circle(cx, cy, r, start)
    x1, y1 = on_circle(cx, cy, r, end)
    d = f"M{x0:.1f},{y0:.1f} A{r},{r} 0 1 1 {x1:.1f},{y1:.1f}"
    if rim:
        return tube(d, colour, width, rim)
    return line(d, colour, width)


def pipe_h(x0, x1, y, w=56, fill="teal"):
    lo, hi = P[fill + "-lo"], P[fill + "-hi"]
    return (rect(x0, y - w / 2, x1 - x0, w, 10, P[fill])
            + rect(x0 + 6, y - w / 2 + 8, x1 - x0 - 12, w * 0.18, 4, hi, sw=0)
            + rect(x0 + 6, y + w / 2 - 8 - w * 0.14, x1 - x0 - 12, w * 0.14, 4, lo, sw=0))


def flange(cx, cy, w, h):
    """An iron collar on a pipe with four bolts."""
    body = rect(cx - w / 2, cy - h / 2, w, h, 8, P["iron"])
    body += rect(cx - w / 2 + 6, cy - h / 2 + 4, w - 12, h * 0.22, 4, P["white"], sw=0,
                 extra=' opacity="0.3"')
    for sx in (-1, 1):
        body += circle(cx + sx * (w / 2 - 12), cy, 5, P["iron-lo"], sw=2)
    return body


def crate(cx, base_y, w=190, h=170):
    """The big wooden crate: planks, a frame and a cross brace."""
    x, y = cx - w / 2, base_y - h
    body = shadow_ellipse(cx, base_y + 4, w * 0.56, 12, 0.25)
    body += rect(x, y, w, h, 10, P["wood"])
    for i in range(1, 4):
        body += line(f"M{x + 14},{y + h * i / 4} H{x + w - 14}", P["wood-lo"], S.SW_DETAIL)
    body += rect(x + 8, y + 8, w - 16, 10, 5, P["wood-hi"], sw=0, extra=' opacity="0.8"')
    body += line(f"M{x + 22},{y + h - 20} L{x + w - 22},{y + 20}", P["ink"], 24)
    body += line(f"M{x + 22},{y + h - 20} L{x + w - 22},{y + 20}", P["wood-hi"], 16)
    body += rect(x, y, 22, h, 6, P["wood-lo"]) + rect(x + w - 22, y, 22, h, 6, P["wood-lo"])
    body += "".join(circle(px, py, 4, P["iron"], sw=2) for px in (x + 11, x + w - 11)
                    for py in (y + 16, y + h - 16))
    return body


def boss_head(cx, cy, s, mood):
    """The boss cat's head in a mood: angry, grin, asleep or shocked."""
    base = "angry" if mood in ("angry", "shocked") else "grin"
    body = boss_cat_head(cx, cy, s, base)
    if mood in ("asleep", "shocked"):
        for sx in (-1, 1):
            ex, ey = cx + sx * 48 * s, cy - 14 * s
            body += ellipse(ex, ey, 24 * s, 19 * s, P["iron"], sw=0)
            if mood == "asleep":
                body += path(f"M{ex - 20 * s:.1f},{ey - 2 * s:.1f} Q{ex:.1f},{ey + 12 * s:.1f} "
                             f"{ex + 20 * s:.1f},{ey - 2 * s:.1f}", "none", sw=S.SW)
            else:
                body += ellipse(ex, ey, 20 * s, 18 * s, P["white"], sw=S.SW_DETAIL)
                body += circle(ex, ey, 4 * s, P["ink"], sw=0)
        if mood == "shocked":
            body += ellipse(cx, cy + 54 * s, 30 * s, 24 * s, P["red-lo"], sw=S.SW_DETAIL)
            body += rect(cx - 20 * s, cy + 32 * s, 40 * s, 9 * s, 3, P["white"], sw=2)
    return body


def boss_cat(cx, base_y, s=1.0, mood="grin", pose="sit"):
    """The boss cat, full figure: a big grey-striped body, arms folded, a thick striped tail and
    its scarred head. pose: "sit" (arms folded), "walk" (one paw raised in a wave), "spiky" (fur
    on end, for the electric shock)."""
    def pt(x, y):
        return f"{cx + x * s:.1f},{base_y + y * s:.1f}"
    body = shadow_ellipse(cx, base_y, 150 * s, 18 * s, 0.25)
    tail = f"M{pt(100, -40)} C{pt(200, -40)} {pt(210, -170)} {pt(160, -230)}"
    body += line(tail, P["ink"], 44 * s) + line(tail, P["iron"], 34 * s)
    body += "".join(line(f"M{pt(x, y)} l{14 * s:.1f},{-12 * s:.1f}", P["iron-lo"], 8 * s)
                    for x, y in ((150, -46), (186, -100), (190, -160)))
    outline = (f"M{pt(-120, -10)} C{pt(-150, -150)} {pt(-110, -250)} {pt(0, -256)} "
               f"C{pt(110, -250)} {pt(150, -150)} {pt(120, -10)} Z")
    if pose == "spiky":
        body += path(S.star_path(cx, base_y - 150 * s, 200 * s, 150 * s, 18), P["gold"],
                     sw=S.SW_DETAIL, extra=' opacity="0.9"')
    body += path(outline, P["iron"], sw=S.SW)
    body += path(f"M{pt(-60, -20)} C{pt(-80, -120)} {pt(-40, -190)} {pt(0, -192)} "
                 f"C{pt(40, -190)} {pt(80, -120)} {pt(60, -20)} Z", P["stone-hi"], sw=0)
    for sx in (-1, 1):
        for y in (-200, -150, -100):
            body += line(f"M{pt(sx * 128, y)} l{sx * -30 * s:.1f},{8 * s:.1f}", P["iron-lo"],
                         10 * s)
    # Feet.
    for sx in (-1, 1):
        body += ellipse(cx + sx * 62 * s, base_y - 12 * s, 44 * s, 22 * s, P["iron"],
                        sw=S.SW_DETAIL)
        body += "".join(line(f"M{pt(sx * 62 + d, -22)} v10", P["ink"], 3) for d in (-12, 12))
    if pose == "walk":
        body += ellipse(cx - 60 * s, base_y - 150 * s, 36 * s, 26 * s, P["iron"], sw=S.SW)
        arm = f"M{pt(70, -170)} Q{pt(130, -220)} {pt(140, -300)}"
        body += line(arm, P["ink"], 50 * s) + line(arm, P["iron"], 40 * s)
        body += circle(cx + 140 * s, base_y - 306 * s, 28 * s, P["stone-hi"], sw=S.SW_DETAIL)
    else:
        # Arms folded over the chest.
        body += g(rect(-120, -30, 240, 60, 30, P["iron"], sw=S.SW), cx, base_y - 150 * s, 0, s)
        body += line(f"M{pt(-30, -176)} q20,24 0,50", P["iron-lo"], 8 * s)
        for sx in (-1, 1):
            body += ellipse(cx + sx * 92 * s, base_y - 150 * s, 30 * s, 26 * s, P["stone-hi"],
                            sw=S.SW_DETAIL)
    body += boss_head(cx, base_y - 290 * s, 0.9 * s,
                      {"spiky": "shocked"}.get(pose, mood))
    if pose == "spiky":
        for x, y, a in ((-150, -340, -20), (150, -360, 20), (-190, -140, -60), (190, -120, 60)):
            body += g(path("M0,-40 L14,-8 L2,-6 L12,30 L-12,-4 L0,-6 Z", P["gold"],
                           sw=S.SW_DETAIL), cx + x * s, base_y + y * s, a, 1.3 * s)
    return body


def water_sheet(x0, y0, x1, y1, seed=0, alpha=0.85):
    """Standing water: a dark sheet with a light edge and ripples."""
    body = rect(x0, y0, x1 - x0, y1 - y0, 18, P["night"], sw=S.SW_DETAIL,
                extra=f' fill-opacity="{alpha}"')
    body += line(f"M{x0 + 14},{y0 + 8} H{x1 - 14}", P["sky"], 6, ' opacity="0.7"')
    rnd = __import__("random").Random(seed)
    y = y0 + 40
    while y < y1 - 20:
        x = rnd.randint(int(x0) + 20, int(x1) - 140)
        body += line(f"M{x},{y} q30,-10 60,0 t60,0", P["sky"], 4, ' opacity="0.55"')
        y += rnd.randint(34, 56)
    return body


def placed_valve(cx, cy, k):
    """The valve handle (item 9's drawing) centred on (cx, cy), k times its 100 px frame."""
    return placed(item_valve(S.SW / k, S.SW_DETAIL / k), cx, cy, 0, k)


def number_tag(number, cx, cy, r):
    """A round cream tag with a number: the switchboard's dials and the board's shapes share it."""
    return circle(cx, cy, r, P["cream"], sw=max(2, r / 7)) + label(str(number), cx, cy, r * 1.45,
                                                                  P["ink"], sw=0)
