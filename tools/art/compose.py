#!/usr/bin/env python3
"""Composes a view as the player will see it: its background and objects placed by
tools/art/rooms-layout.json, in a chosen state, with the game screen's item bar, arrows, hint
button and a close-up's back and close buttons drawn in outline over it (and, with --hits, every
tap area), then rasterises it.

    python3 tools/art/compose.py                 # every state in STATES, into docs/art/, and
                                                 # each close-up beside its room (PAIRS) into
                                                 # docs/art/pairs/
    python3 tools/art/compose.py --hits OUT_DIR  # the same with tap areas, for checking

Sprites are read from their SVG sources, so no build is needed.
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
LAYOUT = json.loads((ROOT / "tools/art/rooms-layout.json").read_text(encoding="utf-8"))
W, H = 640, 1136

# View, picture name, objects shown beyond the start state, objects hidden.
STATES = [
    ("Room1", "Room1", [], []),
    ("Room1", "Room1-solved", ["SinkDoorOpenObject", "SinkPipe2", "Driver", "SinkHoleOpen",
                               "Handrail2"], ["SinkDoorCloseObject", "SinkPipe1", "SinkHoleClose",
                                              "Handrail1"]),
    ("Room2", "Room2", [], []),
    ("Room2", "Room2-door-open", ["DoorOpenCollider", "Bowl2", "HoleOpen1"],
     ["Paper", "Key", "Bowl1", "HoleClose"]),
    ("Room2", "Room2-bowl-failure", ["BowlAnimation", "GameOverImage"], ["Bowl1"]),
    ("Room3", "Room3", [], []),
    ("Room3", "Room3-wall-open", ["WallQuest2"], ["WallQuest1", "WoodRod"]),
    ("Room3", "Room3-explosion", ["HoleObject", "HoleObject_Flash", "HoleObject_Smoke"],
     ["WallQuest1"]),
    ("Room3", "Room3-blasted", ["HoleImage"], ["WallQuest1", "WhiteCat", "WoodRod"]),
    ("Room4", "Room4", [], []),
    ("Room4", "Room4-plate-off", [], ["Plate"]),
    ("Room5", "Room5", [], []),
    ("Room5", "Room5-bowl", ["BowlAnim", "BowlAnimText"], []),
    ("Room5", "Room5-after", ["Bowl2", "Hole2"], ["Bowl1", "Hole1"]),
    ("Detail_Toilet", "Detail_Toilet", [], []),
    ("Detail_Handrail", "Detail_Handrail", [], []),
    ("Detail_Handrail", "Detail_Handrail-solved", ["Lod2"], ["Lod1", "ButtonOk"]),
    ("Detail_Sink", "Detail_Sink", [], []),
    ("Detail_Sink", "Detail_Sink-untaped", ["Driver", "HoleOpen"], ["Tape", "HoleClose"]),
    ("Detail_Pipe", "Detail_Pipe", [], []),
    ("Detail_Pipe", "Detail_Pipe-open", ["HoleOpenObject"], ["HoleCloseObject"]),
    ("Detail_SinkQuest", "Detail_SinkQuest", [], []),
    ("Detail_SinkQuest", "Detail_SinkQuest-answer",
     [f"GreenLanp_{i}" for i in range(1, 6)] + [f"RedLanp_{i}" for i in range(1, 4)]
     + [f"BlueLanp_{i}" for i in range(1, 5)], []),
    ("Detail_Key", "Detail_Key", [], []),
    ("Detail_BomQuest", "Detail_BomQuest", [], []),
    ("Detail_BomQuest", "Detail_BomQuest-two-taps", [], ["Wall1", "Wall2"]),
    ("Detail_BomQuest", "Detail_BomQuest-open", ["WallOpen", "Buttons"], ["WallClose"]),
    ("Detail_BomQuest", "Detail_BomQuest-answer",
     ["WallOpen", "Buttons", "RodDontMove", "Button_3"], ["WallClose", "RedHole", "ButtonHold"]),
    ("Detail_Bed", "Detail_Bed", [], []),
    ("Detail_BedFoot", "Detail_BedFoot", [], []),
    ("Detail_BedFoot", "Detail_BedFoot-plate-off", [], ["Plate", "ScrewLeft", "ScrewRight"]),
    ("Detail_Fence", "Detail_Fence", [], []),
    ("Detail_Hole", "Detail_Hole", [], []),
    ("Detail_Hole", "Detail_Hole-dug", ["HoleOpenObject", "Soil4", "Screw"], ["HoleClose"]),
    ("Detail_Bowl", "Detail_Bowl", [], []),
    ("Room6", "Room6", [], []),
    ("Room6", "Room6-box-right", [], []),
    ("Room6", "Room6-box-left-valve", ["Valve"], []),
    ("Room6", "Room6-valve", ["Valve"], []),
    ("Room6", "Room6-box-left", [], []),
    ("Room7", "Room7", [], []),
    ("Room7", "Room7-asleep", ["BossAnimation_Asleep"], ["BossAnimation_Awake"]),
    ("Room7", "Room7-board-open", ["SwitchBoardOpen"], ["SwitchBoardClose"]),
    ("Room7", "Room7-shock", ["SwitchBoardOpen", "SwitchBoardLeverOn", "BossAnimation_Electric",
                              "BossAnimation_Spark"],
     ["SwitchBoardClose", "SwitchBoardValve", "SwitchBoardLeverOff", "BossAnimation_Awake"]),
    ("Room7", "Room7-shock-end", ["SwitchBoardOpen", "SwitchBoardLeverOn", "BossAnimation_Electric",
                                  "GameOverImage"],
     ["SwitchBoardClose", "SwitchBoardValve", "SwitchBoardLeverOff", "BossAnimation_Awake"]),
    ("Room7", "Room7-drained", ["SwitchBoardOpen"], ["SwitchBoardClose", "SwitchBoardValve", "Water"]),
    ("Room7", "Room7-boss-leaving", ["SwitchBoardOpen", "SwitchBoardLeverOn", "BossAnimation_Walk"],
     ["SwitchBoardClose", "SwitchBoardValve", "SwitchBoardLeverOff", "Water",
      "BossAnimation_Awake", "PrisonShade"]),
    ("Room7", "Room7-boss-gone", ["SwitchBoardOpen", "SwitchBoardLeverOn"],
     ["SwitchBoardClose", "SwitchBoardValve", "SwitchBoardLeverOff", "Water", "BossCatObject",
      "PrisonShade"]),
    ("Room8", "Room8", [], []),
    ("Room8", "Room8-boss", ["BossCatObject", "Fukidashi", "Hole1"], []),
    ("Room8", "Room8-open", ["BossCatObject", "Fukidashi", "Hole2"], []),
    ("Room9", "Room9", [], []),
    ("Room9", "Room9-solved", ["Quest2"], ["Quest1", "Barrel"]),
    ("Room9", "Room9-throw", ["CatAnimation", "CatAnimation_Throw"], ["Barrel"]),
    ("Room9", "Room9-rescue", ["CatAnimation", "CatAnimation_Float", "CatAnimation_Splash"],
     ["Barrel"]),
    ("Room9", "Room9-throw-open", ["CatAnimation", "CatAnimation_ThrowOpen"], ["Barrel"]),
    ("Room9", "Room9-sinking", ["CatAnimation", "CatAnimation_Sink"], ["Barrel"]),
    ("Room9", "Room9-failure", ["CatAnimation", "CatAnimation_Bubbles", "GameOverImage"],
     ["Barrel"]),
    ("Detail_PipingCenter", "Detail_PipingCenter", [], []),
    ("Detail_PipingCenter", "Detail_PipingCenter-fitted", ["Valve"], ["Hole"]),
    ("Detail_PipingCenter", "Detail_PipingCenter-turned", ["Valve"], ["Hole"]),
    ("Detail_PipingLeft", "Detail_PipingLeft", [], []),
    ("Detail_PipingRight", "Detail_PipingRight", [], []),
    ("Detail_SwitchBoard", "Detail_SwitchBoard", [], []),
    ("Detail_SwitchBoard", "Detail_SwitchBoard-answer", [], []),
    ("Detail_SwitchBoard", "Detail_SwitchBoard-open", ["SwitchBoardOpenObject"],
     ["SwitchBoardCloseObject"]),
    ("Detail_SwitchBoard", "Detail_SwitchBoard-on", ["SwitchBoardOpenObject", "SwitchOn"],
     ["SwitchBoardCloseObject", "Valve", "SwitchOff"]),
    ("Detail_SwitchBoard", "Detail_SwitchBoard-taken", ["SwitchBoardOpenObject"],
     ["SwitchBoardCloseObject", "Valve"]),
    ("Detail_Board", "Detail_Board", [], []),
    ("Detail_Quest", "Detail_Quest", [], []),
    ("Detail_Quest", "Detail_Quest-answer", [], []),
    ("Detail_Quest", "Detail_Quest-open", ["OpenObject"], ["CloseObject"]),
]

# Each close-up in a state beside its room in the same state, into docs/art/pairs/: the room
# view must show what the close-up shows. Pair name, room picture, close-up picture.
PAIRS = [
    ("Room1-handrail", "Room1", "Detail_Handrail"),
    ("Room1-toilet", "Room1", "Detail_Toilet"),
    ("Room1-lamps", "Room1", "Detail_SinkQuest"),
    ("Room1-sink", "Room1-solved", "Detail_Sink-untaped"),
    ("Room2-key", "Room2", "Detail_Key"),
    ("Room3-wall", "Room3", "Detail_BomQuest"),
    ("Room3-wall-open", "Room3-wall-open", "Detail_BomQuest-open"),
    ("Room4-hook", "Room4", "Detail_Bed"),
    ("Room4-foot", "Room4", "Detail_BedFoot"),
    ("Room4-foot-open", "Room4-plate-off", "Detail_BedFoot-plate-off"),
    ("Room5-fence", "Room5", "Detail_Fence"),
    ("Room5-hole", "Room5", "Detail_Hole"),
    ("Room5-hole-dug", "Room5-after", "Detail_Hole-dug"),
    ("Room5-bowl", "Room5-after", "Detail_Bowl"),
    ("Room6-left", "Room6-box-left", "Detail_PipingLeft"),
    ("Room6-centre", "Room6", "Detail_PipingCenter"),
    ("Room6-centre-fitted", "Room6-valve", "Detail_PipingCenter-turned"),
    ("Room6-right", "Room6-box-right", "Detail_PipingRight"),
    ("Room7-board", "Room7", "Detail_SwitchBoard"),
    ("Room7-board-open", "Room7-board-open", "Detail_SwitchBoard-open"),
    ("Room7-board-taken", "Room7-drained", "Detail_SwitchBoard-taken"),
    ("Room7-board-on", "Room7-boss-gone", "Detail_SwitchBoard-on"),
    ("Room8-board", "Room8", "Detail_Board"),
    ("Room9-grid", "Room9", "Detail_Quest"),
    ("Room9-grid-open", "Room9-solved", "Detail_Quest-open"),
]

# Sprites swapped in a state, by picture name: object -> resource path.
SWAPS = {
    "Detail_SwitchBoard-answer": {f"Panel_{n}": f"Images/Room7_Texture/SwitchBoard_Panel_{s}"
                                  for n, s in enumerate((1, 3, 2), start=1)},
    "Detail_Quest-answer": {f"Button_{n}": "Images/Room9_Texture/Quest_ButtonBlack"
                            for n in (2, 9, 13, 14)},
}

# The arrows each room shows (the others show both).
ARROW_SIDES = {"Room5": "", "Room6": "R", "Room8": "L", "Room9": ""}

# Rod positions shown in the answer state, by object name (degrees as the game turns them:
# counter-clockwise positive, 45 degrees clockwise per step).
ROTATIONS = {"Detail_BomQuest-answer": {"RodMove_1": -180, "RodMove_2": 0, "RodMove_3": -90},
             "Detail_BomQuest-open": {"RodMove_1": 0, "RodMove_2": -90, "RodMove_3": -180},
             "Detail_PipingCenter-turned": {"Valve": -270}}


def inner_svg(resource, w=100, h=100):
    path = ROOT / "assets" / f"{resource}.svg"
    if not path.exists():
        # A picture made on another branch (a language sprite): its place, dashed and named.
        return w, h, (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="20" fill="#ffffff" '
                      f'fill-opacity="0.6" stroke="#4a3b38" stroke-width="4" '
                      f'stroke-dasharray="12 8"/><text x="{w / 2}" y="{h / 2}" '
                      f'font-family="Comfortaa" font-size="22" text-anchor="middle" '
                      f'fill="#4a3b38">{resource.rsplit("/", 1)[-1]}</text>')
    text = path.read_text(encoding="utf-8")
    w = int(re.search(r'width="(\d+)"', text).group(1))
    h = int(re.search(r'height="(\d+)"', text).group(1))
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    # Keep ids unique when several sprites share a picture.
    return w, h, body


def ui_overlay(detail, arrows="LR"):
    o = 'fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="10 6" opacity="0.85"'
    parts = [f'<rect x="0" y="976" width="640" height="160" fill="#4a3b38" opacity="0.35"/>']
    for i in range(6):
        parts.append(f'<rect x="{20 + i * 100}" y="1006" width="100" height="100" rx="14" {o}/>')
    if not detail:
        if "L" in arrows:
            parts.append(f'<path d="M95,490 L5,560 L95,630 Z" {o}/>')
        if "R" in arrows:
            parts.append(f'<path d="M545,490 L635,560 L545,630 Z" {o}/>')
    else:
        parts.append(f'<path d="M240,855 L400,855 L320,945 Z" {o}/>')
        parts.append(f'<circle cx="572" cy="180" r="44" {o}/>')   # the close button
    parts.append(f'<circle cx="580" cy="60" r="48" {o}/>')
    return "".join(parts)


# Objects moved in a state, by picture name: object -> design x.
MOVES = {"Room2-door-open": {"FenceDoorClose": 550},
         "Room6-box-right": {"Box": 530}, "Room6-box-left-valve": {"Box": 110},
         "Room6-box-left": {"Box": 110},
         "Room8-boss": {"Box": 610}, "Room8-open": {"Box": 610}}

# Objects raised in a state, by picture name: object -> design y.
LIFTS = {"Room7-boss-gone": {"PrisonFront": -32, "PrisonBack": -32},
         "Room7-boss-leaving": {"PrisonFront": -32, "PrisonBack": -32}}


def compose(view, name, show, hide, hits, rotations, moves=None):
    moves = moves or {}
    lifts = LIFTS.get(name, {})
    swaps = SWAPS.get(name, {})
    entry = LAYOUT[view]
    objects = {o["name"]: o for o in entry["objects"]}

    def visible(o):
        if o["name"] in hide:
            return False
        if not (o["active"] or o["name"] in show):
            return False
        parent = o.get("parent")
        return visible(objects[parent]) if parent else True
    _, _, bg = inner_svg(entry["background"])
    parts = [bg]
    for o in entry["objects"]:
        if not visible(o):
            continue
        if o["sprite"]:
            w, h, body = inner_svg(swaps.get(o["name"], o["sprite"]), o["w"], o["h"])
            x = moves.get(o["name"], o["x"]) - w / 2
            y = lifts.get(o["name"], o["y"]) - h / 2
            rot = rotations.get(o["name"], 0)
            turn = f" rotate({-rot} {w / 2} {h / 2})" if rot else ""
            parts.append(f'<g transform="translate({x},{y}){turn}">{body}</g>')
    parts.append(ui_overlay(view.startswith("Detail_"), ARROW_SIDES.get(view, "LR")))
    if hits:
        for o in entry["objects"]:
            if visible(o) and o["hit"]:
                hb = dict(o["hit"])
                hb["x"] += moves.get(o["name"], o["x"]) - o["x"]
                parts.append(f'<rect x="{hb["x"] - hb["w"] / 2}" y="{hb["y"] - hb["h"] / 2}" '
                             f'width="{hb["w"]}" height="{hb["h"]}" fill="#e25a45" '
                             f'fill-opacity="0.15" stroke="#e25a45" stroke-width="3"/>'
                             f'<text x="{hb["x"]}" y="{hb["y"]}" font-family="Comfortaa" '
                             f'font-size="18" text-anchor="middle" fill="#ffffff" '
                             f'stroke="#4a3b38" stroke-width="4" paint-order="stroke">'
                             f'{o["name"]}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
            f'viewBox="0 0 {W} {H}">{"".join(parts)}</svg>')


def rasterise(svg_text, out, scale, tmp, quantise):
    src = pathlib.Path(tmp, out.stem + ".svg")
    src.write_text(svg_text, encoding="utf-8")
    subprocess.run(["rsvg-convert", "-z", str(scale), str(src), "-o", str(out)], check=True)
    if quantise:
        # Flat art survives a 200-colour palette unchanged to the eye, at a third the size.
        subprocess.run(["convert", str(out), "-dither", "None", "-colors", "200", f"PNG8:{out}"],
                       check=True)


def main(argv):
    hits = "--hits" in argv
    args = [a for a in argv[1:] if a != "--hits"]
    out_dir = pathlib.Path(args[0]) if args else ROOT / "docs/art"
    out_dir.mkdir(parents=True, exist_ok=True)
    (out_dir / "pairs").mkdir(exist_ok=True)
    scale = 1.0 if hits else 0.5
    composed = {}
    with tempfile.TemporaryDirectory() as tmp:
        for view, name, show, hide in STATES:
            composed[name] = compose(view, name, set(show), set(hide), hits,
                                     ROTATIONS.get(name, {}), MOVES.get(name))
            rasterise(composed[name], out_dir / f"{name}.png", scale, tmp, not hits)
        for name, room, close_up in PAIRS:
            pair = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{2 * W + 40}" height="{H}" '
                    f'viewBox="0 0 {2 * W + 40} {H}"><rect width="{2 * W + 40}" height="{H}" '
                    f'fill="#4a3b38"/>'
                    + composed[room].replace("<svg ", '<svg x="0" ', 1)
                    + composed[close_up].replace("<svg ", f'<svg x="{W + 40}" ', 1) + "</svg>")
            rasterise(pair, out_dir / "pairs" / f"{name}.png", scale, tmp, not hits)
    print(out_dir)


if __name__ == "__main__":
    main(sys.argv)
