"""Room 4, the bed, and its close-ups: the pillow with the hook, and the board at its foot over
the blue code.
"""
import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, View, W, close_wall, crack, detail, g, line, mark, screw_head,
                 shadow_ellipse, vignette)
from items import hook_shape
from props import cell_backdrop, code_text, iron_bar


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


VIEWS = (room4, detail_bed, detail_bed_foot)
