"""Room 2, the cell door: the bars, the corridor with the bowl of rice and its animation, and the
close-up of the key out of reach.
"""
import sprites as S
from sprites import P, path, rect
from kit import (H, MARKS, View, W, close_wall, detail, ellipse, g, line, mark, poly, stone_floor,
                 stone_wall, vignette)
from items import key_shape, pipe_shape
from props import (bars_row, boss_cat_head, bowl_empty, bowl_full, cell_door, drain_cover,
                   drain_open, torch)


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


VIEWS = (room2, detail_key)
