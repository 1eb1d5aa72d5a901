"""Room 7, the boss cat's prison: the bars, the boss and the white cat, the flooded floor, and the
switchboard with its close-up and the panels its sheet holds.
"""
import math
import sys

import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, H, View, W, close_wall, detail, g, label, line, ok_button, placed,
                 screw_head, stone_floor, stone_wall, vignette)
from items import item_valve
from props import (RINGS, RING_OF, boss_cat, bowl_empty, drain_cover, flange, iron_bar, number_tag,
                   open_ring, pipe_h, placed_valve, water_sheet, white_cat_sitting)


STATE_GAP = {s["state"]: s["gap"] for s in RINGS["gaps"]}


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
    return placed(item_valve(S.SW / 0.45, S.SW_DETAIL / 0.45), x + 62, y + 165, 0, 0.45)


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
            body += iron_bar(x, y0, y1 - 6, 20)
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
    v.bg(stone_wall(0, 0, W, FLOOR7, 71))
    x0, y0, x1, y1 = CELL
    v.bg(stone_floor(FLOOR7))
    # The boss's bowl and a scratched tally inside the cell.
    v.bg(bowl_empty(560, 770, 0.5))
    v.bg("".join(line(f"M{300 + i * 12},250 l2,44", P["shadow"], 5) for i in range(5)))
    # The shelf the white cat sits on.
    v.bg(rect(486, 408, 150, 20, 6, P["wood"]) + rect(498, 428, 14, 26, 4, P["wood-lo"])
         + rect(610, 428, 14, 26, 4, P["wood-lo"]))
    # The pipe from the pipe room ends over a drain in the floor.
    v.bg(pipe_h(-20, 160, 700, 44) + flange(150, 700, 22, 60))
    v.bg(path("M160,686 Q200,686 200,730 L200,780", "none", stroke=P["ink"], sw=44 + 10))
    v.bg(path("M160,686 Q200,686 200,730 L200,780", "none", stroke=P["teal"], sw=44))
    v.bg(drain_cover(200, 900, 110, 46))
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
    v.add("WhiteCat", (496, 270, 130, 140), white_cat_sitting(561, 414, 0.5),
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
    v.bg(vignette(0.4))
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
    v = detail(7, "SwitchBoard")
    v.bg(close_wall(72))
    v.bg(rect(60, 200, 520, 660, 30, P["iron"]))
    v.bg(rect(74, 207, 492, 10, 5, P["white"], sw=0, extra=' opacity="0.3"'))
    v.bg("".join(screw_head(x, y, 10) for x in (90, 550) for y in (240, 830)))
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
    v.add("ButtonOk", (220, 424, 200, 96), ok_button(320, 472), note="checks the three rings")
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
    v.bg(vignette(0.35))
    return v


VIEWS = (room7, detail_switch_board)


def textures():
    """The panels the switchboard fetches from its sheet, one per ring state."""
    return {f"Images/Room7_Texture/SwitchBoard_Panel_{s}": (lambda s=s: switch_panel(s))
            for s in STATE_GAP}


def answers():
    """The switchboard's panels take the gaps of the ring marks in the order the board in the
    manhole room gives; stops when the board's tags, its arrow or the marks' colours disagree."""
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
    colour_of_shape = {c["shape"]: c["colour"] for c in CLUES["colours"]}
    for m in RINGS["marks"]:
        if colour_of_shape[m["shape"]] != m["colour"]:
            sys.exit(f"clues.json: the {m['shape']} ring mark is not drawn in its code colour")
    return {"SwitchBoard": switch}
