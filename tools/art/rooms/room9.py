"""Room 9, the cellar with the river: the ladder, the barrel and its ride, and the button plate
with its close-up and the buttons its sheet holds.
"""
import sys

import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, H, View, W, close_wall, detail, ellipse, g, label, line, ok_button, placed,
                 screw_head, stone_wall, tube, vignette)
from items import barrel_shape, paper_strip, stopper_shape
from props import water_sheet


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
    return g(behind + g(barrel_shape(o, d, stopped), 0, 0, 0, s) + front, cx, cy, tilt)


def water_front(x0, x1, y, depth, seed=0):
    """The river's near surface in front of something half sunk: a wavy top, no box edge."""
    n = 6
    step = (x1 - x0) / n
    d = f"M{x0},{y}" + "".join(f" q{step / 2:.1f},{-14 if i % 2 else 14} {step:.1f},0"
                               for i in range(n))
    body = path(d + f" L{x1},{y + depth} L{x0},{y + depth} Z", P["night"], sw=0)
    body += line(d, P["sky"], 6, ' opacity="0.8"')
    return body


LEDGE_Y, RIVER_Y = 640, 740


def room9():
    """The cellar: a ladder down from the manhole, a stone ledge along a river that flows out
    through an arch to daylight, an empty barrel on the ledge and a button plate on the right
    wall."""
    v = View("Room9", "Images/Room9")
    tones = ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))
    v.bg(stone_wall(0, 0, W, RIVER_Y, 91, tones))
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
    v.bg(vignette(0.45))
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
    return "".join(paper_strip(14 + r * 25, "", row["colour"], QUEST_COLS, 14.0, o, d,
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
    v = detail(9, "Quest")
    tones = ((P["stone-lo"], 6), (P["stone"], 2), (P["floor"], 2))
    v.bg(close_wall(92, tones))
    v.bg(rect(40, 150, 560, 700, 30, P["iron"]))
    v.bg(rect(54, 162, 532, 24, 12, P["white"], sw=0, extra=' opacity="0.3"'))
    v.bg("".join(screw_head(x, y, 10) for x in (70, 570) for y in (250, 820)))
    # The display with its letter; beside it the scrap in the grid's shape, read onto the grid.
    v.bg(keypad_display(296, 216, 88, 136, 100))
    v.bg(path("M390,272 l16,12 l-16,12 Z", P["ink"], sw=0))
    v.bg(placed(blank_scrap(S.SW / 1.6, S.SW_DETAIL / 1.6), 474, 292, 0, 1.6))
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
          g(stopper_shape(S.SW / 2.4, S.SW_DETAIL / 2.4), hx + hw / 2, hy + 76, -15, 2.4),
          parent="OpenObject", note="the rubber stopper, item 12")
    for n in range(1, QUEST_COLS * QUEST_ROWS + 1):
        r, c = divmod(n - 1, QUEST_COLS)
        cx, cy = GRID_X0 + c * GRID_STEP, GRID_Y0 + r * GRID_STEP
        v.add(f"Button_{n}", (cx - 48, cy - 48, 96, 96), None,
              sprite="Images/Room9_Texture/Quest_ButtonWhite",
              note="row by row from the top left; black when pressed (Quest_ButtonBlack)")
    v.add("ButtonOk", (220, 730, 200, 96), ok_button(320, 778), note="checks the grid")
    v.bg(vignette(0.35))
    return v


VIEWS = (room9, detail_quest)


def textures():
    """The grid's buttons, white and pressed black, from the sheet the grid loads."""
    return {"Images/Room9_Texture/Quest_ButtonWhite": lambda: quest_button(False),
            "Images/Room9_Texture/Quest_ButtonBlack": lambda: quest_button(True)}


def answers():
    """The grid's black buttons stand where the paper scrap, laid out in the grid's shape, has
    the letter the keypad shows; stops when the scrap is not in the grid's shape."""
    scrap = CLUES["paperScrap"]
    if KEYPAD["columns"] != scrap["columns"] or KEYPAD["rows"] != len(scrap["rows"]):
        sys.exit("clues.json: the paper scrap is not laid out in the button board's shape")
    cells = []
    for row in scrap["rows"]:
        cells += list(row["word"].ljust(scrap["columns"]))
    return {"Quest": [i + 1 for i, ch in enumerate(cells) if ch == KEYPAD["display"]]}
