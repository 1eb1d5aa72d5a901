#!/usr/bin/env python3
"""Kills during play: the game is killed (SIGKILL) at a random moment of a whole-escape scenario
or of random play, then started again. Each restart must find a preference file that reads
whole, keep every entry that was saved (counters the title raises may only grow), keep a bought
ad removal, and continue in the room the saved progress names.

    tools/campaign/kills.py BUILD_DIR OUT [--runs N] [--seed S] [--jobs J]

Prints one line of figures; exits 1 when any restart lost something (its data folder and
scripts are kept in OUT/failed-N)."""
import argparse
import os
import random
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

from store import ENV, ads_removed, lost_entries, random_text, read_prefs

SRC = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENARIOS = ["escape_cell.nrs", "escape_to_clear.nrs"]


def game(build, data, script_text, out_name, language="English"):
    script = os.path.join(data, "..", out_name + ".nrs")
    with open(script, "w") as f:
        f.write(script_text)
    return [os.path.join(build, "ninerooms"), "--headless", "--language", language, "--data-dir", data,
            "--script", script]


def scenario_text(name):
    with open(os.path.join(SRC, "tests", "scenarios", name)) as f:
        return f.read()










def one(build, out, n, rng_seed):
    rng = random.Random(rng_seed)
    work = os.path.join(out, f"run-{n}")
    data = os.path.join(work, "data")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(data)
    if n % 2 == 0:
        kind = SCENARIOS[(n // 2) % len(SCENARIOS)]
        text = "remove-ads\n" + scenario_text(kind)
    else:
        kind = "random play"
        text = "remove-ads\nwait-scene TitleScene 600\nwait 200\ntap ButtonStart\n" + random_text(build, rng_seed, 400)
    played = subprocess.Popen(game(build, data, text, "play"), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              env=ENV)
    time.sleep(rng.uniform(0.05, 1.5))
    killed = played.poll() is None
    played.kill()
    played.wait()
    problems = []
    try:
        before = read_prefs(data)
    except (ValueError, UnicodeDecodeError) as e:
        return n, kind, killed, [f"prefs.json does not read whole after the kill: {e}"]
    removed = ads_removed(data)
    ints = before.get("int", {})
    started = ints.get("GameStart") == 1
    room = 9 if ints.get("VisitRoom9") == 1 else 6 if ints.get("VisitRoom6") == 1 else 2
    # The title alone: what it keeps of the store.
    check = subprocess.run(game(build, data, "wait-scene TitleScene 600\nwait 200\n", "title"), capture_output=True,
                           text=True, env=ENV, timeout=120)
    if check.returncode != 0:
        problems.append(f"the title run ended with {check.returncode}: {check.stderr[-400:]}")
    after = read_prefs(data)
    problems += lost_entries(before, after)
    if removed and not ads_removed(data):
        problems.append("the ad removal was lost")
    # Then on into the game: the room the progress names, and no banner once the ads are gone.
    if started:
        # Every third title visit brings the review popup first.
        text = ("wait-scene TitleScene 600\nwait 200\ntap-if ButtonLater\nwait 60\ntap ButtonContinue\n"
                "wait-scene GameScene 300\nwait 60\n"
                f"expect-active Room{room} true\n")
        cont = subprocess.run(game(build, data, text, "continue"), capture_output=True, text=True, env=ENV,
                              timeout=120)
        if cont.returncode != 0:
            problems.append(f"continuing did not reach room {room}: " +
                            " | ".join(l for l in cont.stdout.splitlines() if l.startswith("FAIL"))[:400])
        if removed and "[GameAdManager]Show Banner ad" in cont.stdout + cont.stderr:
            problems.append("a banner was shown after the ads were removed")
    for report in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        if report in check.stderr:
            problems.append("sanitizer report: " + report)
    if problems:
        shutil.copytree(work, os.path.join(out, f"failed-{n}"), dirs_exist_ok=True)
    shutil.rmtree(work, ignore_errors=True)
    return n, kind, killed, problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("out")
    p.add_argument("--runs", type=int, default=50)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    started = time.time()
    with ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda n: one(a.build, a.out, n, a.seed * 1000003 + n), range(a.runs)))
    failed = [r for r in results if r[3]]
    for n, kind, _, problems in failed:
        print(f"kills: run {n} ({kind}): " + "; ".join(problems))
    mid = sum(1 for r in results if r[2])
    print(f"kills: {a.runs} kills ({mid} during play, {a.runs - mid} after the script ended) in "
          f"{time.time() - started:.0f} s, seed {a.seed}; {len(failed)} restarts lost something")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
