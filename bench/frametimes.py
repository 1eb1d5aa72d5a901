#!/usr/bin/env python3
"""frametimes.py SIZE=FILE... : the figures of --frame-times records, medians over the files of
each window size. For every scene change: the largest gap between two presented frames from the
start of the fade-out to the end of the fade-in; the cost of a fade frame (draw phase, median of
the fade-out frames); a comic page turn's CPU (whole process) over the 0.5 s slide."""
import statistics, sys
from collections import defaultdict

FADE_OUT, FADE_IN = 15, 18  # frames before the first frame of the new scene, and after it


def read(path):
    with open(path) as f:
        head = f.readline().rstrip("\n").split("\t")
        rows = [dict(zip(head, line.rstrip("\n").split("\t"))) for line in f]
    for r in rows:
        for k in r:
            if k not in ("scene", "mark"):
                r[k] = float(r[k])
    return rows


def figures(rows):
    out = defaultdict(list)
    label = None
    for i, r in enumerate(rows):
        if r["mark"] != "-":
            label = r["mark"]
            if label == "page-turn":
                span = rows[i:i + 31]
                if len(span) > 1:
                    ms = span[-1]["time_ms"] - r["time_ms"]
                    out["page turn, % of a core"].append(100 * sum(s["cpu_ms"] for s in span[1:]) / ms)
                label = None
        if i and r["scene"] != rows[i - 1]["scene"] and rows[i - 1]["scene"] != "-":
            name = label or f'{rows[i - 1]["scene"]}-{r["scene"]}'
            window = rows[max(1, i - FADE_OUT):i + FADE_IN]
            gaps = [w["time_ms"] - rows[rows.index(w) - 1]["time_ms"] for w in window]
            out[f"worst gap {name}, ms"].append(max(gaps))
            fade = rows[max(0, i - 14):i - 1]
            if fade:
                out["fade frame (draw), ms"].append(statistics.median(f["draw"] for f in fade))
            label = None
    return out


def main():
    sizes = {}
    for arg in sys.argv[1:]:
        size, path = arg.split("=", 1)
        sizes.setdefault(size, defaultdict(list))
        for k, v in figures(read(path)).items():
            sizes[size][k].append(max(v) if k.startswith("worst") else statistics.median(v))
    names = []
    for s in sizes.values():
        for k in s:
            if k not in names:
                names.append(k)
    cols = list(sizes)
    print("| figure | " + " | ".join(cols) + " |")
    print("|---|" + "---|" * len(cols))
    for k in names:
        cells = []
        for c in cols:
            v = sizes[c].get(k)
            cells.append(f"{statistics.median(v):.1f} ({min(v):.1f}–{max(v):.1f})" if v else "–")
        print(f"| {k} | " + " | ".join(cells) + " |")


main()
