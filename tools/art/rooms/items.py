"""The fourteen items, drawn in a 100 x 100 frame: the bar icon and the large picture of the item
popup. `o` is the outline width and `d` the detail width, both in frame units, so both sizes keep
outlines of the right weight in pixels. The rooms draw the items lying about with the same shapes.
"""
import functools

import sprites as S
from sprites import P, circle, esc, path, rect
from kit import CLUES, MARKS, ellipse, g, hexagon, ink_extent, line, mark, poly, tube


def item_paper_icon(o, d):
    sheet = poly([(16, 22), (30, 16), (44, 20), (60, 14), (76, 18), (86, 16), (84, 40), (88, 62),
                  (82, 84), (66, 80), (50, 86), (34, 82), (18, 86), (14, 64), (18, 42)],
                 P["cream"], sw=o)
    fold = line("M58,16 L54,40 L70,48", P["cream-lo"], d)
    rows = ""
    for i, colour in enumerate(("red", "sky", "green")):
        y = 32 + i * 19
        name = {"sky": "blue"}.get(colour, colour)
        rows += mark(name, 28, y, 6.5, sw=d * 0.8)
        rows += line(f"M40,{y} H{52 + 8 * i + (8 if i == 2 else 0)}", P[colour], 7)
    return f'<g transform="rotate(-6 50 50)">{sheet}{fold}{rows}</g>'


def paper_strip(y, word, colour, cells, cell, o, d, tilt, seed):
    """One torn strip of the paper scrap: the colour's shape, then one letter per grid cell."""
    x0 = 10
    w = 18 + cells * cell + 4
    jag = [(x0 + w, y + 2), (x0 + w - 3, y + 7), (x0 + w + 2, y + 12), (x0 + w - 2, y + cell + 2)]
    top = [(x0 + i * w / 8, y - 1.5 + ((i * 7 + seed) % 3)) for i in range(1, 8)]
    bottom = [(x0 + w - i * w / 8, y + cell + 4 + ((i * 5 + seed) % 3)) for i in range(1, 8)]
    shape = ([(x0, y)] + top + jag + bottom + [(x0 + 2, y + cell + 4), (x0 - 1, y + cell / 2)])
    body = poly(shape, P["cream"], sw=o)
    body += line(f"M{x0 + 3},{y + cell + 1.5} H{x0 + w - 4}", P["cream-lo"], d * 1.6)
    body += mark(colour, x0 + 9, y + cell / 2 + 1, 5.2, sw=d)
    letters = ""
    for i in range(cells):
        cx = x0 + 18 + i * cell + cell / 2
        body += rect(cx - cell / 2 + 0.8, y + 2.5, cell - 1.6, cell - 1.6, 1.2, "none",
                     stroke=P["stone-lo"], sw=d * 0.6)
        if i < len(word):
            letters += (f'<text x="{cx:.1f}" y="{y + cell * 0.83:.1f}" font-family="Comfortaa" '
                        f'font-weight="bold" font-size="{cell * 0.8:.1f}" text-anchor="middle" '
                        f'fill="{P[MARKS[colour]["palette"]]}" stroke="{P["ink"]}" '
                        f'stroke-width="{d * 1.1:.2f}" stroke-linejoin="round" '
                        f'paint-order="stroke">{esc(word[i])}</text>')
    return f'<g transform="rotate({tilt} 50 {y + cell / 2})">{body}{letters}</g>'


def item_paper_large(o, d):
    """The paper scrap as the popup shows it: three torn strips, one per colour word, laid on the
    same 5-column grid as the cellar's button board."""
    grid = CLUES["paperScrap"]
    cols = grid["columns"]
    cell = 14.0
    body = ""
    tilts = (-2.0, 1.5, -1.0)
    for r, row in enumerate(grid["rows"]):
        body += paper_strip(14 + r * 25, row["word"], row["colour"], cols, cell, o, d, tilts[r],
                            r * 3)
    return body


def item_board(o, d, hole=True):
    body = rect(-38, -12, 76, 24, 4, P["wood"], sw=o)
    body += rect(-34, -8, 68, 5, 2.5, P["wood-hi"], sw=0)
    body += line("M-30,4 Q-16,1 -6,5 M8,-2 Q18,2 30,0", P["wood-lo"], d)
    if hole:
        body += hexagon(0, 0, 6.5, P["wood-lo"], d, 30)
    body += circle(-29, 0, 2.6, P["iron"], sw=d * 0.8) + circle(29, 0, 2.6, P["iron"], sw=d * 0.8)
    return g(body, 50, 50, -28)


def item_screwdriver(o, d):
    body = rect(-4, -6, 46, 12, 3, P["iron"], sw=o * 0.8)          # shaft
    body += poly([(40, -6), (46, -3.5), (46, 3.5), (40, 6)], P["iron"], sw=o * 0.8)  # flat tip
    body += line("M0,-2 H38", P["white"], 2.5, ' opacity="0.5"')
    body += rect(-44, -12, 44, 24, 10, P["red"], sw=o)              # handle
    body += "".join(line(f"M{x},-8 V8", P["red-lo"], d * 1.4) for x in (-34, -25, -16))
    body += rect(-40, -9, 34, 5, 2.5, P["white"], sw=0, extra=' opacity="0.35"')
    body += rect(-4, -9, 7, 18, 2, P["red-lo"], sw=d)
    return g(body, 50, 50, -40)


def hook_shape(o, d, colour="iron"):
    """An iron hook: a ring to tie it by, a shank and the curled point."""
    hook = "M0,-26 V8 A12,12 0 1 1 -24,8 L-24,2"
    body = tube(hook, P[colour], 8, o)
    body += line("M-2,-22 V8", P["white"], 2.2, ' opacity="0.5"')
    body += poly([(-24, -6), (-30, 4), (-18, 4)], P[colour], sw=o * 0.8)
    body += circle(0, -32, 8, "none", stroke=P["ink"], sw=7 + 2 * o)
    body += circle(0, -32, 8, "none", stroke=P[colour], sw=7)
    return body


def item_hook(o, d):
    return g(hook_shape(o, d), 56, 48)


def pipe_shape(o, d, length=84):
    half = length / 2
    body = rect(-half + 6, -9, length - 12, 18, 4, P["teal"], sw=o)
    body += rect(-half + 8, -6, length - 16, 5, 2.5, P["teal-hi"], sw=0)
    body += rect(-half + 8, 3, length - 16, 4, 2, P["teal-lo"], sw=0)
    for sx in (-1, 1):
        x = sx * (half - 5)
        body += rect(x - 6, -12, 12, 24, 3, P["iron"], sw=o * 0.9)
        body += rect(x - 3, -9, 2.5, 18, 1.2, P["white"], sw=0, extra=' opacity="0.45"')
    return body


def item_pipe(o, d, hooked=False):
    if not hooked:
        return g(pipe_shape(o, d), 50, 50, -30)
    # The hook tied onto the pipe's end with a wrap of cord. The pipe is shortened and the hook
    # drawn large, so that at bar size the picture reads as "a pipe with a hook", not as the pipe.
    hook = g(hook_shape(o, d), 74, -4, -90, 1.3)
    cord = rect(22, -13, 12, 26, 3, P["cream-lo"], sw=d) + line("M25.5,-11 V11 M30.5,-11 V11",
                                                                 P["wood-hi"], d)
    return g(pipe_shape(o, d, 70) + hook + cord, 50, 50, -30)


def key_shape(o, d):
    body = rect(-10, -7, 52, 14, 4, P["gold"], sw=o)
    body += poly([(26, 6), (26, 20), (33, 20), (33, 14), (38, 14), (38, 20), (44, 20), (44, 6)],
                 P["gold"], sw=o * 0.8)
    body += circle(-24, 0, 19, P["gold"], sw=o)
    body += circle(-24, 0, 8, P["gold-lo"], sw=d)
    body += line("M-2,-3 H38", P["white"], 3, ' opacity="0.5"')
    body += path("M-36,-8 A14,14 0 0 1 -22,-15", "none", stroke=P["white"], sw=3,
                 extra=' opacity="0.6"')
    return body


def item_key(o, d):
    return g(key_shape(o, d), 52, 50, -30, 1.05)


def item_iron_rod(o, d):
    body = rect(-42, -6, 84, 12, 6, P["iron"], sw=o)
    body += line("M-36,-2 H36", P["white"], 2.6, ' opacity="0.45"')
    body += line("M-36,3 H36", P["iron-lo"], 2)
    body += rect(-44, -9, 10, 18, 3, P["iron-lo"], sw=o * 0.8)   # the square end that fits a hole
    return g(body, 50, 50, -35)


def item_valve(o, d):
    body = circle(0, 0, 36, "none", stroke=P["ink"], sw=10 + 2 * o)
    body += circle(0, 0, 36, "none", stroke=P["red"], sw=10)
    body += path("M-30,-16 A34,34 0 0 1 -10,-33", "none", stroke=P["white"], sw=3.5,
                 extra=' opacity="0.5"')
    for a in (0, 90):
        body += g(rect(-34, -4.5, 68, 9, 3, P["red"], sw=o * 0.8), rot=a + 45)
    body += circle(0, 0, 12, P["red-lo"], sw=o)
    body += rect(-5, -5, 10, 10, 1.5, P["ink"], sw=0)
    return g(body, 50, 50)


def bolt_shape(o, d):
    body = rect(-7, 2, 14, 34, 3, P["iron"], sw=o * 0.9)
    body += "".join(line(f"M-7,{y} L7,{y - 4}", P["iron-lo"], d) for y in range(10, 38, 6))
    body += hexagon(0, -6, 17, P["iron"], o, 0)
    body += hexagon(0, -6, 7, P["iron-lo"], d, 0)
    body += rect(-13, -12, 26, 4, 2, P["white"], sw=0, extra=' opacity="0.45"')
    return body


def item_bolt(o, d):
    return g(bolt_shape(o, d), 50, 46, 20, 1.1)


def item_wrench(o, d):
    """The board and the bolt put together: a T-handle whose hex shank turns hex screws."""
    shank = rect(-6.5, -2, 13, 46, 2, P["iron"], sw=o * 0.9)
    shank += hexagon(0, 44, 8, P["iron-lo"], o * 0.8, 30)
    shank += line("M-2,2 V40", P["white"], 2.2, ' opacity="0.45"')
    board = rect(-40, -14, 80, 22, 5, P["wood"], sw=o)
    board += rect(-36, -10, 72, 5, 2.5, P["wood-hi"], sw=0)
    board += line("M-32,2 Q-20,-1 -12,3 M12,-1 Q22,2 32,0", P["wood-lo"], d)
    head = hexagon(0, -3, 9, P["iron"], o * 0.9, 0) + hexagon(0, -3, 3.5, P["iron-lo"], d * 0.8)
    return g(shank + board + head, 50, 36, -20)


def stopper_shape(o, d):
    """The rubber stopper: a squat tapered red rubber bung, its flat top lit, a moulded ridge
    round its side and a gloss down its left."""
    body = ellipse(0, 8, 13, 4.5, P["red-lo"], sw=o * 0.8)
    body += path("M-18,-8 L-13,8 A13,4.5 0 0 0 13,8 L18,-8 Z", P["red-lo"], sw=o)
    body += line("M-15.5,0 Q0,4 15.5,0", P["ink"], d * 0.8, ' opacity="0.4"')
    body += line("M-13,-3 L-10.5,7", P["white"], d * 1.1, ' opacity="0.35"')
    body += ellipse(0, -8, 18, 6, P["red"], sw=o * 0.9)
    body += path("M-12,-10 Q-2,-13.5 8,-12", "none", stroke=P["white"], sw=d * 1.2,
                 extra=' opacity="0.5"')
    return body


def item_stopper(o, d):
    return g(stopper_shape(o, d), 50, 50, -15, 1.45)


def barrel_shape(o, d, stopped):
    body = path("M-30,-36 Q-40,0 -30,36 L30,36 Q40,0 30,-36 Z", P["wood"], sw=o)
    body += "".join(line(f"M{x},-35 Q{x * 1.25},0 {x},35", P["wood-lo"], d) for x in (-15, 0, 15))
    body += path("M-26,-30 Q-33,-4 -28,10", "none", stroke=P["wood-hi"], sw=5)
    for y, k in ((-24, 0.95), (24, 0.95)):
        body += path(f"M{-33 * k},{y - 4} Q0,{y} {33 * k},{y - 4} L{34 * k},{y + 4} "
                     f"Q0,{y + 8} {-34 * k},{y + 4} Z", P["iron"], sw=o * 0.8)
    body += ellipse(0, -36, 30, 7, P["wood-hi"], sw=o * 0.9)
    body += ellipse(0, -36, 22, 4.5, "none", stroke=P["wood-lo"], sw=d)
    # The bung hole on the barrel's belly, open or closed by the stopper.
    body += ellipse(10, 2, 8, 7, P["ink"], sw=d)
    if stopped:
        body += ellipse(10, 2, 10.5, 9.5, P["red"], sw=o * 0.8)
        body += ellipse(10, 2, 6, 5, "none", stroke=P["red-lo"], sw=d)
        body += path("M4,-2 A7,6 0 0 1 12,-5", "none", stroke=P["white"], sw=1.6,
                     extra=' opacity="0.6"')
    return body


def item_barrel(o, d, stopped=False):
    return g(barrel_shape(o, d, stopped), 50, 52, 0, 1.08)


ITEMS = {
    1: ("Paper", item_paper_icon, item_paper_large),
    2: ("Board", item_board, None),
    3: ("Screwdriver", item_screwdriver, None),
    4: ("Hook", item_hook, None),
    5: ("Pipe", item_pipe, None),
    6: ("Pipe with the hook fitted", lambda o, d: item_pipe(o, d, True), None),
    7: ("Key", item_key, None),
    8: ("Iron rod", item_iron_rod, None),
    9: ("Valve", item_valve, None),
    10: ("Bolt", item_bolt, None),
    11: ("Hex wrench", item_wrench, None),
    12: ("Rubber stopper", item_stopper, None),
    13: ("Barrel", item_barrel, None),
    14: ("Barrel with the rubber stopper fitted", lambda o, d: item_barrel(o, d, True), None),
}

ICON_OUTLINE, ICON_DETAIL = 5.5, 3.0     # pixels in the 100 x 100 bar icon
ICON_FILL = 84                           # the object's extent in the icon, outline included
LARGE = 420                              # the popup picture
LARGE_FILL = 320
LARGE_OUTLINE, LARGE_DETAIL = 8.0, 4.0   # pixels in the popup picture


@functools.cache
def drawn_box(n, o, d, large):
    """Ink extent (x, y, w, h in frame units) of item n drawn with outlines o and d."""
    _, draw, big = ITEMS[n]
    return ink_extent((big if large and big else draw)(o, d), pad=100, frame=(100, 100))


def fitted_item(n, size, fill, outline, detail, large=False):
    """Item n scaled and centred so that its ink, outline included, spans `fill` pixels of a
    `size` canvas, drawn with outlines of `outline` and `detail` pixels."""
    _, draw, big = ITEMS[n]
    k = 1.0
    for _ in range(3):  # outlines shrink with the scale, so settle the scale in a few rounds
        x, y, w, h = drawn_box(n, round(outline / k, 3), round(detail / k, 3), large)
        k = fill / max(w, h)
    o, d = round(outline / k, 3), round(detail / k, 3)
    x, y, w, h = drawn_box(n, o, d, large)
    tx = size / 2 - (x + w / 2) * k
    ty = size / 2 - (y + h / 2) * k
    return g((big if large and big else draw)(o, d), tx, ty, 0, k)


def item_icon(n):
    return 100, 100, fitted_item(n, 100, ICON_FILL, ICON_OUTLINE, ICON_DETAIL)


def item_large(n):
    if n == 1:
        stage = ellipse(210, 392, 160, 14, P["ink"], sw=0, extra=' opacity="0.12"')
        return LARGE, LARGE, stage + fitted_item(n, LARGE, 396, LARGE_OUTLINE * 0.75,
                                                 LARGE_DETAIL * 0.75, True)
    stage = (ellipse(210, 214, 184, 184, P["cream-lo"], sw=0, extra=' opacity="0.7"')
             + ellipse(210, 392, 120, 14, P["ink"], sw=0, extra=' opacity="0.12"')
             + S.sparkle(58, 70, 16, P["white"]) + S.sparkle(370, 96, 11, P["white"])
             + S.sparkle(372, 346, 13, P["gold"]))
    return LARGE, LARGE, stage + fitted_item(n, LARGE, LARGE_FILL, LARGE_OUTLINE, LARGE_DETAIL,
                                             True)


def sprites():
    """The bar icon and the popup picture of every item: {resource path: () -> (w, h, body)}."""
    entries = {}
    for n in ITEMS:
        entries[f"Images/Items/Item{n}"] = (lambda n=n: item_icon(n))
        entries[f"Images/Items/ItemGet{n}"] = (lambda n=n: item_large(n))
    return entries
