#!/usr/bin/env python3
"""Simulation speed of the game played headless by the autoplay bot, and the frame of a busy level.

    bench/simulation/simulation_speed.py build/apps/factory/factory [--seconds 1800] [--seeds 3] [--nav-cache DIR]

Prints, for the default step (1/60 s) and for the simulator's mode (what `factory simulate`
plays: its default step and crowd settings, read off its --help, with the presentation skipped and
the save once a game minute):
  - one run on one core: game seconds per wall second (the run's own "speed:" line, level only)
    and the whole process (boot included);
  - the outcomes of every seed side by side (room unlock times, sales per room), with the
    spread over the default-step seeds, so the faster mode can be checked against it;
  - all cores at once: the sum of game time over the wall time of the batch.
Then the frame of a fully unlocked level with every room selling: a save played until all
rooms are open, continued for a minute of game time at the default step; median and p99
frame cost against the 150 us goal.
Goals: >= 5,000x real time in the simulator's mode on one core, >= 50,000x over all cores.
With --nav-cache DIR the simulator's-mode runs share that navigation tile folder, as the runs of
`factory simulate` do: an empty folder gives the cold figures (the first run builds every tile),
one an earlier bench or simulation filled the warm ones.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

def simulator_step(factory):
    """The step `factory simulate` plays at unless told otherwise (its --step help names it)."""
    out = subprocess.run([factory, "simulate", "--help"], capture_output=True, text=True)
    m = re.search(r"--step\b.*?\(default ([0-9.]+)\)", out.stdout, re.S)
    if not m:
        sys.exit("simulation_speed: factory simulate --help names no default step")
    return float(m.group(1))


def simulator_crowd(factory):
    """The crowd settings `factory simulate` hands every run (its --set help names them), as
    --set arguments, and as a text."""
    out = subprocess.run([factory, "simulate", "--help"], capture_output=True, text=True)
    sets = re.findall(r"(simulation\.crowd[A-Za-z]+=[0-9.a-z]+)", " ".join(out.stdout.split()))
    if not sets:
        sys.exit("simulation_speed: factory simulate --help names no crowd settings")
    return [a for kv in sets for a in ("--set", kv)], ", ".join(kv.split(".", 1)[1] for kv in sets)


def play(factory, data, seconds, seed, step=None, fast=False, extra=()):
    cmd = [factory, "play", "--headless", "--editor-play", "--autoplay", "--speed", "max",
           "--seconds", str(seconds), "--seed", str(seed), "--data-dir", data, "--log-level", "error"]
    if step:
        cmd += ["--step", str(step)]
    if fast:
        # As `factory simulate` hands each seed's run: nothing that only shows, the save once a game minute.
        cmd += ["--skip-presentation", "--save-every", "60"]
    cmd += list(extra)
    start = time.monotonic()
    out = subprocess.run(cmd, capture_output=True, text=True)
    wall = time.monotonic() - start
    if out.returncode != 0:
        sys.exit(f"simulation_speed: {' '.join(cmd)} failed:\n{out.stderr}")
    return parse(out.stdout, wall, seconds)


def parse(text, wall, seconds):
    run = {"wall": wall, "game": seconds, "unlocks": {}, "sold": {}}
    for line in text.splitlines():
        if m := re.match(r"speed: (\d+)x real time in the level", line):
            run["speed"] = int(m.group(1))
        elif m := re.match(r"\s+unlocked (.+?)\s+at\s+([\d.]+) s", line):
            run["unlocks"][m.group(1)] = float(m.group(2))
        elif m := re.match(r"\s+(.+?)\s+open\s+level\s+(\d+), sold (\d+)", line):
            run["sold"][m.group(1)] = int(m.group(3))
        elif m := re.match(r"frame cost: median ([\d.]+) us, p99 ([\d.]+) us", line):
            run["median"], run["p99"] = float(m.group(1)), float(m.group(2))
        elif m := re.match(r"stuck workers: (\d+)", line):
            run["stuck"] = int(m.group(1))
    return run


def batch(factory, root, name, seeds, seconds, jobs, **mode):
    def one(seed):
        return play(factory, os.path.join(root, f"{name}-{seed}"), seconds, seed, **mode)
    start = time.monotonic()
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = list(pool.map(one, seeds))
    return runs, time.monotonic() - start


def spread(values):
    if not values:
        return "-"
    return f"{min(values):8.1f} .. {max(values):8.1f}" if len(values) > 1 else f"{values[0]:8.1f}"


def outcomes(label_runs):
    rooms = []
    for _, runs in label_runs:
        for r in runs:
            for room in list(r["unlocks"]) + list(r["sold"]):
                if room not in rooms:
                    rooms.append(room)
    print(f"\n{'outcome':32} " + " ".join(f"{label:>26}" for label, _ in label_runs))
    for room in rooms:
        cells = [spread([r["unlocks"][room] for r in runs if room in r["unlocks"]]) for _, runs in label_runs]
        if any(c != "-" for c in cells):
            print(f"{'unlock ' + room + ' (s)':32} " + " ".join(f"{c:>26}" for c in cells))
    for room in rooms:
        cells = [spread([float(r["sold"].get(room, 0)) for r in runs]) for _, runs in label_runs]
        print(f"{'sold in ' + room:32} " + " ".join(f"{c:>26}" for c in cells))
    cells = [spread([float(r.get("stuck", 0)) for r in runs]) for _, runs in label_runs]
    print(f"{'stuck workers':32} " + " ".join(f"{c:>26}" for c in cells))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("factory")
    ap.add_argument("--seconds", type=float, default=1800, help="game seconds a run plays")
    ap.add_argument("--seeds", type=int, default=3, help="seeds for the outcome comparison")
    ap.add_argument("--jobs", type=int, default=os.cpu_count(), help="runs at once for the all-cores figure")
    ap.add_argument("--nav-cache", help="the navigation tile folder the simulator's-mode runs share (default: none)")
    args = ap.parse_args()
    factory = os.path.abspath(args.factory)
    seeds = list(range(1, args.seeds + 1))
    with tempfile.TemporaryDirectory(prefix="simulation-speed-") as root:
        print(f"{args.seconds:.0f} game seconds a run, seeds {seeds[0]}-{seeds[-1]}, {args.jobs} jobs for all cores")
        # The simulator's mode is what `factory simulate` plays: its step, presentation skipped.
        step, (crowd, crowd_text) = simulator_step(factory), simulator_crowd(factory)
        modes = [("default step 1/60", {}),
                 (f"simulator: step {step:g}, {crowd_text}, skip presentation",
                  {"step": step, "fast": True, "extra": crowd + (["--nav-cache", os.path.abspath(args.nav_cache)] if args.nav_cache else [])})]
        compared = []
        for label, mode in modes:
            one = play(factory, os.path.join(root, f"one-{len(compared)}"), args.seconds, seeds[0], **mode)
            print(f"\n{label}: one run on one core: {one.get('speed', 0):,}x real time in the level, "
                  f"{one['game'] / one['wall']:,.0f}x for the whole process ({one['wall']:.2f} s wall), "
                  f"frame cost median {one.get('median', 0):.1f} us")
            runs, _ = batch(factory, root, f"seeds-{len(compared)}", seeds, args.seconds, min(args.jobs, len(seeds)), **mode)
            compared.append((label, runs))
        outcomes(compared)

        label, mode = modes[1]
        many = list(range(1, args.jobs + 1))
        runs, wall = batch(factory, root, "cores", many, args.seconds, args.jobs, **mode)
        total = sum(r["game"] for r in runs)
        print(f"\nall cores, {label}: {len(runs)} runs in {wall:.2f} s wall: {total / wall:,.0f}x real time together")

        busy = os.path.join(root, "busy")
        play(factory, busy, 1800, 7, step=0.05)
        frame = play(factory, busy, 60, 7)
        print(f"\nbusy level (every room open and selling), default step: frame cost median {frame['median']:.1f} us, "
              f"p99 {frame['p99']:.1f} us (goal 150 us)")


if __name__ == "__main__":
    main()
