"""Room 6, the pipe room: the three pipes, the crate pushed under each, and the close-ups of their
fittings with the valve and the side pipes' clues.
"""
import sprites as S
from sprites import P, circle, path, rect
from kit import (CLUES, H, View, W, crack, detail, ellipse, g, line, mark, on_circle, screw_head,
                 stone_floor, stone_wall, tube, vignette)
from props import RING_OF, crate, flange, open_ring, pipe_h, placed_valve


BOX = CLUES["box"]
BOX_X = {p["under"]: W / 2 + p["x"] for p in BOX["positions"]}   # design x of each pipe


def pipe_v(x, y0, y1, w=56, fill="teal"):
    """A vertical pipe with its light and shade stripes."""
    lo, hi = P[fill + "-lo"], P[fill + "-hi"]
    return (rect(x - w / 2, y0, w, y1 - y0, 10, P[fill])
            + rect(x - w / 2 + 8, y0 + 6, w * 0.18, y1 - y0 - 12, 4, hi, sw=0)
            + rect(x + w / 2 - 8 - w * 0.14, y0 + 6, w * 0.14, y1 - y0 - 12, 4, lo, sw=0))


def elbow(cx, cy, r, w=56):
    """A quarter bend from a pipe coming down to one going right, turning about (cx, cy)."""
    d = f"M{cx - r},{cy - 20} L{cx - r},{cy} A{r},{r} 0 0 0 {cx},{cy + r} L{cx + 20},{cy + r}"
    return tube(d, P["teal"], w, S.SW) + line(
        f"M{cx - r - w * 0.28},{cy - 18} L{cx - r - w * 0.28},{cy} "
        f"A{r + w * 0.28},{r + w * 0.28} 0 0 0 {cx},{cy + r + w * 0.28}", P["teal-hi"], 8)


def hanging_lamp(cx, y1):
    body = line(f"M{cx},0 V{y1 - 30}", P["ink"], 4)
    body += ellipse(cx, y1 + 20, 120, 110, P["gold"], sw=0, extra=' opacity="0.12"')
    body += path(f"M{cx - 34},{y1} Q{cx},{y1 - 44} {cx + 34},{y1} Z", P["iron"], sw=S.SW_DETAIL)
    body += circle(cx, y1 + 10, 14, P["cream"], sw=S.SW_DETAIL)
    return body


PIPE_TOP, FITTING_Y = 0, 430
FLOOR6 = 800
BOX_BASE = 890


def pipe_room_backdrop():
    body = stone_wall(0, 0, W, FLOOR6, 61, ((P["stone"], 5), (P["stone-lo"], 4),
                                             (P["stone-hi"], 1)))
    body += rect(0, 0, W, FLOOR6, 0, P["teal-lo"], sw=0, extra=' opacity="0.12"')
    body += stone_floor(FLOOR6)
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
    v.bg(vignette(0.4))
    return v


def close_pipe_wall(seed):
    body = stone_wall(0, 0, W, H, seed, ((P["stone"], 5), (P["stone-lo"], 4),
                                           (P["stone-hi"], 1)), row_h=120, gap=8)
    return body + rect(0, 0, W, H, 0, P["teal-lo"], sw=0, extra=' opacity="0.12"')


def close_pipe(x, y1, w=170):
    """A pipe close up, coming down from the top to its fitting at y1."""
    body = pipe_v(x, -20, y1, w)
    body += flange(x, 200, w + 40, 56)
    body += rect(x - w / 2 - 30, y1 - 40, w + 60, 170, 22, P["iron"])
    body += rect(x - w / 2 - 18, y1 - 30, w + 36, 24, 10, P["white"], sw=0, extra=' opacity="0.3"')
    body += "".join(screw_head(x + dx, y1 + dy, 11, "hex") for dx in (-w / 2 - 6, w / 2 + 6)
                    for dy in (-8, 100))
    return body


VALVE_C = (320, 470)
VALVE_K = 2.6


def detail_piping_center():
    """The middle pipe's fitting up close: a bare square valve stem, and a dial round it with a
    stop bar at twelve and a water drop at nine o'clock, where the turned handle's knob ends."""
    v = detail(6, "PipingCenter")
    v.bg(close_pipe_wall(62))
    cx, cy = VALVE_C
    v.bg(pipe_v(cx, -20, 300, 170) + flange(cx, 180, 210, 56))
    v.bg(rect(cx - 200, cy - 200, 400, 400, 40, P["iron"]))
    v.bg(rect(cx - 186, cy - 188, 372, 26, 12, P["white"], sw=0, extra=' opacity="0.3"'))
    v.bg("".join(screw_head(cx + dx, cy + dy, 12, "hex") for dx in (-164, 164)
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
    v.bg(vignette(0.35))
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
    v = detail(6, "PipingLeft")
    v.bg(close_pipe_wall(63))
    v.bg(close_pipe(LEFT_CLOSE_X, CLOSE_FITTING_Y))
    v.bg(painted_card())
    v.bg(crack("M70,700 l20,24 l-10,22") + crack("M560,820 l-16,20"))
    v.bg(vignette(0.35))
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
    v = detail(6, "PipingRight")
    v.bg(close_pipe_wall(64))
    v.bg(close_pipe(RIGHT_CLOSE_X, CLOSE_FITTING_Y))
    v.bg(ball_and_chain())
    v.bg(vignette(0.35))
    return v


VIEWS = (room6, detail_piping_center, detail_piping_left, detail_piping_right)


def answers():
    """The valve goes where the crate stands under the pipe whose close-up holds it."""
    valve_pipe = "Pipe" + CLUES["valve"]["detail"].removeprefix("Piping")
    valve = next(p["position"] for p in BOX["positions"] if p["under"] == valve_pipe)
    return {"Valve": valve}
