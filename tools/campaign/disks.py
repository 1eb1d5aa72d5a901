#!/usr/bin/env python3
"""Disks that stop taking writes: the data folder is a small file system of its own (a tmpfs in
a user and mount namespace) that is full or read-only when the game starts, or becomes so while
it plays (filled to the last byte by another writer, or covered by a read-only mount of itself). The game must play
on to the end of its script without a crash or a sanitizer report, and keep everything saved
before: the store as it stood when the disk stopped taking writes reads whole afterwards with no
entry lost (on a read-only disk, no byte changed), the ad removal kept, and a restart on a working disk finds it all and nothing damaged.

    tools/campaign/disks.py BUILD_DIR OUT [--trials N] [--seed S] [--jobs J] [--taps T] [--keep]

The trials go round the four kinds (full-start, readonly-start, full-mid, readonly-mid), each
from a store the whole-escape scenario left after a random share of its lines. Prints one line of
figures; exits 1 when a trial lost something (its folders are kept in OUT/failed-N), and 0 with a
message, running nothing, where no user namespace can be made."""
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
KINDS = ["full-start", "readonly-start", "full-mid", "readonly-mid"]
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
NEW_GAME = "ContinueController: a new game erases the saved progress"

# Run inside the namespace: $1 mount point, $2 prepared store, $3 kind, $4 delay (s), $5 out
# folder, then the game's command line. The store as it stood when writes stopped is copied to
# $5/before, the folder as the game left it to $5/after, the game's exit code to $5/rc.
TRIAL = r'''
m=$1 prep=$2 kind=$3 delay=$4 out=$5
shift 5
mount -t tmpfs -o size=4m tmpfs "$m" || exit 99
cp -a "$prep/." "$m/"
stop() {
    case $kind in
        full-*) dd if=/dev/zero of="$m/filler" bs=4096 2>/dev/null
                while head -c 512 /dev/zero >>"$m/filler" 2>/dev/null; do :; done ;;
        # A read-only mount over the folder: what the game opens from now on cannot be written
        # (the mount itself cannot be made read-only while the game holds its log open).
        readonly-*) mount --bind -o ro "$m" "$m" || exit 98 ;;
    esac
    mkdir -p "$out/before"
    cp -a "$m/." "$out/before/"
    rm -f "$out/before/filler"
}
case $kind in *-start) stop ;; esac
"$@" >"$out/game.log" 2>&1 &
pid=$!
case $kind in
    *-mid) i=0
           until grep -q "data in" "$out/game.log" 2>/dev/null || [ $i -gt 400 ]; do sleep 0.05; i=$((i + 1)); done
           sleep "$delay"
           stop ;;
esac
wait $pid
echo $? >"$out/rc"
mkdir -p "$out/after"
cp -a "$m/." "$out/after/"
rm -f "$out/after/filler" "$out/after/.lock"
'''


def game(build, data, script_text, name):
    script = os.path.join(data, "..", name + ".nrs")
    with open(script, "w") as f:
        f.write(script_text)
    return [os.path.join(build, "ninerooms"), "--headless", "--language", "English", "--data-dir", data,
            "--script", script]










def namespaces_work():
    try:
        return subprocess.run(["unshare", "-rm", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs /mnt"],
                              capture_output=True, timeout=20).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def same_file(a, b):
    """True or False when both exist, None when neither does; a file that went is a change."""
    if not os.path.exists(a) and not os.path.exists(b):
        return None
    try:
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


def prepare(build, work, rng):
    """A store the whole-escape scenario leaves after a random share of its lines."""
    data = os.path.join(work, "prep")
    os.makedirs(data)
    with open(os.path.join(SRC, "tests", "scenarios", "escape_cell.nrs")) as f:
        lines = f.read().splitlines()
    cut = rng.randint(len(lines) // 5, len(lines))
    text = ("remove-ads\n" if rng.random() < 0.5 else "") + "\n".join(lines[:cut]) + "\n"
    subprocess.run(game(build, data, text, "prep"), capture_output=True, env=ENV, timeout=300)
    if os.path.exists(os.path.join(data, ".lock")):
        os.remove(os.path.join(data, ".lock"))
    return data


def one(build, out, n, seed, taps, keep):
    rng = random.Random(seed)
    kind = KINDS[n % len(KINDS)]
    work = os.path.join(out, f"trial-{n}")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    prep = prepare(build, work, rng)
    mount = os.path.join(work, "disk")
    os.makedirs(mount)
    # A data folder that takes no writes at start is said in an alert, which the script closes.
    text = ("wait-scene TitleScene 600\nwait 200\n" + ("dismiss-alert\n" if kind == "readonly-start" else "") +
            random_text(build, seed, taps))
    command = game(build, mount, text, "play")
    delay = f"{rng.uniform(0.0, 2.0):.2f}"
    trial = subprocess.run(["unshare", "-rm", "sh", "-c", TRIAL, "trial", mount, prep, kind, delay, work] + command,
                           capture_output=True, text=True, env=ENV, timeout=600)
    problems = []
    if trial.returncode != 0:
        problems.append(f"the trial's namespace ended with {trial.returncode}: {trial.stderr[-300:]}")
    rc_file = os.path.join(work, "rc")
    rc = open(rc_file).read().strip() if os.path.exists(rc_file) else "none"
    log = open(os.path.join(work, "game.log"), errors="replace").read() if os.path.exists(
        os.path.join(work, "game.log")) else ""
    if rc != "0":
        problems.append(f"the game ended with {rc}: " +
                        " | ".join(line for line in log.splitlines() if line.startswith("FAIL"))[:300])
    problems += ["sanitizer report: " + r for r in REPORTS if r in log]
    before_dir, after_dir = os.path.join(work, "before"), os.path.join(work, "after")
    if not problems:
        try:
            before, after = read_prefs(before_dir), read_prefs(after_dir)
            if kind.startswith("readonly"):
                # Nothing can have been written: the files are as they were.
                for name in ("prefs.json", os.path.join("files", "xplayerprefs.sav")):
                    if same_file(os.path.join(before_dir, name), os.path.join(after_dir, name)) is False:
                        problems.append(f"{name} changed on a read-only disk")
            elif NEW_GAME not in log:
                # Play goes on whenever a write gets through again: values may move, but no entry
                # goes, unless the random play chose a new game, which erases progress by design
                # (the ad removal, kept in the SDK's file, is still checked below).
                problems += [f"{section}/{key} is gone" for section, entries in before.items()
                             if isinstance(entries, dict) for key in entries
                             if key not in after.get(section, {})]
        except (ValueError, UnicodeDecodeError, OSError) as e:
            problems.append(f"prefs.json does not read whole: {e}")
        if ads_removed(before_dir) and not ads_removed(after_dir):
            problems.append("the ad removal was lost")
    if not problems:
        # On a disk that works again: everything is found, nothing is damaged.
        kept = read_prefs(after_dir)
        check = subprocess.run(game(build, after_dir, "wait-scene TitleScene 600\nwait 100\n", "restart"),
                               capture_output=True, text=True, env=ENV, timeout=120)
        if check.returncode != 0:
            problems.append(f"the restart ended with {check.returncode}")
        if "damaged" in check.stdout + check.stderr:
            problems.append("the restart found a damaged file")
        problems += lost_entries(kept, read_prefs(after_dir))
        if ads_removed(before_dir) and not ads_removed(after_dir):
            problems.append("the ad removal was lost at the restart")
    if problems:
        shutil.copytree(work, os.path.join(out, f"failed-{n}"), dirs_exist_ok=True, symlinks=True)
    if not keep:
        shutil.rmtree(work, ignore_errors=True)
    return n, kind, problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("out")
    p.add_argument("--trials", type=int, default=4)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--taps", type=int, default=300)
    p.add_argument("--keep", action="store_true", help="keep every trial's folders, not only those that failed")
    a = p.parse_args()
    if not namespaces_work():
        print("disks: skipped: no user and mount namespace with a tmpfs can be made here (unshare -rm)")
        return 0
    os.makedirs(a.out, exist_ok=True)
    started = time.time()
    with ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda n: one(a.build, a.out, n, a.seed * 1000003 + n, a.taps, a.keep), range(a.trials)))
    failed = [r for r in results if r[2]]
    for n, kind, problems in failed:
        print(f"disks: trial {n} ({kind}): " + "; ".join(problems))
    counts = ", ".join(f"{sum(1 for r in results if r[1] == k)} {k}" for k in KINDS)
    print(f"disks: {a.trials} trials ({counts}) in {time.time() - started:.0f} s, seed {a.seed}; "
          f"{len(failed)} lost something or stopped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
