"""What the campaign's tools share: the data folder's store as a restart finds it, and random play."""
import json
import os
import subprocess

# Counters a start of the title raises by design.
GROWS = {"PlayCount", "PausedCount", "showHintCount"}
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")


def random_text(build, seed, taps):
    return subprocess.run([os.path.join(build, "nrmonkey"), str(seed), str(taps)], capture_output=True,
                          text=True, check=True).stdout


def read_prefs(data):
    path = os.path.join(data, "prefs.json")
    if not os.path.exists(path):
        return {}
    with open(path, "rb") as f:
        return json.loads(f.read().decode("utf-8"))  # a torn file raises here


def ads_removed(data):
    path = os.path.join(data, "files", "xplayerprefs.sav")
    try:
        with open(path, "rb") as f:
            return b'"ls_ad_remove"' in f.read()
    except OSError:
        return False


def lost_entries(before, after):
    lost = []
    for section, entries in before.items():
        if not isinstance(entries, dict):
            continue
        for key, value in entries.items():
            now = after.get(section, {}).get(key)
            if key in GROWS and isinstance(value, int) and isinstance(now, int) and now >= value:
                continue
            if key.endswith("_bkdata"):  # the SDK's backup changes with its launch count
                continue
            if now != value:
                lost.append(f"{section}/{key}: {value!r} -> {now!r}")
    return lost
