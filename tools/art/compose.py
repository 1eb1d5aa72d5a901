#!/usr/bin/env python3
"""Composes a view as the player will see it: its background and objects placed by
tools/art/rooms-layout.json, in a chosen state, with the game screen's item bar, arrows and hint
button drawn in outline over it (and, with --hits, every tap area), then rasterises it.

    python3 tools/art/compose.py                 # every state in STATES, into docs/art/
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
]

# Rod positions shown in the answer state, by object name (degrees as the game turns them:
# counter-clockwise positive, 45 degrees clockwise per step).
ROTATIONS = {"Detail_BomQuest-answer": {"RodMove_1": -180, "RodMove_2": 0, "RodMove_3": -90},
             "Detail_BomQuest-open": {"RodMove_1": 0, "RodMove_2": -90, "RodMove_3": -180}}


def inner_svg(resource):
    path = ROOT / "assets" / f"{resource}.svg"
    text = path.read_text(encoding="utf-8")
    w = int(re.search(r'width="(\d+)"', text).group(1))
    h = int(re.search(r'height="(\d+)"', text).group(1))
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    # Keep ids unique when several sprites share a picture.
    return w, h, body


def ui_overlay(detail, arrows=True):
    o = 'fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="10 6" opacity="0.85"'
    parts = [f'<rect x="0" y="976" width="640" height="160" fill="#4a3b38" opacity="0.35"/>']
    for i in range(6):
        parts.append(f'<rect x="{20 + i * 100}" y="1006" width="100" height="100" rx="14" {o}/>')
    if not detail and arrows:
        parts.append(f'<path d="M95,490 L5,560 L95,630 Z" {o}/>')
        parts.append(f'<path d="M545,490 L635,560 L545,630 Z" {o}/>')
    elif detail:
        parts.append(f'<path d="M240,855 L400,855 L320,945 Z" {o}/>')
    parts.append(f'<circle cx="580" cy="60" r="48" {o}/>')
    return "".join(parts)


# Objects moved in a state, by picture name: object -> design x.
MOVES = {"Room2-door-open": {"FenceDoorClose": 550}}


def compose(view, name, show, hide, hits, rotations, moves=None):
    moves = moves or {}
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
            w, h, body = inner_svg(o["sprite"])
            x, y = moves.get(o["name"], o["x"]) - w / 2, o["y"] - h / 2
            rot = rotations.get(o["name"], 0)
            turn = f" rotate({-rot} {w / 2} {h / 2})" if rot else ""
            parts.append(f'<g transform="translate({x},{y}){turn}">{body}</g>')
    parts.append(ui_overlay(view.startswith("Detail_"), view != "Room5"))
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


def main(argv):
    hits = "--hits" in argv
    args = [a for a in argv[1:] if a != "--hits"]
    out_dir = pathlib.Path(args[0]) if args else ROOT / "docs/art"
    out_dir.mkdir(parents=True, exist_ok=True)
    scale = 1.0 if hits else 0.5
    with tempfile.TemporaryDirectory() as tmp:
        for view, name, show, hide in STATES:
            src = pathlib.Path(tmp, f"{name}.svg")
            src.write_text(compose(view, name, set(show), set(hide), hits,
                                   ROTATIONS.get(name, {}), MOVES.get(name)), encoding="utf-8")
            out = out_dir / f"{name}.png"
            subprocess.run(["rsvg-convert", "-z", str(scale), str(src), "-o", str(out)],
                           check=True)
            if not hits:
                # Flat art survives a 200-colour palette unchanged to the eye, at a third the size.
                subprocess.run(["convert", str(out), "-dither", "None", "-colors", "200",
                                f"PNG8:{out}"], check=True)
    print(out_dir)


if __name__ == "__main__":
    main(sys.argv)
