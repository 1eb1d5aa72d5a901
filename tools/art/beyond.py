"""The rooms beyond the cell block, drawn for tools/art/rooms.py: the pipe room (6), the boss
cat's prison (7), the manhole room (8), the cellar with the river (9), their close-ups, the
switchboard's and the button grid's sprite sheets, and the frames of the boss cat's and the
barrel's animations.

The switchboard's clue (three open rings and the board that orders them), the crate's places
under the pipes, the valve and the manhole come from tools/art/clues.json like the cell block's
clues; check_clues() derives their answers and stops when the table disagrees with itself.
"""
import math
import sys

import rooms as R
import sprites as S
from sprites import P, rect, circle, path

g, line, tube, poly, ellipse = R.g, R.line, R.tube, R.poly, R.ellipse
mark, label, crack, shadow_ellipse = R.mark, R.label, R.crack, R.shadow_ellipse
CLUES, MARKS, View, W, H = R.CLUES, R.MARKS, R.View, R.W, R.H

RINGS = CLUES["ringMarks"]
GAP_DEGREES = {"up": 0, "right": 90, "down": 180, "left": 270}
STATE_GAP = {s["state"]: s["gap"] for s in RINGS["gaps"]}
RING_OF = {m["shape"]: m for m in RINGS["marks"]}
COLOUR_OF_SHAPE = {c["shape"]: c["colour"] for c in CLUES["colours"]}
BOX = CLUES["box"]
BOX_X = {p["under"]: W / 2 + p["x"] for p in BOX["positions"]}   # design x of each pipe


def check_clues():
    """Derives the switchboard's, the valve's answers from the facts and stops on a mismatch."""
    answers = CLUES["answers"]
    board = CLUES["switchBoard"]
    order = list(board["order"])
    if board["reading"] == "right-to-left":
        order.reverse()
    by_number = [board["order"][board["numbers"].index(n)] for n in board["dialNumbers"]]
    if by_number != order:
        sys.exit("clues.json: the board's number tags and its arrow give different orders")
    state_of_gap = {gap: state for state, gap in STATE_GAP.items()}
    switch = [state_of_gap[RING_OF[shape]["gap"]] for shape in order]
    if len(switch) != board["panels"]:
        sys.exit("clues.json: the board orders a different number of shapes than panels")
    for m in RINGS["marks"]:
        if COLOUR_OF_SHAPE[m["shape"]] != m["colour"]:
            sys.exit(f"clues.json: the {m['shape']} ring mark is not drawn in its code colour")
    valve_pipe = "Pipe" + CLUES["valve"]["detail"].removeprefix("Piping")
    valve = next(p["position"] for p in BOX["positions"] if p["under"] == valve_pipe)
    derived = {"SwitchBoard": switch, "Valve": valve}
    for key, value in derived.items():
        if value != answers[key]:
            sys.exit(f"clues.json: the clues give {key} = {value}, answers say {answers[key]}")


# ---------------------------------------------------------------------------------------------
# Shared drawings

def on_circle(cx, cy, r, deg):
    """The point at `deg` degrees clockwise from twelve on a circle."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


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


def pipe_v(x, y0, y1, w=56, fill="teal"):
    """A vertical pipe with its light and shade stripes."""
    lo, hi = P[fill + "-lo"], P[fill + "-hi"]
    return (rect(x - w / 2, y0, w, y1 - y0, 10, P[fill])
            + rect(x - w / 2 + 8, y0 + 6, w * 0.18, y1 - y0 - 12, 4, hi, sw=0)
            + rect(x + w / 2 - 8 - w * 0.14, y0 + 6, w * 0.14, y1 - y0 - 12, 4, lo, sw=0))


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


def elbow(cx, cy, r, w=56):
    """A quarter bend from a pipe coming down to one going right, turning about (cx, cy)."""
    d = f"M{cx - r},{cy - 20} L{cx - r},{cy} A{r},{r} 0 0 0 {cx},{cy + r} L{cx + 20},{cy + r}"
    return tube(d, P["teal"], w, S.SW) + line(
        f"M{cx - r - w * 0.28},{cy - 18} L{cx - r - w * 0.28},{cy} "
        f"A{r + w * 0.28},{r + w * 0.28} 0 0 0 {cx},{cy + r + w * 0.28}", P["teal-hi"], 8)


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


def hanging_lamp(cx, y1):
    body = line(f"M{cx},0 V{y1 - 30}", P["ink"], 4)
    body += ellipse(cx, y1 + 20, 120, 110, P["gold"], sw=0, extra=' opacity="0.12"')
    body += path(f"M{cx - 34},{y1} Q{cx},{y1 - 44} {cx + 34},{y1} Z", P["iron"], sw=S.SW_DETAIL)
    body += circle(cx, y1 + 10, 14, P["cream"], sw=S.SW_DETAIL)
    return body


def boss_head(cx, cy, s, mood):
    """The boss cat's head in a mood: angry, grin, asleep or shocked."""
    base = "angry" if mood in ("angry", "shocked") else "grin"
    body = R.boss_cat_head(cx, cy, s, base)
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


def zigzag(x0, y0, x1, y1, n=6, amp=18):
    pts = []
    for i in range(n + 1):
        t = i / n
        off = (amp if i % 2 else -amp) if 0 < i < n else 0
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        pts.append((x0 + dx * t - dy / ln * off, y0 + dy * t + dx / ln * off))
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
    return line(d, P["ink"], 14) + line(d, P["gold"], 7)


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


def barrel(cx, cy, s, stopped, tilt=0, cat=None):
    """A barrel drawn from the item's shape (s times its 100 px frame), optionally with the
    white cat sitting in it, head and paws over the rim (cat = "happy" or "scared")."""
    o, d = S.SW / s, S.SW_DETAIL / s
    rim = -36 * s
    behind = front = ""
    if cat:
        k = 0.23 * s
        hy = rim - 34 * k * 2.2
        behind = S.cat_head(0, hy, k, "happy", sw=S.SW_DETAIL + 1)
        if cat == "happy":
            front = "".join(ellipse(sx * 26 * k * 2, rim + 2, 13 * k * 2, 9 * k * 2, P["white"],
                                    sw=S.SW_DETAIL) for sx in (-1, 1))
        else:
            behind += ellipse(0, hy + 34 * k, 10 * k, 12 * k, P["ink"], sw=0)
            behind += path(f"M{62 * k:.1f},{hy - 50 * k:.1f} c{10 * k:.1f},{16 * k:.1f} "
                           f"{10 * k:.1f},{26 * k:.1f} 0,{26 * k:.1f} c{-10 * k:.1f},0 "
                           f"{-10 * k:.1f},{-10 * k:.1f} 0,{-26 * k:.1f} Z", P["sky"],
                           sw=S.SW_DETAIL)
            front = "".join(g(ellipse(0, 0, 12 * k * 2, 9 * k * 2, P["white"], sw=S.SW_DETAIL),
                              sx * 70 * k * 2, hy - 10 * k, sx * 60) for sx in (-1, 1))
    return g(behind + g(R.barrel_shape(o, d, stopped), 0, 0, 0, s) + front, cx, cy, tilt)


def water_front(x0, x1, y, depth, seed=0):
    """The river's near surface in front of something half sunk: a wavy top, no box edge."""
    n = 6
    step = (x1 - x0) / n
    d = f"M{x0},{y}" + "".join(f" q{step / 2:.1f},{-14 if i % 2 else 14} {step:.1f},0"
                               for i in range(n))
    body = path(d + f" L{x1},{y + depth} L{x0},{y + depth} Z", P["night"], sw=0)
    body += line(d, P["sky"], 6, ' opacity="0.8"')
    return body


# ---------------------------------------------------------------------------------------------
# Room 6: the pipe room

PIPE_TOP, FITTING_Y = 0, 430
FLOOR6 = 800
BOX_BASE = 890


def pipe_room_backdrop():
    body = R.stone_wall(0, 0, W, FLOOR6, 61, ((P["stone"], 5), (P["stone-lo"], 4),
                                             (P["stone-hi"], 1)))
    body += rect(0, 0, W, FLOOR6, 0, P["teal-lo"], sw=0, extra=' opacity="0.12"')
    body += R.stone_floor(FLOOR6)
    return body


def room6():
    """The pipe room: three pipes come down from the ceiling and stop high on the wall, out of
    reach; the middle one also runs off to the right, to the prison. A crate on the floor can be
    pushed under each in turn."""
    v = View("Room6", "Images/Room6")
    v.bg(pipe_room_backdrop())
    v.bg(crack("M60,260 l18,24 l-10,20") + crack("M600,720 l-14,-18 l8,-16"))
    # The middle pipe's run to the prison: down, a bend, along the wall to the right.
    cx = BOX_X["PipeCenter"]
    v.bg(pipe_v(cx, FITTING_Y + 30, 640) + elbow(cx + 70, 640, 70)
         + pipe_h(cx + 60, W + 20, 710))
    v.bg(flange(cx, 600, 78, 26) + flange(470, 710, 26, 78) + flange(610, 710, 26, 78))
    # A painted water drop and an arrow on the run: the water goes that way.
    v.bg(path("M505,760 l40,0 l0,-12 l24,22 l-24,22 l0,-12 l-40,0 Z", P["cream"], sw=S.SW_DETAIL))
    v.bg(path("M430,752 C446,772 446,790 430,790 C414,790 414,772 430,752 Z", P["sky"],
              sw=S.SW_DETAIL))
    # Worn squares on the floor where the crate has stood under each pipe.
    for name in ("PipeLeft", "PipeCenter", "PipeRight"):
        x = BOX_X[name]
        v.bg(rect(x - 92, BOX_BASE - 20, 184, 28, 8, P["shadow"], sw=0, extra=' opacity="0.35"'))
    v.bg(hanging_lamp(215, 150) + hanging_lamp(425, 150))
    # What the side pipes' close-ups hold shows from the floor, so a player knows to look closer.
    v.bg(in_room(painted_card(), LEFT_CLOSE_X, BOX_X["PipeLeft"]))
    v.bg(in_room(ball_and_chain(), RIGHT_CLOSE_X, BOX_X["PipeRight"]))
    hits = {"PipeLeft": (50, 150, 208, FITTING_Y - 90),
            "PipeCenter": (262, 150, 116, FITTING_Y - 90),
            "PipeRight": (382, 150, 158, FITTING_Y + 30)}
    for name in ("PipeLeft", "PipeCenter", "PipeRight"):
        x = BOX_X[name]
        body = pipe_v(x, PIPE_TOP - 10, FITTING_Y + 30)
        body += flange(x, 120, 78, 26)
        body += rect(x - 44, FITTING_Y - 40, 88, 80, 12, P["iron"])            # the fitting
        body += rect(x - 36, FITTING_Y - 32, 72, 14, 6, P["white"], sw=0,
                     extra=' opacity="0.3"')
        body += circle(x, FITTING_Y + 6, 14, P["iron-lo"], sw=S.SW_DETAIL)
        body += "".join(circle(x + dx, FITTING_Y + dy, 4, P["iron-lo"], sw=0)
                        for dx in (-32, 32) for dy in (-26, 30))
        side = {"PipeLeft": "left", "PipeCenter": "middle", "PipeRight": "right"}[name]
        v.add(name, (x - 50, 0, 100, FITTING_Y + 50), body, hit=hits[name],
              note=f"the {side} pipe's fitting; its close-up opens only with the crate under it")
    valve = placed_valve(BOX_X["PipeCenter"], FITTING_Y + 6, 0.62)
    v.add("Valve", (BOX_X["PipeCenter"] - 34, FITTING_Y - 28, 68, 68), valve, hit=None,
          active=False, note="the handle fitted on the middle pipe")
    start = next(p for p in BOX["positions"] if p["position"] == BOX["start"])
    x = W / 2 + start["x"]
    v.add("Box", (x - 96, BOX_BASE - 172, 192, 180), crate(x, BOX_BASE),
          note="slides to local x 0 / 210 / -210 for box positions 0 / 1 / 2 (design x 320 / "
               "530 / 110); its tap area moves with it")
    v.bg(R.vignette(0.4))
    return v


def placed_valve(cx, cy, k):
    """The valve handle (item 9's drawing) centred on (cx, cy), k times its 100 px frame."""
    return R.placed(R.item_valve(S.SW / k, S.SW_DETAIL / k), cx, cy, 0, k)


def close_pipe_wall(seed):
    body = R.stone_wall(0, 0, W, H, seed, ((P["stone"], 5), (P["stone-lo"], 4),
                                           (P["stone-hi"], 1)), row_h=120, gap=8)
    return body + rect(0, 0, W, H, 0, P["teal-lo"], sw=0, extra=' opacity="0.12"')


def close_pipe(x, y1, w=170):
    """A pipe close up, coming down from the top to its fitting at y1."""
    body = pipe_v(x, -20, y1, w)
    body += flange(x, 200, w + 40, 56)
    body += rect(x - w / 2 - 30, y1 - 40, w + 60, 170, 22, P["iron"])
    body += rect(x - w / 2 - 18, y1 - 30, w + 36, 24, 10, P["white"], sw=0, extra=' opacity="0.3"')
    body += "".join(R.screw_head(x + dx, y1 + dy, 11, "hex") for dx in (-w / 2 - 6, w / 2 + 6)
                    for dy in (-8, 100))
    return body


VALVE_C = (320, 470)
VALVE_K = 2.6


def detail_piping_center():
    """The middle pipe's fitting up close: a bare square valve stem, and a dial round it with a
    stop bar at twelve and a water drop at nine o'clock, where the turned handle's knob ends."""
    v = R.detail(6, "PipingCenter")
    v.bg(close_pipe_wall(62))
    cx, cy = VALVE_C
    v.bg(pipe_v(cx, -20, 300, 170) + flange(cx, 180, 210, 56))
    v.bg(rect(cx - 200, cy - 200, 400, 400, 40, P["iron"]))
    v.bg(rect(cx - 186, cy - 188, 372, 26, 12, P["white"], sw=0, extra=' opacity="0.3"'))
    v.bg("".join(R.screw_head(cx + dx, cy + dy, 12, "hex") for dx in (-164, 164)
                 for dy in (-164, 164)))
    v.bg(circle(cx, cy, 168, P["cream"], sw=S.SW_DETAIL + 1))
    # The stop bar where the knob starts and the water drop where it ends.
    sx, sy = on_circle(cx, cy, 150, 0)
    v.bg(rect(sx - 26, sy - 9, 52, 18, 5, P["red"], sw=S.SW_DETAIL))
    dx, dy = on_circle(cx, cy, 148, 270)
    v.bg(path(f"M{dx},{dy - 22} C{dx + 18},{dy + 2} {dx + 16},{dy + 20} {dx},{dy + 20} "
              f"C{dx - 16},{dy + 20} {dx - 18},{dy + 2} {dx},{dy - 22} Z", P["sky"],
              sw=S.SW_DETAIL))
    # Arrows along the rim: the way the handle turns, the long way round.
    for a in (45, 135, 225):
        ax, ay = on_circle(cx, cy, 150, a)
        v.bg(g(path("M-10,-9 L10,0 L-10,9 Z", P["shadow"], sw=0), ax, ay, a))
    v.bg(pipe_v(cx, cy + 190, H + 20, 170) + flange(cx, 760, 210, 56))
    stem = circle(cx, cy, 58, P["iron-lo"]) + circle(cx, cy, 40, P["shadow"], sw=S.SW_DETAIL)
    stem += rect(cx - 22, cy - 22, 44, 44, 5, P["iron"], sw=S.SW_DETAIL)
    stem += rect(cx - 14, cy - 18, 28, 8, 4, P["white"], sw=0, extra=' opacity="0.4"')
    v.add("Hole", (cx - 80, cy - 80, 160, 160), stem,
          note="the bare valve stem: the valve handle (item 9) goes on here")
    size = 320
    handle = placed_valve(cx, cy, VALVE_K)
    # The knob on the rim that shows how far it has turned.
    kx, ky = on_circle(cx, cy, 92, 0)
    handle += circle(kx, ky - 6, 22, P["gold"], sw=S.SW) + circle(kx - 6, ky - 12, 6, P["white"],
                                                                 sw=0, extra=' opacity="0.7"')
    v.add("Valve", (cx - size / 2, cy - size / 2, size, size), handle, active=False, grow=False,
          note="turns about its centre to -270 (270 degrees clockwise): its gold knob goes from "
               "the stop bar at twelve to the water drop at nine")
    v.bg(R.vignette(0.35))
    return v


# The two side pipes' clues, drawn in close-up coordinates (the close-up's pipe fitting ends at
# CLOSE_FITTING_Y) so that the room view shows the same things in small, next to its pipes.
CLOSE_FITTING_Y = 500
LEFT_CLOSE_X, RIGHT_CLOSE_X = 200, 420    # the close-ups' pipe x
ROOM_CLUE_K = 0.4                          # the room's scale of the close-up drawing


def painted_card():
    """Beside the left pipe: a cream card painted on the wall, a blue square and a C."""
    m = RING_OF["square"]
    return (rect(330, 300, 250, 150, 20, P["cream"], sw=S.SW_DETAIL, extra=' opacity="0.9"')
            + mark(m["colour"], 390, 375, 40, sw=S.SW)
            + open_ring(504, 375, 44, m["gap"], 20, P["ink"], rim=0))


def ball_and_chain():
    """Hung from a bracket on the right pipe's fitting: an iron ball on a chain, the chain's
    other end a loose open link facing down; the ball carries a green circle."""
    m = RING_OF["circle"]
    ball_x, ball_y = 140, 840
    body = rect(110, 520, 230, 30, 8, P["iron-lo"]) + circle(118, 535, 16, P["iron"])
    body += chain_links([(250 - i * 36, 506) for i in range(4)], 16)
    body += chain_links([(140, 572 + i * 34) for i in range(5)], 16)
    body += chain_links([(250, 572 + i * 34) for i in range(3)], 16)
    body += open_ring(250, 712, 44, m["gap"], 16, P["iron"])
    body += circle(ball_x, ball_y, 100, P["iron-lo"])
    body += path(f"M{ball_x - 64},{ball_y - 50} A80,80 0 0 1 {ball_x + 10},{ball_y - 84}", "none",
                 stroke=P["white"], sw=12, extra=' opacity="0.35"')
    body += mark(m["colour"], ball_x - 10, ball_y + 18, 40, sw=S.SW)
    return body


def in_room(body, close_x, room_x):
    """A close-up drawing placed beside the room's pipe at ROOM_CLUE_K of its size."""
    k = ROOM_CLUE_K
    return g(body, room_x - close_x * k, FITTING_Y - CLOSE_FITTING_Y * k, sc=k)


def detail_piping_left():
    """The left pipe's fitting; on the wall beside it a painted blue square and a C."""
    v = R.detail(6, "PipingLeft")
    v.bg(close_pipe_wall(63))
    v.bg(close_pipe(LEFT_CLOSE_X, CLOSE_FITTING_Y))
    v.bg(painted_card())
    v.bg(crack("M70,700 l20,24 l-10,22") + crack("M560,820 l-16,20"))
    v.bg(R.vignette(0.35))
    return v


def chain_links(points, r=13):
    body = ""
    for i, (x, y) in enumerate(points):
        body += g(ellipse(0, 0, r * 1.5, r * 0.9, "none", stroke=P["ink"], sw=11)
                  + ellipse(0, 0, r * 1.5, r * 0.9, "none", stroke=P["iron"], sw=6),
                  x, y, 90 if i % 2 else 0)
    return body


def detail_piping_right():
    """The right pipe's fitting with an iron ball and chain hung over a bracket on its left; the
    chain's last link hangs open, its gap facing down; the ball carries a green circle."""
    v = R.detail(6, "PipingRight")
    v.bg(close_pipe_wall(64))
    v.bg(close_pipe(RIGHT_CLOSE_X, CLOSE_FITTING_Y))
    v.bg(ball_and_chain())
    v.bg(R.vignette(0.35))
    return v


# ---------------------------------------------------------------------------------------------
# Room 7: the boss cat's prison

FLOOR7 = 800
CELL = (250, 170, 632, FLOOR7)       # the cell's bars: x0, y0, x1, y1
BOSS_X, BOSS_BASE, BOSS_S = 415, 880, 1.0
# The front bars leave the boss's face clear between two of them.
FRONT_BARS = (274, 344, 486, 556, 622)
SB = (60, 210, 180, 240)            # the switchboard box in the room: x, y, w, h


def switchboard_small(open_):
    """The switchboard on the prison wall: three ring dials over a lower door, a lightning sign;
    open, the door swings aside on the lever's box (the handle and the lever are objects of their
    own, drawn by switchboard_valve_small and switchboard_lever_small)."""
    x, y, w, h = SB
    body = rect(x, y, w, h, 14, P["iron"])
    body += rect(x + 8, y + 8, w - 16, 14, 6, P["white"], sw=0, extra=' opacity="0.3"')
    for i in range(3):
        cx = x + 34 + i * 56
        body += circle(cx, y + 58, 22, P["cream"], sw=S.SW_DETAIL)
        body += open_ring(cx, y + 58, 12, "up", 6, P["ink"], rim=0)
    door = (x + 18, y + 100, w - 36, h - 118)
    if open_:
        body += rect(*door, 8, P["ink"])
        body += rect(x + 100, y + 130, 30, 70, 6, P["iron-lo"], sw=S.SW_DETAIL)
        body += rect(door[0] - 34, door[1], 30, door[3], 6, P["iron-lo"])
    else:
        body += rect(*door, 8, P["iron-lo"])
        body += path(f"M{x + 96},{y + 122} L{x + 78},{y + 160} L{x + 92},{y + 160} L{x + 82},"
                     f"{y + 196} L{x + 108},{y + 150} L{x + 94},{y + 150} L{x + 106},{y + 122} Z",
                     P["gold"], sw=S.SW_DETAIL)
        body += circle(x + w - 34, y + 170, 6, P["ink"], sw=0)
    return body


def switchboard_valve_small():
    x, y = SB[0], SB[1]
    return R.placed(R.item_valve(S.SW / 0.45, S.SW_DETAIL / 0.45), x + 62, y + 165, 0, 0.45)


def switchboard_lever_small(on):
    """The lever in the open switchboard as the close-up shows it: down (off) or up (on)."""
    x, y = SB[0], SB[1]
    tip = (x + 130, y + 140) if on else (x + 130, y + 190)
    body = line(f"M{x + 115},{y + 165} L{tip[0]},{tip[1]}", P["ink"], 10)
    return body + circle(tip[0] + 1, tip[1] + (-4 if on else 4), 9, P["red"], sw=S.SW_DETAIL)


def prison_bars(front):
    x0, y0, x1, y1 = CELL
    body = ""
    if front:
        for x in FRONT_BARS:
            body += R.iron_bar(x, y0, y1 - 6, 20)
            body += path(f"M{x - 12},{y1 - 12} L{x},{y1 + 14} L{x + 12},{y1 - 12} Z", P["iron"],
                         sw=S.SW_DETAIL)
        for y in (y0, y0 + 250):
            body += rect(x0 - 6, y, x1 - x0 + 12, 24, 8, P["iron"])
            body += rect(x0 + 4, y + 4, x1 - x0 - 8, 5, 2.5, P["white"], sw=0,
                         extra=' opacity="0.3"')
        # A lightning plate: the bars run on the switchboard's power.
        body += rect(x0 + 120, y0 - 4, 70, 32, 8, P["gold"], sw=S.SW_DETAIL)
        body += path(f"M{x0 + 160},{y0 + 1} L{x0 + 146},{y0 + 14} L{x0 + 156},{y0 + 14} "
                     f"L{x0 + 148},{y0 + 26} L{x0 + 168},{y0 + 10} L{x0 + 158},{y0 + 10} Z",
                     P["ink"], sw=0)
    else:
        for a, b in zip(FRONT_BARS, FRONT_BARS[1:]):
            x = (a + b) / 2
            body += rect(x - 5, y0 + 20, 10, y1 - y0 - 60, 5, P["iron-lo"], sw=2)
        body += rect(x0, y0 + 12, x1 - x0, 14, 6, P["iron-lo"], sw=2)
    return body


def room7():
    """The boss cat's prison: the boss sits behind electric bars with the white cat on a shelf
    beside it; the floor is flooded; the switchboard that powers the bars is on the left wall."""
    v = View("Room7", "Images/Room7")
    v.bg(R.stone_wall(0, 0, W, FLOOR7, 71))
    x0, y0, x1, y1 = CELL
    v.bg(R.stone_floor(FLOOR7))
    # The boss's bowl and a scratched tally inside the cell.
    v.bg(R.bowl_empty(560, 770, 0.5))
    v.bg("".join(line(f"M{300 + i * 12},250 l2,44", P["shadow"], 5) for i in range(5)))
    # The shelf the white cat sits on.
    v.bg(rect(486, 408, 150, 20, 6, P["wood"]) + rect(498, 428, 14, 26, 4, P["wood-lo"])
         + rect(610, 428, 14, 26, 4, P["wood-lo"]))
    # The pipe from the pipe room ends over a drain in the floor.
    v.bg(pipe_h(-20, 160, 700, 44) + flange(150, 700, 22, 60))
    v.bg(path("M160,686 Q200,686 200,730 L200,780", "none", stroke=P["ink"], sw=44 + 10))
    v.bg(path("M160,686 Q200,686 200,730 L200,780", "none", stroke=P["teal"], sw=44))
    v.bg(R.drain_cover(200, 900, 110, 46))
    # The switchboard's cables: up to the bars' motor, and one frayed end down into the water.
    v.bg(line(f"M{SB[0] + SB[2]},{SB[1] + 40} C240,240 230,130 {x0 + 150},{y0 - 30}",
              P["ink"], 10) + line(f"M{SB[0] + SB[2]},{SB[1] + 40} C240,240 230,130 "
                                  f"{x0 + 150},{y0 - 30}", P["red-lo"], 5))
    cable = f"M{SB[0] + 60},{SB[1] + SB[3]} C{SB[0] + 50},600 110,760 120,850"
    v.bg(line(cable, P["ink"], 10) + line(cable, P["red-lo"], 5)
         + "".join(line(f"M120,850 l{dx},{dy}", P["gold-lo"], 3) for dx, dy in
                   ((-10, 14), (0, 16), (10, 14))))
    v.add("SwitchBoardClose", SB, switchboard_small(False), note="the closed switchboard")
    v.add("SwitchBoardOpen", SB, switchboard_small(True), active=False,
          note="the switchboard with its lower door open")
    x, y = SB[0], SB[1]
    v.add("SwitchBoardValve", (x + 38, y + 141, 48, 48), switchboard_valve_small(), hit=None,
          parent="SwitchBoardOpen", note="the valve handle in the open switchboard, until taken")
    v.add("SwitchBoardLeverOff", (x + 104, y + 155, 40, 52), switchboard_lever_small(False),
          hit=None, parent="SwitchBoardOpen", note="the lever down: the power off")
    v.add("SwitchBoardLeverOn", (x + 104, y + 122, 40, 52), switchboard_lever_small(True),
          hit=None, active=False, parent="SwitchBoardOpen", note="the lever up: the power on")
    v.add("PrisonShade", (x0, y0, x1 - x0 + 20, y1 - y0),
          rect(x0, y0, x1 - x0 + 20, y1 - y0, 0, P["ink"], sw=0, extra=' opacity="0.3"'),
          hit=None, grow=False,
          note="the cell's shade; fades as the bars rise and is gone once the boss has left")
    v.add("PrisonBack", (x0, y0, x1 - x0, y1 - y0), prison_bars(False), hit=None,
          note="the cell's back bars; rise with the front bars to local y 600 (design y -32)")
    v.add("WhiteCat", (496, 270, 130, 140), R.white_cat_sitting(561, 414, 0.5),
          hit=(490, 266, 140, 150), note="sits on the shelf in the boss's cell")
    v.add("BossCatObject", (0, 0, W, H), None, hit=None,
          note="group of the boss and its tap, at the view's centre; hidden for good once the "
               "boss has left")
    v.add("BossAnimation", (0, 0, W, H), None, hit=None, parent="BossCatObject",
          note="the boss's animator (clips BossMove and BossElectrical), at the view's centre; "
               "its frames are the children below")
    v.add("BossAnimation_Awake", (250, 440, 300, 460), boss_cat(BOSS_X, BOSS_BASE, BOSS_S),
          hit=None, parent="BossAnimation", note="the boss at rest, awake, arms folded")
    v.add("BossAnimation_Asleep", (250, 440, 300, 460),
          boss_cat(BOSS_X, BOSS_BASE, BOSS_S, "asleep")
          + label("Z", 520, 470, 44, P["cream"], sw=8) + label("z", 556, 430, 34, P["cream"], sw=7),
          hit=None, active=False, parent="BossAnimation", note="dozing: an idle frame")
    v.add("BossAnimation_Electric", (200, 380, 400, 520),
          boss_cat(BOSS_X, BOSS_BASE, BOSS_S, pose="spiky"), hit=None, active=False,
          parent="BossAnimation", note="the electric shock: fur on end, eyes wide, sparks")
    sparks = "".join(zigzag(x, FLOOR7 - 8 - (i % 2) * 40, x + 80, FLOOR7 - 40 + (i % 2) * 30, 5, 14)
                     for i, x in enumerate((40, 150, 260, 370, 480)))
    sparks += zigzag(96, 790, 150, 700, 4, 14)
    v.add("BossAnimation_Spark", (30, 680, 560, 140), sparks, hit=None, active=False,
          parent="BossAnimation", note="sparks over the water, from the frayed cable")
    # He sets off from further left, so that his waving paw and his head, which walk at the
    # arrows' height, fade out before they reach the right arrow.
    v.add("BossAnimation_Walk", (180, 440, 360, 460),
          boss_cat(BOSS_X - 70, BOSS_BASE, BOSS_S, "grin", "walk"), hit=None, active=False,
          parent="BossAnimation", note="the boss leaving, waving: the clip walks it a little to "
                                       "the right and fades it out short of the right arrow")
    v.add("Body", (270, 460, 260, 340), None, parent="BossCatObject",
          note="the tap on the boss; no picture")
    # Where the frayed cable meets the water it crackles: power and a wet floor do not mix.
    crackle = (zigzag(100, 846, 66, 806, 3, 7) + zigzag(142, 846, 176, 808, 3, 7)
               + zigzag(120, 838, 122, 792, 3, 6) + S.sparkle(88, 790, 11, P["gold"])
               + S.sparkle(160, 796, 9, P["gold"]))
    v.add("Water", (0, FLOOR7 - 14, W, H - FLOOR7 + 14),
          water_sheet(-10, FLOOR7 - 6, W + 10, H + 20, 7) + crackle,
          hit=(20, FLOOR7 + 10, 600, 140),
          note="the flooded floor, sparks where the switchboard's frayed cable dips into it; "
               "hidden once the valve is turned")
    v.add("PrisonFront", (x0 - 10, y0, x1 - x0 + 20, y1 - y0 + 20), prison_bars(True), hit=None,
          note="the front bars; no collider, so taps reach the boss and the cat. Rise to local "
               "y 600 (design y -32) when the boss has left")
    beam = rect(x0 - 30, y0 - 40, x1 - x0 + 60, 40, 8, P["wood-lo"])
    beam += rect(x0 - 20, y0 - 34, x1 - x0 + 40, 10, 5, P["wood"], sw=0)
    v.add("PrisonTop", (x0 - 34, y0 - 44, x1 - x0 + 68, 48), beam, hit=None,
          note="the ceiling beam the bars rise into; drawn over them, no collider")
    v.add("GameOverImage", (40, 460, 560, 200), None, hit=None, active=False,
          sprite="Images/Title_Texture/GameOverImage",
          note="language sprite; shown by the shock clip")
    v.bg(R.vignette(0.4))
    return v


# The switchboard close-up
PANEL_Y, PANEL_XS = 340, (180, 320, 460)
DOOR = (110, 540, 420, 290)


def switch_panel(state):
    """One dial of the switchboard: a cream plate with an iron ring whose gap faces the state's
    direction (1 up, 2 right, 3 down, 4 left)."""
    body = circle(60, 66, 52, P["iron-lo"])
    body += circle(60, 60, 52, P["cream"])
    body += circle(60, 60, 44, "none", stroke=P["cream-lo"], sw=6)
    body += open_ring(60, 60, 28, STATE_GAP[state], 14, P["iron"], rim=S.SW_DETAIL)
    body += path("M26,36 A44,44 0 0 1 60,18", "none", stroke=P["white"], sw=6,
                 extra=' opacity="0.6"')
    return 120, 124, body


def lever(on):
    """The power lever in its box: down (off) or up (on), a red knob."""
    body = rect(0, 0, 140, 220, 16, P["iron"])
    body += rect(14, 14, 112, 192, 10, P["iron-lo"], sw=S.SW_DETAIL)
    body += rect(60, 40, 20, 140, 8, P["ink"], sw=0)
    if on:
        body += line("M70,110 L70,54", P["ink"], 20) + line("M70,110 L70,54", P["iron"], 12)
        body += circle(70, 48, 24, P["red"]) + circle(62, 40, 7, P["white"], sw=0,
                                                     extra=' opacity="0.6"')
        body += path("M84,196 l-10,-8 l8,0 l-6,-10 l12,10 l-8,0 Z", P["gold"], sw=2)
    else:
        body += line("M70,110 L70,166", P["ink"], 20) + line("M70,110 L70,166", P["iron"], 12)
        body += circle(70, 172, 24, P["red"]) + circle(62, 164, 7, P["white"], sw=0,
                                                      extra=' opacity="0.6"')
    body += circle(70, 110, 14, P["iron"], sw=S.SW_DETAIL)
    return body


def detail_switch_board():
    """The switchboard up close: three ring dials in a row, each under a numbered tag, the OK
    button, and below them a locked door with a lightning sign; solved, the door
    opens on the valve handle and the power lever."""
    v = R.detail(7, "SwitchBoard")
    v.bg(R.close_wall(72))
    v.bg(rect(60, 200, 520, 660, 30, P["iron"]))
    v.bg(rect(74, 207, 492, 10, 5, P["white"], sw=0, extra=' opacity="0.3"'))
    v.bg("".join(R.screw_head(x, y, 10) for x in (90, 550) for y in (240, 830)))
    v.bg(rect(110, 222, 420, 188, 24, P["iron-lo"], sw=S.SW_DETAIL))
    # Each dial's number, the same tags as the board's that orders them.
    for n, x in zip(CLUES["switchBoard"]["dialNumbers"], PANEL_XS):
        v.bg(number_tag(n, x, 250, 24))
    # Cables from the dials down to the door and out to the bars.
    for x in PANEL_XS:
        v.bg(line(f"M{x},392 V{DOOR[1] - 8}", P["ink"], 12) + line(f"M{x},392 V{DOOR[1] - 8}",
                                                                    P["red-lo"], 6))
    v.bg(line("M560,700 C620,700 600,900 660,920", P["ink"], 14)
         + line("M560,700 C620,700 600,900 660,920", P["red-lo"], 8))
    for n, x in enumerate(PANEL_XS, start=1):
        v.add(f"Panel_{n}", (x - 60, PANEL_Y - 60, 120, 124), None,
              sprite="Images/Room7_Texture/SwitchBoard_Panel_1",
              note="turns one step clockwise per tap: SwitchBoard_Panel_1..4 show the gap up, "
                   "right, down, left")
    v.add("ButtonOk", (220, 424, 200, 96), R.ok_button(320, 472), note="checks the three rings")
    dx, dy, dw, dh = DOOR
    inside = rect(dx, dy, dw, dh, 18, P["ink"])
    inside += rect(dx + 10, dy + 10, dw - 20, 40, 12, P["shadow"], sw=0)
    inside += rect(dx - 70, dy, 62, dh, 12, P["iron-lo"])                # the door swung aside
    inside += rect(dx - 60, dy + 12, 12, dh - 24, 6, P["white"], sw=0, extra=' opacity="0.25"')
    v.add("SwitchBoardOpenObject", (dx - 74, dy - 4, dw + 78, dh + 8), inside, hit=None,
          active=False, note="the open door; holds the valve handle and the lever")
    v.add("Valve", (dx + 30, dy + 50, 180, 180), placed_valve(dx + 120, dy + 150, 1.7),
          parent="SwitchBoardOpenObject", note="the valve handle, item 9")
    v.add("SwitchOff", (dx + 250, dy + 40, 140, 220), g(lever(False), dx + 250, dy + 40),
          parent="SwitchBoardOpenObject", note="the lever down: tapped, it switches the power on")
    v.add("SwitchOn", (dx + 250, dy + 40, 140, 220), g(lever(True), dx + 250, dy + 40),
          hit=None, active=False, parent="SwitchBoardOpenObject", note="the lever up: power on")
    door = rect(dx, dy, dw, dh, 18, P["iron-lo"])
    door += rect(dx + 12, dy + 12, dw - 24, 16, 8, P["white"], sw=0, extra=' opacity="0.25"')
    door += g(path("M10,-50 L-24,8 L-2,8 L-16,56 L26,-8 L4,-8 L20,-50 Z", P["gold"], sw=S.SW),
              dx + dw / 2, dy + dh / 2)
    door += rect(dx + dw - 60, dy + dh / 2 - 30, 26, 60, 8, P["iron"], sw=S.SW_DETAIL)
    door += circle(dx + dw - 47, dy + dh / 2 + 12, 6, P["ink"], sw=0)
    v.add("SwitchBoardCloseObject", (dx, dy, dw, dh), door, hit=None,
          note="the locked door; opens when the rings are right")
    v.bg(R.vignette(0.35))
    return v


# ---------------------------------------------------------------------------------------------
# Room 8: the manhole room

FLOOR8 = 760
MANHOLE = (320, 850, 200, 84)        # centre x, y, width, height on the floor
BOARD = (290, 150, 220, 170)         # x, y, w, h
START_BOX_X = 320


def sack(cx, cy, s=1.0):
    """A cloth sack on a cord, a patch sewn on it with a red triangle and a U."""
    m = RING_OF["triangle"]

    def pt(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    body = line(f"M{pt(0, -90)} L{pt(0, -60)}", P["wood-lo"], 5 * s)
    body += path(f"M{pt(-22, -64)} Q{pt(0, -76)} {pt(22, -64)} L{pt(60, 40)} "
                 f"Q{pt(64, 80)} {pt(0, 80)} Q{pt(-64, 80)} {pt(-60, 40)} Z", P["cream-lo"],
                 sw=S.SW)
    body += line(f"M{pt(-24, -56)} Q{pt(0, -48)} {pt(24, -56)}", P["wood-lo"], 6 * s)
    body += rect(cx - 46 * s, cy - 14 * s, 92 * s, 70 * s, 10 * s, P["cream"], sw=S.SW_DETAIL,
                 extra=' stroke-dasharray="7 5"')
    body += mark(m["colour"], cx - 22 * s, cy + 22 * s, 16 * s, sw=S.SW_DETAIL)
    body += open_ring(cx + 22 * s, cy + 22 * s, 16 * s, m["gap"], 9 * s, P["ink"], rim=0)
    return body


def board_picture(x, y, w, h, k):
    """The wall board: a blue square, a green circle and a red triangle in a row, each over a
    round tag with its dial's number, and an arrow under them pointing the way they are read.
    k scales the marks."""
    board = CLUES["switchBoard"]
    body = line(f"M{x + w * 0.3},{y + 6} L{x + w / 2},{y - 26 * k} L{x + w * 0.7},{y + 6}",
                P["wood-lo"], 5 * k) + circle(x + w / 2, y - 26 * k, 6 * k, P["iron"], sw=2)
    body += rect(x, y, w, h, 16 * k, P["wood-hi"])
    body += rect(x + 10 * k, y + 8 * k, w - 20 * k, 12 * k, 6 * k, P["white"], sw=0,
                 extra=' opacity="0.3"')
    order = board["order"]
    for i, (shape, number) in enumerate(zip(order, board["numbers"])):
        cx = x + w * (i + 1) / (len(order) + 1)
        body += mark(COLOUR_OF_SHAPE[shape], cx, y + h * 0.33, 28 * k, sw=S.SW_DETAIL + 1)
        body += number_tag(number, cx, y + h * 0.6, 14 * k)
    ay = y + h * 0.83
    if board["reading"] == "right-to-left":
        x_from, x_to, head = x + w - 24 * k, x + 30 * k, -1
    else:
        x_from, x_to, head = x + 24 * k, x + w - 30 * k, 1
    body += line(f"M{x_from},{ay} H{x_to}", P["ink"], 9 * k)
    body += path(f"M{x_to + head * 24 * k},{ay} L{x_to - head * 4 * k},{ay - 17 * k} "
                 f"L{x_to - head * 4 * k},{ay + 17 * k} Z", P["ink"], sw=0)
    return body


def number_tag(number, cx, cy, r):
    """A round cream tag with a number: the switchboard's dials and the board's shapes share it."""
    return circle(cx, cy, r, P["cream"], sw=max(2, r / 7)) + label(str(number), cx, cy, r * 1.45,
                                                                  P["ink"], sw=0)


def manhole(cx, cy, w, h, open_):
    body = ellipse(cx, cy, w / 2 + 14, h / 2 + 8, P["shadow"], sw=0, extra=' opacity="0.6"')
    if open_:
        body += ellipse(cx, cy, w / 2, h / 2, P["ink"])
        body += ellipse(cx, cy - h * 0.12, w * 0.42, h * 0.3, P["shadow"], sw=0,
                        extra=' opacity="0.5"')
        for sx in (-1, 1):
            body += rect(cx + sx * 36 - 5, cy - h * 0.2, 10, h * 0.6, 4, P["iron"],
                         sw=S.SW_DETAIL)
        body += rect(cx - 40, cy - 4, 80, 8, 3, P["iron"], sw=2)
        body += rect(cx - 40, cy + 16, 80, 8, 3, P["iron"], sw=2)
        # The lid pushed aside, leaning.
        body += ellipse(cx + w * 0.62, cy + h * 0.2, w * 0.36, h * 0.3, P["iron"])
        body += ellipse(cx + w * 0.62, cy + h * 0.2, w * 0.24, h * 0.18, "none",
                        stroke=P["iron-lo"], sw=S.SW_DETAIL)
    else:
        body += ellipse(cx, cy, w / 2, h / 2, P["iron"])
        body += ellipse(cx, cy, w * 0.36, h * 0.34, "none", stroke=P["iron-lo"], sw=S.SW_DETAIL)
        for i in range(-2, 3):
            body += line(f"M{cx + i * 22 - 10},{cy - h * 0.12} l20,{h * 0.24}", P["iron-lo"], 4)
        body += path(f"M{cx - w * 0.3},{cy - h * 0.22} A{w / 2},{h / 2} 0 0 1 {cx + w * 0.1},"
                     f"{cy - h * 0.42}", "none", stroke=P["white"], sw=5, extra=' opacity="0.4"')
    return body


def room8():
    """The manhole room: a board with three shapes on the wall, a sack hung beside it, and a
    big crate on the floor; once the boss has come, the crate is shoved aside off a manhole and
    the boss points the way down."""
    v = View("Room8", "Images/Room8")
    v.bg(R.stone_wall(0, 0, W, FLOOR8, 81, ((P["stone"], 6), (P["stone-hi"], 2),
                                           (P["stone-lo"], 2))))
    v.bg(R.stone_floor(FLOOR8))
    v.bg(R.torch(110, 240))
    v.bg(crack("M560,560 l-14,20 l10,18") + crack("M240,600 l12,18"))
    # Scrape marks on the floor: the crate has been pushed before.
    v.bg("".join(line(f"M{x},{y} l90,-4", P["shadow"], 4, ' opacity="0.5"')
                 for x, y in ((440, 930), (450, 948))))
    x, y, w, h = BOARD
    pic = board_picture(x, y, w, h, 1.0) + sack(x + w + 42, y + 96, 0.62)
    v.add("Board", (x - 4, y - 36, w + 96, h + 84), pic, hit=(x, y - 10, w + 80, h + 20),
          note="the board with three shapes and the sack beside it; opens its close-up")
    cx, cy, mw, mh = MANHOLE
    v.add("Hole1", (cx - mw / 2 - 14, cy - mh / 2 - 8, mw + 28, mh + 16),
          manhole(cx, cy, mw, mh, False), active=False,
          note="the closed manhole; shown once the boss has moved the crate")
    v.add("Hole2", (cx - mw / 2 - 14, cy - mh / 2 - 8, mw * 1.3, mh + 30),
          manhole(cx, cy, mw, mh, True), hit=(cx - mw / 2, cy - 60, mw, 120), active=False,
          note="the open manhole: the way down to the cellar")
    v.add("BossCatObject", (0, 480, 280, 440), boss_cat(140, 910, 0.62, "grin"), hit=None,
          active=False, note="the boss, pleased, beside the manhole")
    v.add("Fukidashi", (100, 372, 440, 230), None, hit=None, active=False,
          sprite="Images/Room8/Fukidashi",
          note="language sprite (Room8_Fukidashi of the language sheets); its tail points down "
               "at the boss's head")
    aside = W / 2 + CLUES["manhole"]["boxAsideX"]
    v.add("Box", (START_BOX_X - 120, FLOOR8 + 150 - 200, 240, 210),
          crate(START_BOX_X, FLOOR8 + 150, 240, 200), hit=None,
          note=f"stands over the manhole; the boss shoves it to local x "
               f"{CLUES['manhole']['boxAsideX']} (design x {aside:.0f})")
    v.bg(R.vignette(0.4))
    return v


def detail_board():
    """The board up close: the three shapes and the arrow, and the sack with its patch."""
    v = R.detail(8, "Board")
    v.bg(R.close_wall(82))
    v.bg(board_picture(80, 260, 480, 330, 2.0))
    v.bg(sack(470, 700, 1.5))
    v.bg(R.vignette(0.35))
    return v


# ---------------------------------------------------------------------------------------------
# Room 9: the cellar with the river

LEDGE_Y, RIVER_Y = 640, 740


def room9():
    """The cellar: a ladder down from the manhole, a stone ledge along a river that flows out
    through an arch to daylight, an empty barrel on the ledge and a button plate on the right
    wall."""
    v = View("Room9", "Images/Room9")
    tones = ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))
    v.bg(R.stone_wall(0, 0, W, RIVER_Y, 91, tones))
    v.bg(rect(0, 0, W, RIVER_Y, 0, P["night"], sw=0, extra=' opacity="0.18"'))
    # The arch at the right where the river leaves, daylight beyond.
    v.bg(path(f"M430,{RIVER_Y} L430,520 A105,105 0 0 1 640,520 L640,{RIVER_Y} Z", P["shadow"]))
    v.bg(path(f"M450,{RIVER_Y} L450,530 A85,85 0 0 1 620,530 L620,{RIVER_Y} Z", P["sky"],
              sw=S.SW_DETAIL))
    v.bg(path(f"M450,{RIVER_Y} L450,650 Q535,610 620,650 L620,{RIVER_Y} Z", P["green"], sw=0))
    v.bg(circle(570, 500, 22, P["cream"], sw=0, extra=' opacity="0.9"'))
    v.bg(S.sparkle(500, 480, 8, P["white"], sw=0))
    # The ladder down from the manhole, top left.
    v.bg(ellipse(120, 0, 90, 30, P["ink"], sw=0))
    for lx in (80, 160):
        v.bg(rect(lx - 8, -10, 16, LEDGE_Y - 10, 6, P["wood-lo"]))
    v.bg("".join(rect(80, y, 80, 12, 5, P["wood"], sw=S.SW_DETAIL) for y in range(40, LEDGE_Y,
                                                                                  70)))
    # The stone ledge along the river.
    v.bg(rect(0, LEDGE_Y, 430, RIVER_Y - LEDGE_Y, 0, P["floor"], sw=0))
    v.bg(rect(0, LEDGE_Y - 6, 430, 14, 0, P["shadow"], sw=0, extra=' opacity="0.8"'))
    v.bg(rect(-10, RIVER_Y - 20, 450, 24, 8, P["stone-lo"]))
    v.bg(rect(0, RIVER_Y, W, H - RIVER_Y, 0, P["night"], sw=0))
    v.add("River", (0, RIVER_Y, W, 240), water_sheet(-12, RIVER_Y + 4, W + 12, RIVER_Y + 236, 9, 1),
          hit=(20, RIVER_Y + 20, 600, 190), note="the river: the barrel is used on it")
    v.bg(rect(0, RIVER_Y + 236, W, H, 0, P["stone-lo"], sw=0))
    v.bg(rect(0, RIVER_Y + 230, W, 16, 0, P["shadow"], sw=0))
    # The button plate on the right wall, closed and opened.
    v.add("Quest1", (440, 170, 170, 190), quest_plate_small(False),
          note="the button plate on the far right wall; opens its close-up")
    v.add("Quest2", (440, 170, 170, 190), quest_plate_small(True), active=False,
          note="the plate with its hatch open")
    v.add("Barrel", (190, 480, 150, 160), barrel(265, LEDGE_Y - 82, 1.9, False),
          note="the open barrel on the ledge; taken as item 13")
    v.add("CatAnimation", (0, 0, W, H), None, hit=None, active=False,
          note="the barrel's animator (clips Failure and Clear); its frames are the children")
    v.add("CatAnimation_Throw", (150, 330, 300, 340), barrel(300, 540, 2.0, True, -20, "happy"),
          hit=None, active=False, parent="CatAnimation",
          note="the stoppered barrel with the white cat in it, tossed over the river (Clear)")
    v.add("CatAnimation_ThrowOpen", (150, 330, 300, 340), barrel(300, 540, 2.0, False, -20, "happy"),
          hit=None, active=False, parent="CatAnimation",
          note="the same toss with the bung hole open (Failure)")
    splash = "".join(g(path("M0,0 C-10,-40 10,-60 0,-90 C20,-60 26,-30 10,0 Z", P["sky"],
                            sw=S.SW_DETAIL), 320 + dx, RIVER_Y + 70, a)
                     for dx, a in ((-70, -40), (-30, -15), (10, 5), (50, 30), (86, 50)))
    splash += ellipse(320, RIVER_Y + 76, 130, 22, P["cream"], sw=S.SW_DETAIL, extra=' opacity="0.8"')
    v.add("CatAnimation_Splash", (170, RIVER_Y - 50, 300, 150), splash, hit=None, active=False,
          parent="CatAnimation", note="the splash where the barrel lands")
    float_ = barrel(300, RIVER_Y + 50, 2.0, True, 8, "happy")
    float_ += line(f"M180,{RIVER_Y + 130} q40,-14 80,0 t80,0 t80,0", P["sky"], 6)
    v.add("CatAnimation_Float", (150, RIVER_Y - 200, 310, 350), float_, hit=None, active=False,
          parent="CatAnimation",
          note="the stoppered barrel afloat, the cat waving: the Clear clip carries it right, "
               "out through the arch")
    sink = barrel(320, RIVER_Y + 70, 2.0, False, 24, "scared")
    sink += water_front(130, 510, RIVER_Y + 80, 120)
    sink += tube(f"M440,{RIVER_Y + 10} Q420,{RIVER_Y + 50} 372,{RIVER_Y + 80}", P["sky"], 14,
                 S.SW_DETAIL)
    v.add("CatAnimation_Sink", (120, RIVER_Y - 160, 400, 370), sink, hit=None, active=False,
          parent="CatAnimation",
          note="the open barrel tipping and filling through its bung hole, the cat scared")
    bubbles = "".join(circle(x, y, r, P["sky"], sw=S.SW_DETAIL, extra=' fill-opacity="0.6"')
                      for x, y, r in ((300, RIVER_Y + 70, 16), (336, RIVER_Y + 40, 11),
                                      (360, RIVER_Y + 74, 20), (320, RIVER_Y + 10, 8),
                                      (280, RIVER_Y + 30, 9)))
    bubbles += line(f"M220,{RIVER_Y + 100} q25,-12 50,0 t50,0 t50,0 t50,0", P["sky"], 6)
    v.add("CatAnimation_Bubbles", (210, RIVER_Y - 10, 220, 130), bubbles, hit=None, active=False,
          parent="CatAnimation", note="bubbles where the barrel went down")
    v.add("GameOverImage", (40, 460, 560, 200), None, hit=None, active=False,
          sprite="Images/Title_Texture/GameOverImage",
          note="language sprite; shown by the Failure clip")
    v.bg(R.vignette(0.45))
    return v


KEYPAD = CLUES["keypad"]
QUEST_COLS, QUEST_ROWS = KEYPAD["columns"], KEYPAD["rows"]


def keypad_display(x, y, w, h, size):
    """The plate's lit display: the one letter the grid is read by."""
    return (rect(x, y, w, h, min(w, h) * 0.14, P["night"])
            + rect(x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.1, h * 0.05, P["white"], sw=0,
                   extra=' opacity="0.2"')
            + label(KEYPAD["display"], x + w / 2, y + h / 2, size, P["gold"], sw=0))


def blank_scrap(o, d):
    """The paper scrap drawn in the board's shape: its torn strips with their shapes, one empty
    cell per button, no letters (in the item's 100 x 100 frame)."""
    scrap = CLUES["paperScrap"]
    tilts = (-2.0, 1.5, -1.0)
    return "".join(R.paper_strip(14 + r * 25, "", row["colour"], QUEST_COLS, 14.0, o, d,
                                 tilts[r], r * 3) for r, row in enumerate(scrap["rows"]))


def quest_plate_small(open_):
    x, y, w, h = 440, 170, 170, 190
    body = rect(x, y, w, h, 16, P["iron"])
    body += rect(x + 8, y + 6, w - 16, 10, 5, P["white"], sw=0, extra=' opacity="0.3"')
    hx, hy, hw, hh = x + 16, y + 20, 80, 46
    body += keypad_display(x + 106, y + 16, 50, 54, 40)
    if open_:
        body += rect(hx, hy, hw, hh, 8, P["ink"])
        body += rect(hx - 4, hy - 26, hw + 8, 24, 6, P["iron-lo"], sw=S.SW_DETAIL)
    else:
        body += rect(hx, hy, hw, hh, 8, P["iron-lo"], sw=S.SW_DETAIL)
    for r in range(QUEST_ROWS):
        for c in range(QUEST_COLS):
            body += rect(x + 16 + c * 29, y + 80 + r * 30, 22, 22, 5, P["cream"], sw=2)
    return body


def quest_button(black):
    """A button of the cellar's grid: white (raised) or black (pressed in)."""
    body = rect(2, 10, 92, 84, 14, P["iron-lo"])
    if black:
        body += rect(2, 8, 92, 84, 14, P["ink"])
        body += rect(12, 16, 72, 10, 5, P["shadow"], sw=0)
    else:
        body += rect(2, 2, 92, 84, 14, P["white"])
        body += rect(12, 10, 72, 12, 6, P["stone-hi"], sw=0)
    return 96, 96, body


GRID_X0, GRID_Y0, GRID_STEP = 120, 470, 100


def detail_quest():
    """The button plate up close: a lit display with one letter and the torn paper scrap drawn in
    the grid's shape above a 5 x 3 grid of white buttons, the OK button below; at the top a hatch that opens on the stopper."""
    v = R.detail(9, "Quest")
    tones = ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))
    v.bg(R.close_wall(92, tones))
    v.bg(rect(40, 150, 560, 700, 30, P["iron"]))
    v.bg(rect(54, 162, 532, 24, 12, P["white"], sw=0, extra=' opacity="0.3"'))
    v.bg("".join(R.screw_head(x, y, 10) for x in (70, 570) for y in (250, 820)))
    # The display with its letter; beside it the scrap in the grid's shape, read onto the grid.
    v.bg(keypad_display(296, 216, 88, 136, 100))
    v.bg(path("M390,272 l16,12 l-16,12 Z", P["ink"], sw=0))
    v.bg(R.placed(blank_scrap(S.SW / 1.6, S.SW_DETAIL / 1.6), 474, 292, 0, 1.6))
    v.bg(path("M470,370 h32 l-16,20 Z", P["ink"], sw=0))
    v.bg(rect(GRID_X0 - 60, GRID_Y0 - 60, 520, 300, 20, P["iron-lo"], sw=S.SW_DETAIL))
    hatch = (80, 200, 200, 150)
    hx, hy, hw, hh = hatch
    v.add("CloseObject", hatch, rect(hx, hy, hw, hh, 14, P["iron-lo"])
          + rect(hx + 12, hy + 10, hw - 24, 14, 7, P["white"], sw=0, extra=' opacity="0.25"')
          + circle(hx + hw - 30, hy + hh / 2, 10, P["ink"], sw=0), hit=None,
          note="the shut hatch")
    opened = rect(hx, hy, hw, hh, 14, P["ink"])
    opened += rect(hx, hy - 40, hw, 36, 10, P["iron-lo"])
    v.add("OpenObject", (hx, hy - 44, hw, hh + 44), opened, hit=None, active=False,
          note="the open hatch; holds the stopper")
    v.add("Stopper", (hx + 40, hy + 20, 140, 110),
          g(R.stopper_shape(S.SW / 2.4, S.SW_DETAIL / 2.4), hx + hw / 2, hy + 76, -15, 2.4),
          parent="OpenObject", note="the rubber stopper, item 12")
    for n in range(1, QUEST_COLS * QUEST_ROWS + 1):
        r, c = divmod(n - 1, QUEST_COLS)
        cx, cy = GRID_X0 + c * GRID_STEP, GRID_Y0 + r * GRID_STEP
        v.add(f"Button_{n}", (cx - 48, cy - 48, 96, 96), None,
              sprite="Images/Room9_Texture/Quest_ButtonWhite",
              note="row by row from the top left; black when pressed (Quest_ButtonBlack)")
    v.add("ButtonOk", (220, 730, 200, 96), R.ok_button(320, 778), note="checks the grid")
    v.bg(R.vignette(0.35))
    return v


VIEWS = (room6, room7, room8, room9, detail_piping_center, detail_piping_left,
         detail_piping_right, detail_switch_board, detail_board, detail_quest)


def textures():
    """The sprites the switchboard and the grid fetch from their sheets."""
    entries = {f"Images/Room7_Texture/SwitchBoard_Panel_{s}": (lambda s=s: switch_panel(s))
               for s in STATE_GAP}
    entries["Images/Room9_Texture/Quest_ButtonWhite"] = lambda: quest_button(False)
    entries["Images/Room9_Texture/Quest_ButtonBlack"] = lambda: quest_button(True)
    return entries
