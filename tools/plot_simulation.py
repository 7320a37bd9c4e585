#!/usr/bin/python3
"""Draws the plots of a `factory simulate` folder from its runs.csv and timeline.csv.

    /usr/bin/python3 tools/plot_simulation.py OUT_DIR
    /usr/bin/python3 tools/plot_simulation.py compare A B OUT_DIR

Writes into OUT_DIR:
  cash_over_time.png     cash held and income per minute over game time: the median over the
                         seeds, the 25-75 % band and the lowest-highest band
  unlock_times.png       game minutes to each room's unlock, a box per room over the seeds (rooms
                         that no seed unlocked are named with "never")
  renovation_times.png   a histogram of the game hours to the first renovation (the seeds that
                         did not renovate are counted in the title)
  compare.png            (compare) A's and B's unlock times per room side by side, and their
                         median cash and income over time with the 25-75 % bands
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


def by_minute(timeline, column):
    """{game minute: [the seeds' values]} of a timeline column; lines without it are skipped."""
    values = {}
    for row in timeline:
        if row.get(column):
            values.setdefault(int(row["game_minute"]), []).append(float(row[column]))
    return values


def draw_bands(ax, values, color, label="", full=True):
    minutes = sorted(values)
    hours = [m / 60 for m in minutes]
    column = [values[m] for m in minutes]
    prefix = f"{label} " if label else ""
    if full:
        ax.fill_between(hours, [min(c) for c in column], [max(c) for c in column], alpha=0.12, color=color,
                        label=prefix + "lowest to highest")
    ax.fill_between(hours, [percentile(c, 0.25) for c in column], [percentile(c, 0.75) for c in column],
                    alpha=0.3, color=color, label=prefix + "25-75 %")
    ax.plot(hours, [statistics.median(c) for c in column], color=color, label=prefix + "median")


def plot_cash(timeline, out):
    seeds = {row["seed"] for row in timeline}
    fig, (cash, income) = plt.subplots(2, 1, figsize=(9, 8), sharex=True)
    draw_bands(cash, by_minute(timeline, "cash"), "tab:blue")
    cash.set_ylabel("cash held")
    cash.set_title(f"Cash and income over time, {len(seeds)} seeds")
    draw_bands(income, by_minute(timeline, "income_per_minute"), "tab:green")
    income.set_ylabel("income per game minute (sales)")
    income.set_xlabel("game hours")
    for ax in (cash, income):
        ax.set_yscale("symlog", linthresh=100)
        ax.grid(alpha=0.3)
        ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "cash_over_time.png"), dpi=100)
    plt.close(fig)


UNLOCK = "unlock_s_"


def unlocked_rooms(runs):
    """The rooms some seed unlocked, by their median unlock time; the others, in column order."""
    rooms = [c[len(UNLOCK):] for c in (runs[0].keys() if runs else []) if c.startswith(UNLOCK)]
    unlocked = [room for room in rooms if unlock_minutes(runs, room)]
    unlocked.sort(key=lambda room: statistics.median(unlock_minutes(runs, room)))
    return unlocked, [room for room in rooms if room not in unlocked]


def unlock_minutes(runs, room):
    return [float(r[UNLOCK + room]) / 60 for r in runs if r.get(UNLOCK + room)]


def plot_unlocks(runs, out):
    boxes, labels = [], []
    rooms, never = unlocked_rooms(runs)
    for room in rooms:
        times = unlock_minutes(runs, room)
        boxes.append(times)
        missing = len(runs) - len(times)
        name = room.replace("_", " ")
        labels.append(name if not missing else f"{name}\n({missing} never)")
    fig, ax = plt.subplots(figsize=(9, 5))
    ax.boxplot(boxes or [[float("nan")]], labels=labels or [""])
    ax.tick_params(axis="x", labelrotation=20)
    ax.set_ylabel("game minutes to unlock")
    title = f"Time to each room's unlock, {len(runs)} seeds"
    # A room with no unlock time in any run either was open from its level's start (it sold
    # without being bought) or was never bought.
    free = [room for room in never if any(float(r.get("sold_" + room) or 0) > 0 for r in runs)]
    if free:
        title += "\nopen from the start: " + ", ".join(room.replace("_", " ") for room in free)
    if locked := [room for room in never if room not in free]:
        title += "\nnot unlocked in any run: " + ", ".join(room.replace("_", " ") for room in locked)
    ax.set_title(title)
    ax.grid(alpha=0.3, axis="y")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "unlock_times.png"), dpi=100)
    plt.close(fig)


def plot_renovations(runs, out):
    hours = [float(r["first_renovation_s"]) / 3600 for r in runs if r.get("first_renovation_s")]
    never = len(runs) - len(hours)
    fig, ax = plt.subplots(figsize=(9, 5))
    if hours:
        ax.hist(hours, bins=min(20, max(5, len(hours))), color="tab:purple", edgecolor="white")
    else:
        ax.text(0.5, 0.5, "no seed renovated", ha="center", va="center", transform=ax.transAxes)
    ax.set_xlabel("game hours to the first renovation")
    ax.set_ylabel("seeds")
    ax.yaxis.get_major_locator().set_params(integer=True)
    ax.set_title(f"Time to renovation, {len(runs)} seeds ({never} did not renovate in the run)")
    ax.grid(alpha=0.3, axis="y")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "renovation_times.png"), dpi=100)
    plt.close(fig)


def read_folder(folder):
    try:
        runs = read_rows(os.path.join(folder, "runs.csv"))
        timeline = read_rows(os.path.join(folder, "timeline.csv"))
    except OSError as e:
        sys.exit(f"plot_simulation.py: {e}")
    if not runs or not timeline:
        sys.exit(f"plot_simulation.py: {folder} holds no runs to plot")
    return runs, timeline


def plot_compare(a, b, out):
    (runs_a, timeline_a), (runs_b, timeline_b) = read_folder(a), read_folder(b)
    name_a, name_b = os.path.basename(os.path.normpath(a)), os.path.basename(os.path.normpath(b))
    fig, (unlocks, cash, income) = plt.subplots(3, 1, figsize=(10, 12))
    rooms = unlocked_rooms(runs_a)[0] or unlocked_rooms(runs_b)[0]
    for offset, runs, color in ((-0.2, runs_a, "tab:blue"), (0.2, runs_b, "tab:orange")):
        data = [unlock_minutes(runs, room) or [float("nan")] for room in rooms]
        boxes = unlocks.boxplot(data, positions=[i + 1 + offset for i in range(len(rooms))], widths=0.35,
                                patch_artist=True, manage_ticks=False, medianprops={"color": "black"})
        for box in boxes["boxes"]:
            box.set_facecolor(color)
            box.set_alpha(0.6)
    unlocks.set_xticks(range(1, len(rooms) + 1), [r.replace("_", " ") for r in rooms])
    unlocks.set_ylabel("game minutes to unlock")
    unlocks.set_title(f"A: {name_a} (blue) against B: {name_b} (orange), {len(runs_a)} seeds")
    unlocks.grid(alpha=0.3, axis="y")
    for ax, column, label in ((cash, "cash", "cash held"), (income, "income_per_minute", "income per game minute")):
        draw_bands(ax, by_minute(timeline_a, column), "tab:blue", "A", full=False)
        draw_bands(ax, by_minute(timeline_b, column), "tab:orange", "B", full=False)
        ax.set_ylabel(label)
        ax.set_xlabel("game hours")
        ax.set_yscale("symlog", linthresh=100)
        ax.grid(alpha=0.3)
        ax.legend(loc="upper left")
    fig.tight_layout()
    path = os.path.join(out, "compare.png")
    fig.savefig(path, dpi=100)
    plt.close(fig)
    print(f"wrote {path}")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "compare":
        plot_compare(sys.argv[2], sys.argv[3], sys.argv[4])
        return
    if len(sys.argv) != 2:
        sys.exit("usage: plot_simulation.py OUT_DIR (a folder factory simulate wrote) | compare A B OUT_DIR")
    out = sys.argv[1]
    runs, timeline = read_folder(out)
    plot_cash(timeline, out)
    plot_unlocks(runs, out)
    plot_renovations(runs, out)
    names = ", ".join(os.path.join(out, f) for f in ("cash_over_time.png", "unlock_times.png", "renovation_times.png"))
    print(f"wrote {names}")


if __name__ == "__main__":
    main()
