"""Room 3, the cracked wall: the white cat, the blast through the plaster, and the close-up of the
wall patch with its dials.
"""
import math

import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, MARKS, View, W, close_wall, crack, detail, ellipse, g, label, line, mark,
                 ok_button, placed, poly, round_button, screw_head, tube, vignette)
from items import item_board
from props import cell_backdrop, white_cat_sitting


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


VIEWS = (room3, detail_bom_quest)


def answers():
    """Each wall dial turns from where its rod points to the direction of its colour's mark."""
    dial = CLUES["wallDial"]
    direction = {m["mark"]: m["direction"] for m in dial["ring"]}
    code_of = {c["colour"]: c["mark"] for c in CLUES["codes"]}
    wall = []
    for rod in sorted(dial["rods"], key=lambda r: r["button"]):
        turn = (direction[code_of[rod["colour"]]] - rod["basePointing"]) % 360
        wall.append(turn // 45 + 1)
    return {"BomQuest": wall}
