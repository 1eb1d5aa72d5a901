"""Room 5, the corridor outside the cell, and its close-ups: the sign with the red code, the drain
with the bolt, and the empty bowl with the green code.
"""
import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, H, View, W, close_wall, detail, ellipse, g, line, shadow_ellipse,
                 stone_floor, stone_wall, vignette)
from items import bolt_shape
from props import (bars_row, bowl_empty, bowl_full, cell_door, code_text, drain_cover, drain_open,
                   iron_bar, torch)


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


VIEWS = (room5, detail_fence, detail_hole, detail_bowl)
