"""Room 8, the manhole room: the board with the three shapes, the sack, the crate over the
manhole, and the board's close-up.
"""
import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, View, W, close_wall, crack, detail, ellipse, line, mark, stone_floor,
                 stone_wall, vignette)
from props import RING_OF, boss_cat, crate, number_tag, open_ring, torch


COLOUR_OF_SHAPE = {c["shape"]: c["colour"] for c in CLUES["colours"]}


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
    v.bg(stone_wall(0, 0, W, FLOOR8, 81, ((P["stone"], 6), (P["stone-hi"], 2),
                                           (P["stone-lo"], 2))))
    v.bg(stone_floor(FLOOR8))
    v.bg(torch(110, 240))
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
    v.bg(vignette(0.4))
    return v


def detail_board():
    """The board up close: the three shapes and the arrow, and the sack with its patch."""
    v = detail(8, "Board")
    v.bg(close_wall(82))
    v.bg(board_picture(80, 260, 480, 330, 2.0))
    v.bg(sack(470, 700, 1.5))
    v.bg(vignette(0.35))
    return v


VIEWS = (room8, detail_board)
