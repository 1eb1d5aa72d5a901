"""The placement table tools/art/rooms-layout.json, and the check that no tap area of a view lies
under the game screen's controls or is too small to hit."""
import json
import sys

from kit import H, MIN_HIT, W


# The game screen's controls over a view: (x0, y0, x1, y1) that nothing tappable may overlap.
ITEM_BAR = (0, 960, W, H)
HINT_BUTTON = (530, 10, 630, 110)
ARROWS = ((0, 490, 100, 630), (540, 490, W, 630))
BACK_BUTTON = (240, 855, 400, 945)
CLOSE_BUTTON = (528, 131, 616, 229)   # the close-ups' round close button, centred at (572, 180)
# Rooms whose arrows show on one side only, or not at all; the others show both.
ARROW_SIDES = {"Room5": "", "Room6": "R", "Room8": "L", "Room9": ""}


def check_layout(views):
    """Stops when a tap area is under 80 x 80 or lies under the item bar, the hint button, the
    arrows of a room or the back button of a close-up."""
    problems = []
    for v in views:
        zones = [ITEM_BAR, HINT_BUTTON]
        if v.name.startswith("Detail_"):
            zones += [BACK_BUTTON, CLOSE_BUTTON]
        else:
            sides = ARROW_SIDES.get(v.name, "LR")
            zones += [zone for side, zone in zip("LR", ARROWS) if side in sides]
        for o in v.objects:
            hit = o["hit"]
            if not hit:
                continue
            if hit["w"] < MIN_HIT or hit["h"] < MIN_HIT:
                problems.append(f"{v.name}/{o['name']}: tap area {hit['w']} x {hit['h']}")
            x0, y0 = hit["x"] - hit["w"] / 2, hit["y"] - hit["h"] / 2
            x1, y1 = x0 + hit["w"], y0 + hit["h"]
            for zx0, zy0, zx1, zy1 in zones:
                if x0 < zx1 and zx0 < x1 and y0 < zy1 and zy0 < y1:
                    problems.append(f"{v.name}/{o['name']}: tap area overlaps a control at "
                                    f"{zx0},{zy0}-{zx1},{zy1}")
    if problems:
        sys.exit("rooms-layout: " + "; ".join(problems))


LAYOUT_DOC = {
    "what": "Where every sprite of the rooms and close-ups sits. One entry per view, "
            "keyed by the view's prefab name; written by python3 tools/art/rooms, do not edit.",
    "space": "Design pixels of the 640 x 1136 view, origin top left, y down. A view's root sits "
             "at the view's centre (320, 568), so an object's local position is (x - 320, 568 - y) "
             "with y up.",
    "background": "the view's backdrop sprite, drawn first, 640 x 1136 at the centre",
    "objects": "in drawing order, back to front. name: the scene object's name; sprite: its "
               "resource path (null for an object without a picture: a tap area or a group); "
               "x, y: the centre of its sprite (of its tap area when it has no picture); w, h: the "
               "sprite's native size; hit: the tap area (centre x, y and w, h), at least 80 x 80, or "
               "null when the object is never tapped; active: shown when the view is built, "
               "before its flag rules run; parent: the object it hangs under (positions stay in "
               "view pixels); note: anything the picture needs from the scene.",
}


def layout(views):
    out = {"_doc": LAYOUT_DOC}
    for v in views:
        out[v.name] = {"background": f"{v.folder}/Background",
                       "objects": [dict(o) for o in v.objects]}
    return out


def text(views):
    """The placement table as the file holds it."""
    return json.dumps(layout(views), ensure_ascii=False, indent=1) + "\n"
