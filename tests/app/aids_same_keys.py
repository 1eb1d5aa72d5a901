#!/usr/bin/env python3
"""The whole escape played twice, once as written and once with the player aids busy all along
(hotspot rings switched on and held up, a picture taken, the album opened and closed after every
room change): the preference store must end the same, once the aids' own keys are left out.

    aids_same_keys.py NINEROOMS SOURCE_DIR WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys

SCRIPTS = ["tests/scenarios/escape_cell.nrs", "tests/scenarios/escape_to_clear.nrs"]
AIDS_PREFIX = "Aids_"
BUSY = """tap-if CameraButton
wait 3
tap-if AlbumButton
wait 5
tap-if Popup_Album/ButtonClose
wait 5
key-down H
wait 3
key-up H
wait 2
"""


def with_aids(text):
    out = ["set-pref Aids_Hotspots 1"]
    for line in text.splitlines():
        out.append(line)
        if line.strip() == "wait 45":
            out.append(BUSY.rstrip("\n"))
    return "\n".join(out) + "\n"


def play(game, script, data):
    shutil.rmtree(data, ignore_errors=True)
    run = subprocess.run([game, "--headless", "--script", script, "--language", "English", "--data-dir", data,
                          "--fresh-data"], capture_output=True, text=True, timeout=600,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy"))
    tail = run.stdout.strip().splitlines()[-1:] or ["(no output)"]
    if run.returncode != 0:
        sys.exit(f"{script} failed: {tail[0]}\n{run.stderr[-3000:]}")
    with open(os.path.join(data, "prefs.json")) as f:
        return json.load(f)


def game_keys(prefs):
    return {kind: {k: v for k, v in entries.items() if not k.startswith(AIDS_PREFIX)}
            for kind, entries in prefs.items()}


def main():
    game, source, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    failed = False
    for rel in SCRIPTS:
        name = os.path.splitext(os.path.basename(rel))[0]
        with open(os.path.join(source, rel)) as f:
            text = f.read()
        busy_script = os.path.join(work, name + "-aids.nrs")
        with open(busy_script, "w") as f:
            f.write(with_aids(text))
        plain = play(game, os.path.join(source, rel), os.path.join(work, name + "-plain"))
        busy = play(game, busy_script, os.path.join(work, name + "-aids"))
        pictures = os.path.join(work, name + "-aids", "ClueAlbum")
        taken = len([p for p in os.listdir(pictures) if p.endswith(".png")]) if os.path.isdir(pictures) else 0
        if busy.get("int", {}).get("Aids_Hotspots") != 1 or taken == 0:
            print(f"{name}: the aids were not in use (hotspots {busy.get('int', {}).get('Aids_Hotspots')}, {taken} pictures)")
            failed = True
        if game_keys(plain) != game_keys(busy):
            print(f"{name}: the store differs with the aids in use")
            print(" as written:", json.dumps(game_keys(plain), sort_keys=True))
            print(" with aids: ", json.dumps(game_keys(busy), sort_keys=True))
            failed = True
        else:
            print(f"{name}: same store with and without the aids ({taken} pictures taken)")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
