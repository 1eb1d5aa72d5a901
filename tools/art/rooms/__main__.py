"""Writes the SVG sources of the game's content pictures: the fourteen items (bar icons and the
large pictures of the item popup) and the nine rooms with their close-ups, every object of a view
in each state it is shown in, and the placement table tools/art/rooms-layout.json.

    python3 tools/art/rooms            # write everything
    python3 tools/art/rooms Items      # only sprites whose path contains "Items"

A room's art is in one file, room1.py to room9.py: its views, the sprites its controllers fetch
from a sheet (textures()) and the answers its puzzles take, derived from the clue facts in
tools/art/clues.json (answers()). items.py draws the items, props.py what stands in more than one
room, kit.py the shapes every drawing uses, layout.py writes and checks the placement table. Each
sprite's SVG names the file that drew it.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))  # sprites.py

import sprites as S  # noqa: E402
import items  # noqa: E402
import kit  # noqa: E402
import layout  # noqa: E402
import room1, room2, room3, room4, room5, room6, room7, room8, room9  # noqa: E401,E402

ROOMS = (room1, room2, room3, room4, room5, room6, room7, room8, room9)


def header(module):
    return (f"<!-- Written by tools/art/rooms/{module.__name__}.py: edit the drawing there and "
            f"run python3 tools/art/rooms again. -->")


def room_sprites(room, views):
    """Every sprite of a room's views and sheets: {resource path (under assets/, without ".svg"):
    () -> (w, h, body)}."""
    entries = {}
    for v in views:
        entries[f"{v.folder}/Background"] = (lambda v=v: (kit.W, kit.H, v.background))
        for name, sprite in v.sprites.items():
            entries[f"{v.folder}/{name}"] = (lambda sprite=sprite: sprite)
    entries.update(getattr(room, "textures", dict)())
    return entries


def main(argv):
    filters = argv[1:]
    derived = {}
    for room in ROOMS:
        derived.update(getattr(room, "answers", dict)())
    kit.check_answers(derived)
    views = {room: [make() for make in room.VIEWS] for room in ROOMS}
    every_view = [v for room in ROOMS for v in views[room]]
    layout.check_layout(every_view)
    (kit.ART / "rooms-layout.json").write_text(layout.text(every_view), encoding="utf-8")
    written = S.write_sprites(items.sprites(), filters, header(items), report=False)
    for room in ROOMS:
        written += S.write_sprites(room_sprites(room, views[room]), filters, header(room),
                                   report=False)
    print(f"wrote {written} sprites")


main(sys.argv)
