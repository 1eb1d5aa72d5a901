#!/usr/bin/env python3
"""Writes the prefabs of the rooms and close-ups (assets/Prefabs/Room1..Room9/) from the placement
table tools/art/rooms-layout.json, which python3 tools/art/rooms writes with the pictures.

    python3 tools/rooms/prefabs.py              # write every view
    python3 tools/rooms/prefabs.py --room 7     # only room 7's views (the option may repeat)
    python3 tools/rooms/prefabs.py --check      # exit 1 when a prefab differs from what it would write

The placement table gives each object its picture, centre, size, tap area, parent and whether it is
shown at first. This script adds what the scene needs beyond the pictures: the view's controller,
the close button of the close-ups, the animators of the two animations, and the start alpha of the
corridor's meal. An object whose tap area differs from its picture gets the tap area as its own
rectangle (an invisible image) and the picture as its child "Picture", so taps land exactly where
the table says.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LAYOUT = ROOT / "tools" / "art" / "rooms-layout.json"
PREFABS = ROOT / "assets" / "Prefabs"

# View -> (room number, controller).
VIEWS = {
    "Room1": (1, "Room1Controller"),
    "Room2": (2, "Room2Controller"),
    "Room3": (3, "Room3Controller"),
    "Room4": (4, "Room4Controller"),
    "Room5": (5, "Room5Controller"),
    "Detail_Toilet": (1, "DetailToiletController"),
    "Detail_Handrail": (1, "DetailHandrailController"),
    "Detail_Sink": (1, "DetailSinkController"),
    "Detail_SinkQuest": (1, "DetailSinkQuestController"),
    "Detail_Pipe": (1, "DetailPipeController"),
    "Detail_Key": (2, "DetailKeyController"),
    "Detail_BomQuest": (3, "DetailBomQuestController"),
    "Detail_Bed": (4, "DetailBedController"),
    "Detail_BedFoot": (4, "DetailBedFootController"),
    "Detail_Fence": (5, "DetailFenceController"),
    "Detail_Hole": (5, "DetailHoleController"),
    "Detail_Bowl": (5, "DetailBowlController"),
    "Room6": (6, "Room6Controller"),
    "Room7": (7, "Room7Controller"),
    "Room8": (8, "Room8Controller"),
    "Room9": (9, "Room9Controller"),
    "Detail_PipingLeft": (6, "DetailPipingLeftController"),
    "Detail_PipingCenter": (6, "DetailPipingCenterController"),
    "Detail_PipingRight": (6, "DetailPipingRightController"),
    "Detail_SwitchBoard": (7, "DetailSwitchBoardController"),
    "Detail_Board": (8, "DetailBoardController"),
    "Detail_Quest": (9, "DetailQuestController"),
}

# The close-ups' close button, top right below the hint button's band, clear of every picture's
# tap area.
CLOSE_BUTTON = (572, 180)
INK = "#4a3b38"

# Objects that the animations move, added to the table's objects just before the sibling BEFORE:
# (name, parent, before, sprite, x, y, w, h, active); a sprite given as "=NAME" copies the picture
# and place of the table's object NAME.
EXTRA_OBJECTS = {
    "Room2": [
        # The bowl as it stands until the pipe knocks it over (room 2 hides its own bowl meanwhile).
        ("BowlAnimation_Bowl", "BowlAnimation", "BowlAnimation_Spill", "=Bowl1", 0, 0, 0, 0, True),
    ],
    "Room3": [
        ("HoleObject_Cracks", "HoleObject", "HoleObject_Flash", "Images/Effects/Cracks", 320, 430, 300, 300, True),
        ("HoleObject_Debris1", "HoleObject", None, "Images/Effects/Debris", 320, 450, 70, 60, False),
        ("HoleObject_Debris2", "HoleObject", None, "Images/Effects/Debris", 320, 450, 70, 60, False),
        ("HoleObject_Debris3", "HoleObject", None, "Images/Effects/Debris", 320, 450, 70, 60, False),
        ("HoleObject_Debris4", "HoleObject", None, "Images/Effects/Debris", 320, 450, 70, 60, False),
    ],
}
# Objects drawn later than the table has them: the blast's flash and dust burst in front of the
# hole they open: (view, name, the sibling it goes after).
MOVE_AFTER = [("Room3", "HoleObject_Flash", "Hole"), ("Room3", "HoleObject_Smoke", "HoleObject_Flash")]
# Extra components of named objects.
COMPONENTS = {
    ("Room2", "BowlAnimation"): [{"type": "Animator", "controller": "Animations/Room2/BowlAnimation"},
                                 {"type": "BowlAnimationController"}],
    # In front of the bars and the door; the failure's clip shows it, and it drops in when shown.
    ("Room2", "GameOverImage"): [{"type": "Animator", "controller": "Animations/Room2/GameOverImage"}],
    ("Room3", "HoleObject"): [{"type": "Animator", "controller": "Animations/Room3/HoleObject"},
                              {"type": "HoleObjectAnimationController"}],
    ("Room7", "BossAnimation"): [{"type": "Animator", "controller": "Animations/Room7/BossAnimation"},
                                 {"type": "BossCatAnimationController"}],
    ("Room7", "GameOverImage"): [{"type": "Animator", "controller": "Animations/Room2/GameOverImage"}],
    # The enable hook needs the animator before the component has started, so the prefab sets it.
    ("Room9", "CatAnimation"): [{"type": "Animator", "controller": "Animations/Room9/CatAnimation"},
                                {"type": "CatObjectAnimationController",
                                 "animator": {"ref": "CatAnimation", "component": "Animator"}}],
    ("Room9", "GameOverImage"): [{"type": "Animator", "controller": "Animations/Room2/GameOverImage"}],
}
# Pictures for objects without one in the table: the bowl failure's dimmed corridor and the barrel's
# throw over the cellar, which keep taps off the room while they play.
GROUP_PICTURE = {("Room2", "BowlAnimation"): ("Images/Common/White", INK + "00", True),
                 ("Room9", "CatAnimation"): ("Images/Common/White", INK + "00", True)}
# Start states that differ from the table: the meal's line is shown with the meal (both start at
# alpha 0 and fade in together).
ACTIVE = {("Room5", "BowlAnimText"): True}
START_ALPHA = {("Room5", "BowlAnim"): 0, ("Room5", "BowlAnimText"): 0, ("Room3", "HoleObject_Cracks"): 0}


def num(v):
    v = round(float(v), 2)
    return int(v) if v == int(v) else v


def image(sprite, raycast, colour=None):
    c = {"type": "Image", "sprite": sprite}
    if colour:
        c["color"] = colour
    if not raycast:
        c["raycastTarget"] = False
    return c


def same_rect(o, hit):
    return all(float(o[k]) == float(hit[k]) for k in ("x", "y", "w", "h"))


def colour_with_alpha(alpha):
    return "#ffffff" + format(int(round(alpha * 255)), "02x")


def build_view(name, entry):
    room, controller = VIEWS[name]
    objects = [dict(o) for o in entry["objects"]]
    for (child, parent, before, sprite, x, y, w, h, active) in EXTRA_OBJECTS.get(name, []):
        if sprite.startswith("="):
            model = next(o for o in objects if o["name"] == sprite[1:])
            sprite, x, y, w, h = model["sprite"], model["x"], model["y"], model["w"], model["h"]
        extra = {"name": child, "sprite": sprite, "x": x, "y": y, "w": w, "h": h, "hit": None,
                 "active": active, "parent": parent}
        at = next((i for i, o in enumerate(objects) if o["name"] == before), None)
        if before is not None and at is None:
            raise SystemExit(f"prefabs.py: {name} has no {before} to put {child} before")
        objects.insert(len(objects) if at is None else at, extra)
    for view, moved, after in MOVE_AFTER:
        if view != name:
            continue
        o = next(o for o in objects if o["name"] == moved)
        objects.remove(o)
        objects.insert(next(i for i, x in enumerate(objects) if x["name"] == after) + 1, o)

    nodes, order = {}, []
    for o in objects:
        key = (name, o["name"])
        centre = (o["hit"]["x"], o["hit"]["y"]) if o["sprite"] is None and o["hit"] else (o["x"], o["y"])
        node = {"name": o["name"]}
        components = []
        children = []
        hit = o["hit"]
        alpha = START_ALPHA.get(key)
        colour = colour_with_alpha(alpha) if alpha is not None else None
        if o["sprite"] is None:
            size = (hit["w"], hit["h"]) if hit else (o["w"], o["h"])
            if key in GROUP_PICTURE:
                sprite, c, raycast = GROUP_PICTURE[key]
                components.append(image(sprite, raycast, c))
            elif hit:
                components.append(image("Images/Common/White", True, "#ffffff00"))
        elif hit is None or same_rect(o, hit):
            size = (o["w"], o["h"])
            components.append(image(o["sprite"], hit is not None, colour))
        else:
            # The tap area is the object; the picture hangs under it where the table puts it.
            centre = (hit["x"], hit["y"])
            size = (hit["w"], hit["h"])
            components.append(image("Images/Common/White", True, "#ffffff00"))
            children.append({"name": "Picture", "position": [num(o["x"] - hit["x"]), num(hit["y"] - o["y"])],
                             "size": [num(o["w"]), num(o["h"])], "components": [image(o["sprite"], False, colour)]})
        components += COMPONENTS.get(key, [])
        node["_centre"] = centre
        node["size"] = [num(size[0]), num(size[1])]
        if not ACTIVE.get(key, o["active"]):
            node["active"] = False
        node["components"] = components
        node["children"] = children
        nodes[o["name"]] = node
        order.append((o["name"], o.get("parent")))

    root_children = [{"name": "Background", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
                      "components": [image(entry["background"], True)]}]
    for child, parent in order:
        node = nodes[child]
        px, py = nodes[parent]["_centre"] if parent else (320, 568)
        cx, cy = node["_centre"]
        node["position"] = [num(cx - px), num(py - cy)]
        (nodes[parent]["children"] if parent else root_children).append(node)
    if name.startswith("Detail_"):
        root_children.append({"prefab": "Prefabs/Common/ButtonBatsu",
                              "position": [CLOSE_BUTTON[0] - 320, 568 - CLOSE_BUTTON[1]]})
    root = {"name": name, "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
            "components": [{"type": controller}], "children": root_children}
    return room, root


def dump(node, indent=""):
    """One object per line, children indented below their parent."""
    keys = ["prefab", "name", "position", "size", "anchorMin", "anchorMax", "active", "components"]
    head = {k: node[k] for k in keys if k in node}
    children = node.get("children") or []
    text = json.dumps(head, ensure_ascii=False)
    if not children:
        return indent + text
    inner = ",\n".join(dump(c, indent + "  ") for c in children)
    return f'{indent}{text[:-1]}, "children": [\n{inner}\n{indent}]}}'


def main(argv):
    check = "--check" in argv
    rooms = {int(argv[i + 1]) for i, a in enumerate(argv[:-1]) if a == "--room"}
    layout = json.loads(LAYOUT.read_text(encoding="utf-8"))
    stale = []
    for name in VIEWS:
        if rooms and VIEWS[name][0] not in rooms:
            continue
        if name not in layout:
            print(f"prefabs.py: {LAYOUT.name} has no view {name}", file=sys.stderr)
            return 1
        room, root = build_view(name, layout[name])
        text = dump(root) + "\n"
        out = PREFABS / f"Room{room}" / f"{name}.json"
        if check:
            if not out.exists() or out.read_text(encoding="utf-8") != text:
                stale.append(str(out.relative_to(ROOT)))
            continue
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text, encoding="utf-8")
    if stale:
        print("prefabs.py: out of date (run python3 tools/rooms/prefabs.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
