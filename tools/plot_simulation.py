#!/usr/bin/python3
"""Draws the plots of a `factory simulate` folder from its runs.csv and timeline.csv.

    /usr/bin/python3 tools/plot_simulation.py OUT_DIR

Writes into OUT_DIR:
  cash_over_time.png   cash held over game time: the median over the seeds, the 25-75 % band
                       and the lowest-highest band
  unlock_times.png     game minutes to each room's unlock, a box per room over the seeds (rooms
                       that no seed unlocked are named with "never")
"""
import csv
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def percentile(values, share):
    values = sorted(values)
    if not values:
        return float("nan")
    at = share * (len(values) - 1)
    low = int(at)
    high = min(low + 1, len(values) - 1)
    return values[low] + (values[high] - values[low]) * (at - low)


def plot_cash(timeline, out):
    by_minute = {}
    seeds = set()
    for row in timeline:
        seeds.add(row["seed"])
        by_minute.setdefault(int(row["game_minute"]), []).append(float(row["cash"]))
    minutes = sorted(by_minute)
    hours = [m / 60 for m in minutes]
    column = [by_minute[m] for m in minutes]
    fig, ax = plt.subplots(figsize=(9, 5))
    ax.fill_between(hours, [min(c) for c in column], [max(c) for c in column], alpha=0.15, color="tab:blue",
                    label="lowest to highest")
    ax.fill_between(hours, [percentile(c, 0.25) for c in column], [percentile(c, 0.75) for c in column],
                    alpha=0.35, color="tab:blue", label="25-75 %")
    ax.plot(hours, [statistics.median(c) for c in column], color="tab:blue", label="median")
    ax.set_xlabel("game hours")
    ax.set_ylabel("cash held")
    ax.set_title(f"Cash over time, {len(seeds)} seeds")
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "cash_over_time.png"), dpi=100)
    plt.close(fig)


def plot_unlocks(runs, out):
    prefix = "unlock_s_"
    rooms = [c[len(prefix):] for c in (runs[0].keys() if runs else []) if c.startswith(prefix)]
    boxes, labels = [], []
    for room in rooms:
        times = [float(r[prefix + room]) / 60 for r in runs if r.get(prefix + room)]
        # The first room is open from the start: no unlock to show.
        if not times and room == rooms[0]:
            continue
        boxes.append(times)
        missing = len(runs) - len(times)
        name = room.replace("_", " ")
        labels.append(name if not missing else (f"{name}\n(never)" if not times else f"{name}\n({missing} never)"))
    fig, ax = plt.subplots(figsize=(9, 5))
    ax.boxplot([b if b else [float("nan")] for b in boxes], labels=labels)
    ax.set_ylabel("game minutes to unlock")
    ax.set_title(f"Time to each room's unlock, {len(runs)} seeds")
    ax.grid(alpha=0.3, axis="y")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "unlock_times.png"), dpi=100)
    plt.close(fig)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: plot_simulation.py OUT_DIR (a folder factory simulate wrote)")
    out = sys.argv[1]
    try:
        runs = read_rows(os.path.join(out, "runs.csv"))
        timeline = read_rows(os.path.join(out, "timeline.csv"))
    except OSError as e:
        sys.exit(f"plot_simulation.py: {e}")
    if not runs or not timeline:
        sys.exit(f"plot_simulation.py: {out} holds no runs to plot")
    plot_cash(timeline, out)
    plot_unlocks(runs, out)
    print(f"wrote {os.path.join(out, 'cash_over_time.png')} and {os.path.join(out, 'unlock_times.png')}")


if __name__ == "__main__":
    main()
