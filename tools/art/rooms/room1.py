"""Room 1, the cell's washroom wall, and its close-ups: the footprints in the toilet, the handrail's
buttons (and their sheet), the sink cabinet, the lid in its floor and the lamp panel.
"""
import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, H, MARKS, View, W, close_wall, crack, detail, ellipse, g, label, line,
                 mark, ok_button, placed, round_button, screw_head, shadow_ellipse, vignette)
from items import item_iron_rod, item_screwdriver
from props import cell_backdrop, drain_cover, drain_open, iron_bar


def paw(cx, cy, s, fill=P["ink"], turn=0, opacity=1.0):
    """A cat's paw print: a pad and four toes, about 60 * s across."""
    body = ellipse(0, 8, 15, 12, fill, sw=0)
    for tx, ty, r in ((-16, -8, 6.5), (-6, -17, 7), (6, -17, 7), (16, -8, 6.5)):
        body += ellipse(tx, ty, r, r * 1.2, fill, sw=0)
    return g(body, cx, cy, turn, s * 1.3, f' opacity="{opacity}"')


def lamp(colour, cx, cy, r, lit):
    """One lamp of the sink cabinet's panel, in its colour's shape; dark when off."""
    if lit:
        glow = mark(colour, cx, cy, r * 1.35, sw=0, fill=P["white"])
        return (f'<g opacity="0.45">{glow}</g>' + mark(colour, cx, cy, r, sw=S.SW)
                + circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, P["white"], sw=0,
                         extra=' opacity="0.8"'))
    return mark(colour, cx, cy, r, sw=S.SW_DETAIL, fill=P["iron-lo"])


def toilet_front(cx, base_y, s=1.0):
    """The cell's toilet seen from the front: a tank on the wall, the bowl and its seat."""
    def X(v):
        return cx + v * s

    def Y(v):
        return base_y + v * s
    body = shadow_ellipse(cx, base_y + 4 * s, 100 * s, 14 * s)
    body += rect(X(-62), Y(-300), 124 * s, 100 * s, 14 * s, P["white"])            # tank
    body += rect(X(-70), Y(-312), 140 * s, 22 * s, 10 * s, P["stone-hi"])
    body += rect(X(20), Y(-300), 26 * s, 10 * s, 4 * s, P["iron"], sw=S.SW_DETAIL)  # lever
    body += rect(X(-14), Y(-200), 28 * s, 40 * s, 4 * s, P["stone-hi"], sw=S.SW_DETAIL)
    body += path(f"M{X(-46)},{Y(-60)} L{X(-36)},{Y(0)} L{X(36)},{Y(0)} L{X(46)},{Y(-60)} Z",
                 P["stone-hi"])                                                       # foot
    body += path(f"M{X(-96)},{Y(-150)} Q{X(-96)},{Y(-52)} {X(0)},{Y(-52)} "
                 f"Q{X(96)},{Y(-52)} {X(96)},{Y(-150)} Z", P["white"])              # bowl
    body += ellipse(X(0), Y(-150), 98 * s, 22 * s, P["stone-hi"])                   # seat
    body += ellipse(X(0), Y(-150), 68 * s, 12 * s, P["night"], sw=S.SW_DETAIL)
    body += path(f"M{X(-80)},{Y(-120)} Q{X(-60)},{Y(-80)} {X(-10)},{Y(-72)}", "none",
                 stroke=P["stone-hi"], sw=8 * s)
    return body


def handrail(x0, x1, y, with_pipe=True, s=1.0):
    """The teal handrail on the wall: two brackets and, between them, a loose middle pipe."""
    body = ""
    for bx in (x0, x1):
        body += rect(bx - 18 * s, y - 40 * s, 36 * s, 80 * s, 8 * s, P["iron"])
        body += circle(bx, y - 26 * s, 4 * s, P["iron-lo"], sw=0)
        body += circle(bx, y + 26 * s, 4 * s, P["iron-lo"], sw=0)
    stub = 40 * s
    for a, b in ((x0, x0 + stub), (x1 - stub, x1)):
        body += rect(a, y - 11 * s, b - a, 22 * s, 8 * s, P["teal"])
        body += rect(a + 4, y - 7 * s, b - a - 8, 5 * s, 2, P["teal-hi"], sw=0)
    if with_pipe:
        body += pipe_run(x0 + stub, x1 - stub, y, s)
    return body


def pipe_run(a, b, y, s=1.0):
    body = rect(a, y - 11 * s, b - a, 22 * s, 8 * s, P["teal"])
    body += rect(a + 6, y - 7 * s, b - a - 12, 5 * s, 2, P["teal-hi"], sw=0)
    body += rect(a + 6, y + 4 * s, b - a - 12, 4 * s, 2, P["teal-lo"], sw=0)
    for x in (a, b):
        body += rect(x - 8 * s, y - 15 * s, 16 * s, 30 * s, 4 * s, P["iron"], sw=S.SW_DETAIL)
    return body


def room1():
    """The cell's washroom wall: the toilet, the handrail beside it, the sink with its cabinet."""
    v = View("Room1", "Images/Room1")
    v.bg(cell_backdrop(11))
    v.bg(crack("M560,300 l-14,20 l10,18") + crack("M70,720 l16,18 l-8,16"))
    v.bg(shadow_ellipse(440, 812, 110, 14))
    # A small vent high on the wall and a drain mark on the floor.
    v.bg(rect(250, 150, 140, 70, 12, P["stone-lo"]) + "".join(
        iron_bar(268 + i * 26, 156, 214, 10) for i in range(5)))
    v.add("Toilet", (100, 500, 210, 330), toilet_front(205, 820, 1.0))
    v.add("Handrail1", (118, 380, 224, 90), handrail(140, 320, 425))
    v.add("Handrail2", (118, 380, 224, 90), handrail(140, 320, 425, False), active=False)

    # The sink: a basin on the wall over a wooden cabinet.
    sink = rect(350, 450, 190, 30, 12, P["white"])
    sink += path("M356,478 Q360,540 445,540 Q530,540 534,478 Z", P["white"])
    sink += path("M372,490 Q380,526 445,526", "none", stroke=P["stone-hi"], sw=8)
    sink += rect(430, 396, 16, 56, 6, P["iron"], sw=S.SW_DETAIL)
    sink += rect(430, 396, 52, 16, 6, P["iron"], sw=S.SW_DETAIL)
    sink += circle(436, 392, 10, P["red"], sw=S.SW_DETAIL)
    cab = rect(360, 540, 170, 262, 10, P["wood-lo"])
    v.add("Sink", (345, 386, 195, 420), sink + cab)
    interior = rect(372, 552, 146, 240, 6, P["ink"], sw=0)
    interior += rect(372, 552, 146, 30, 6, P["shadow"], sw=0)
    opened = interior + rect(516, 540, 22, 262, 6, P["wood"])  # the door swung to the side
    v.add("SinkDoorOpenObject", (370, 538, 170, 266), opened, hit=None, active=False)
    pipe = (rect(436, 552, 20, 120, 6, P["teal"]) + rect(436, 664, 60, 20, 6, P["teal"])
            + rect(440, 556, 5, 110, 2, P["teal-hi"], sw=0))
    tape = rect(418, 592, 56, 14, 3, P["stone-hi"], sw=S.SW_DETAIL) + rect(
        418, 628, 56, 14, 3, P["stone-hi"], sw=S.SW_DETAIL)
    driver_small = placed(item_screwdriver(S.SW / 1.0, S.SW_DETAIL / 1.0), 420, 620, -50, 1.0)
    v.add("SinkPipe1", (404, 550, 100, 140), pipe + driver_small + tape, hit=None,
          parent="SinkDoorOpenObject")
    v.add("SinkPipe2", (404, 550, 100, 140), pipe, hit=None, active=False,
          parent="SinkDoorOpenObject")
    # Untaped, the screwdriver hangs on the pipe as the cabinet's close-up shows it.
    v.add("Driver", (380, 580, 84, 84), driver_small, hit=None, active=False,
          parent="SinkDoorOpenObject")
    v.add("SinkHoleClose", (450, 752, 64, 36), drain_cover(482, 770, 56, 28, True, "hex"),
          hit=None, parent="SinkDoorOpenObject")
    v.add("SinkHoleOpen", (450, 752, 64, 36), drain_open(482, 770, 56, 28), hit=None,
          active=False, parent="SinkDoorOpenObject")
    door = rect(372, 552, 146, 240, 8, P["wood"])
    door += rect(384, 566, 122, 212, 6, "none", stroke=P["wood-lo"], sw=S.SW_DETAIL)
    door += circle(500, 676, 7, P["gold"], sw=S.SW_DETAIL)
    v.add("SinkDoorCloseObject", (370, 550, 150, 244), door, hit=None)
    panel = rect(392, 596, 96, 96, 12, P["teal"])
    panel += rect(398, 602, 84, 12, 6, P["teal-hi"], sw=0)
    # The close-up's panel in small: each colour's button and its row of lamps, all dark.
    for i, colour in enumerate(CLUES["lampPuzzle"]["buttons"]):
        y = 624 + i * 24
        for k in range(CLUES["lampPuzzle"]["lamps"]):
            panel += mark(colour, 426 + k * 13.5, y, 5, sw=1.6, fill=P["iron-lo"])
        panel += mark(colour, 406, y, 7.5, sw=2)
    v.add("SinkDoorPanel", (390, 594, 100, 100), panel, parent="SinkDoorCloseObject")
    v.bg(vignette())
    return v


def detail_toilet():
    """Looking down into the toilet bowl: five muddy cat footprints walk up its inside, each with
    its number, to the left or right of the bowl's middle seam."""
    v = detail(1, "Toilet")
    v.bg(rect(0, 0, W, H, 0, P["stone"], sw=0))
    for y in range(0, H, 106):
        for x in range(-53 if (y // 106) % 2 else 0, W, 106):
            v.bg(rect(x + 3, y + 3, 100, 100, 10, P["stone-hi"], sw=0))
    v.bg(rect(110, -20, 420, 150, 24, P["white"]))                     # the tank behind
    v.bg(rect(130, 96, 380, 20, 10, P["stone-hi"], sw=0))
    v.bg(rect(70, 100, 500, 60, 20, P["stone-hi"]))                      # the raised lid
    # The seat ends well above the close-up's way back at the foot of the screen.
    v.bg(ellipse(320, 512, 290, 320, P["stone-hi"], sw=S.SW))           # the seat
    v.bg(ellipse(320, 512, 290, 320, "none", stroke=P["white"], sw=10,
                 extra=' opacity="0.6"'))
    v.bg(ellipse(320, 522, 226, 262, P["white"]))                        # the bowl's inside
    v.bg(path("M130,440 Q150,310 260,276", "none", stroke=P["stone-hi"], sw=12))
    v.bg(ellipse(320, 722, 92, 48, P["sky"], sw=S.SW_DETAIL, extra=' opacity="0.55"'))
    v.bg(line("M320,272 V690", P["stone-lo"], 4, ' stroke-dasharray="18 14"'))
    prints = CLUES["footprints"]["prints"]
    top, bottom = 312, 668
    step = (bottom - top) / (len(prints) - 1)
    for i, fp in enumerate(prints):
        y = bottom - i * step
        right = fp["side"] == "right"
        x = 400 if right else 240
        v.bg(paw(x, y, 1.0, P["wood-lo"], 10 if right else -10, 0.9))
        nx = x + (86 if right else -86)
        v.bg(circle(nx, y, 26, P["cream"], sw=S.SW_DETAIL)
             + label(str(fp["number"]), nx, y, 36, P["ink"], sw=0))
    v.bg(vignette(0.35))
    return v


HANDRAIL_Y = 290


def handrail_button(pushed):
    """The handrail's push button: gold, with a cat's paw; pushed, the face sinks onto its edge."""
    w = h = 130
    cx, cy, r = 65, 58 if not pushed else 66, 52
    body = circle(65, 72, r, P["gold-lo"])
    body += circle(cx, cy, r, P["gold"] if not pushed else P["gold-lo"])
    if not pushed:
        body += path(f"M{cx - 36},{cy - 20} A40,40 0 0 1 {cx + 26},{cy - 34}", "none",
                     stroke=P["white"], sw=7, extra=' opacity="0.45"')
    body += paw(cx, cy + 4, 0.95, P["ink"])
    return w, h, body


def detail_handrail():
    """The handrail up close: the middle pipe between two brackets, a paw button on each bracket
    plate (button 1 on the right, button 2 on the left) and the OK button."""
    v = detail(1, "Handrail")
    v.bg(close_wall(12))
    y = HANDRAIL_Y
    for bx in (170, 470):
        v.bg(rect(bx - 80, y - 90, 160, 440, 20, P["iron"]))
        v.bg(rect(bx - 70, y - 80, 140, 16, 8, P["white"], sw=0, extra=' opacity="0.3"'))
        v.bg("".join(screw_head(bx + dx, yy, 9) for dx in (-54, 54) for yy in (y - 62, y + 324)))
        v.bg(rect(bx - 30, y - 30, 60, 60, 10, P["iron-lo"]))
    for a, b in ((150, 230), (410, 490)):
        v.bg(rect(a, y - 26, b - a, 52, 16, P["teal"])
             + rect(a + 6, y - 18, b - a - 12, 12, 6, P["teal-hi"], sw=0))
    # The cat mark between the buttons: a head with an arrow each way, pointing at the paws.
    v.bg(rect(232, y + 80, 176, 120, 24, P["cream"], sw=S.SW_DETAIL))
    v.bg(g(S.cat_head(0, 0, 0.42, sw=S.SW_DETAIL), 320, y + 148))
    for side in (-1, 1):
        v.bg(path(f"M{320 + side * 70},{y + 148} l{side * -12},-12 v24 Z", P["ink"], sw=2))
    lod = pipe_run(226, 414, y, 2.3)
    v.add("Lod1", (200, y - 40, 240, 80), lod, hit=None)
    loose = g(pipe_run(-94, 94, 0, 2.3), 320, y + 18, 5)
    v.add("Lod2", (200, y - 44, 240, 120), loose, active=False,
          note="the loose pipe: shown once the sequence is right, tapped to take it")
    buttons = CLUES["footprints"]["handrailButtons"]
    for side, n in sorted(buttons.items(), key=lambda kv: kv[1]):
        bx = 470 if side == "right" else 170
        v.add(f"Button{n}", (bx - 65, y + 205, 130, 130), None,
              sprite="Images/Room2_Texture/Handrail_Button",
              note=f"the {side} button; pressed it shows Handrail_ButtonPush")
    # OK well above the close-up's way back, so that neither is tapped for the other.
    v.add("ButtonOk", (220, y + 368, 200, 96), ok_button(320, y + 416), note="checks the five presses")
    v.bg(vignette(0.35))
    return v


def detail_sink():
    """Inside the sink cabinet: the drain pipe with the screwdriver taped to it, and a lid in the
    cabinet's floor held by two hex screws."""
    v = detail(1, "Sink")
    v.bg(rect(0, 0, W, H, 0, P["wood-lo"], sw=0))
    v.bg(rect(40, 60, 560, 820, 24, P["ink"], sw=0, extra=' opacity="0.55"'))
    v.bg(rect(40, 60, 560, 40, 20, P["ink"], sw=0, extra=' opacity="0.4"'))
    for x in (60, 160, 260, 380, 480):
        v.bg(line(f"M{x},110 v720", P["wood"], 3, ' opacity="0.35"'))
    v.bg(rect(0, 820, W, 316, 0, P["wood"], sw=0) + rect(0, 820, W, 14, 0, P["wood-hi"], sw=0))
    pipe = (rect(300, 40, 60, 440, 16, P["teal"]) + rect(310, 50, 14, 420, 7, P["teal-hi"], sw=0)
            + path("M300,470 Q300,540 370,540 L600,540 L600,600 L370,600 Q240,600 240,470 Z",
                   P["teal"])
            + rect(290, 140, 80, 24, 6, P["iron"]) + rect(290, 420, 80, 24, 6, P["iron"]))
    v.bg(pipe)
    driver = placed(item_screwdriver(S.SW / 2.6, S.SW_DETAIL / 2.6), 330, 290, -50, 2.6)
    tape = "".join(rect(270, y, 120, 34, 6, P["stone-hi"]) + line(f"M280,{y + 10} h100",
                                                                   P["white"], 4,
                                                                   ' opacity="0.6"')
                   for y in (222, 330))
    v.add("Tape", (230, 150, 200, 290), driver + tape,
          note="the tape over the screwdriver; a tap pulls it off")
    v.add("Driver", (230, 150, 200, 290), driver, active=False)
    lid = drain_cover(330, 716, 260, 130, True, "hex")
    v.add("HoleClose", (180, 636, 300, 160), lid)
    v.add("HoleOpen", (180, 636, 300, 180), drain_open(330, 716, 260, 130), active=False)
    v.bg(vignette(0.4))
    return v


def detail_pipe():
    """The lid in the cabinet floor: two hex screws; under it a pit with the iron rod."""
    v = detail(1, "Pipe")
    v.bg(rect(0, 0, W, H, 0, P["wood"], sw=0))
    for y in range(40, H, 120):
        v.bg(line(f"M0,{y} H{W}", P["wood-lo"], 4, ' opacity="0.6"'))
        v.bg(line(f"M40,{y + 40} q60,-10 120,0 M380,{y + 70} q60,10 140,0", P["wood-hi"], 3,
                  ' opacity="0.6"'))
    v.add("HoleCloseObject", (80, 260, 480, 420), None, hit=None)
    lid = rect(100, 280, 440, 380, 24, P["iron"])
    lid += rect(120, 296, 400, 24, 12, P["white"], sw=0, extra=' opacity="0.3"')
    lid += "".join(rect(150 + i * 70, 380, 36, 200, 14, P["iron-lo"], sw=S.SW_DETAIL)
                   for i in range(5))
    lid += rect(96, 650, 448, 16, 8, P["ink"], sw=0, extra=' opacity="0.25"')
    v.add("HoleClose", (90, 270, 460, 400), lid, parent="HoleCloseObject",
          note="opens once both screws are out")
    v.add("ScrewLeft", (130, 300, 80, 80), screw_head(170, 340, 30, "hex"),
          parent="HoleCloseObject")
    v.add("ScrewRight", (430, 300, 80, 80), screw_head(470, 340, 30, "hex", 0),
          parent="HoleCloseObject")
    v.add("HoleOpenObject", (80, 260, 480, 520), None, hit=None, active=False)
    pit = rect(110, 290, 420, 360, 24, P["ink"])
    pit += rect(126, 306, 388, 70, 16, P["shadow"], sw=0)
    pit += g(rect(-220, -22, 440, 44, 12, P["iron"]) + "".join(
        rect(-180 + i * 80, -10, 40, 20, 6, P["iron-lo"], sw=0) for i in range(5)), 320, 720, 3)
    v.add("HoleOpenBack", (90, 280, 460, 480), pit, hit=None, parent="HoleOpenObject")
    rod = placed(item_iron_rod(S.SW / 3.2, S.SW_DETAIL / 3.2), 320, 480, 20, 3.2)
    v.add("IronRod", (160, 390, 320, 180), rod, parent="HoleOpenObject")
    v.bg(vignette(0.4))
    return v


LAMP_ROWS = (300, 450, 600)


def detail_sink_quest():
    """The lamp panel on the cabinet door: a row of five lamps per colour, each colour its own
    shape, a button at the head of each row, and the OK button."""
    v = detail(1, "SinkQuest")
    v.bg(rect(0, 0, W, H, 0, P["wood"], sw=0))
    v.bg("".join(line(f"M{x},0 V{H}", P["wood-lo"], 4, ' opacity="0.5"') for x in (90, 550)))
    v.bg(rect(70, 170, 500, 510, 30, P["teal"]))
    v.bg(rect(84, 182, 472, 22, 11, P["teal-hi"], sw=0))
    v.bg(rect(70, 650, 500, 30, 15, P["teal-lo"], sw=0))
    v.bg(rect(70, 170, 500, 510, 30, "none"))
    v.bg("".join(screw_head(x, y, 9) for x in (96, 544) for y in (196, 654)))
    lamps = CLUES["lampPuzzle"]["lamps"]
    for i, colour in enumerate(CLUES["lampPuzzle"]["buttons"], start=1):
        y = LAMP_ROWS[i - 1]
        v.bg(rect(214, y - 46, 330, 92, 20, P["teal-lo"], sw=S.SW_DETAIL))
        for k in range(1, lamps + 1):
            v.bg(lamp(colour, lamp_x(k), y, 23, False))
        face = mark(colour, 150, y, 30, sw=S.SW, fill=P["white"])
        inner = mark(colour, 150, y, 22, sw=S.SW_DETAIL)
        v.add(f"Button_{i}", (94, y - 56, 112, 120),
              round_button(150, y - 2, 50, {"sky": "sky"}.get(MARKS[colour]["palette"],
                                                               MARKS[colour]["palette"]),
                           face + inner),
              note=f"the {colour} row's button")
        name = colour.capitalize()
        for k in range(1, lamps + 1):
            v.add(f"{name}Lanp_{k}", (lamp_x(k) - 32, y - 32, 64, 64),
                  lamp(colour, lamp_x(k), y, 23, True), hit=None, active=False,
                  sprite=f"{name}Lanp")
    v.add("ButtonOk", (220, 700, 200, 96), ok_button(320, 748))
    v.bg(vignette(0.35))
    return v


def lamp_x(k):
    return 214 + 33 + (k - 1) * 66


VIEWS = (room1, detail_toilet, detail_handrail, detail_sink, detail_pipe, detail_sink_quest)


def textures():
    """The handrail's buttons, from the sheet its controller loads."""
    return {"Images/Room2_Texture/Handrail_Button": lambda: handrail_button(False),
            "Images/Room2_Texture/Handrail_ButtonPush": lambda: handrail_button(True)}


def answers():
    """The sink lamps count the letters of each colour on the paper scrap; the handrail's buttons
    follow the footprints in the toilet in the order of their numbers."""
    counts = {}
    for row in CLUES["paperScrap"]["rows"]:
        counts[row["colour"]] = counts.get(row["colour"], 0) + len(row["word"])
    lamps = [counts[c] for c in CLUES["lampPuzzle"]["buttons"]]
    fp = CLUES["footprints"]
    rail = [fp["handrailButtons"][p["side"]] for p in sorted(fp["prints"],
                                                            key=lambda p: p["number"])]
    return {"SinkQuest": lamps, "Handrail": rail}
