#!/usr/bin/env python3
"""Kills the real program with SIGKILL at random moments and checks that no saved progress is lost.

Each trial starts `factory play` (headless, as fast as it goes, no outside services, the bot
playing) on one data
folder and kills it after a random delay. Every few trials the main save file is damaged first,
so the program starts by recovering from the backup, and is killed soon after that recovery.

The progress measure is the saved play time, which only grows. What the next start will load
is the main file when it reads, else the backup. After every kill:
  - what the next start will load holds at least the progress the killed run started from
    (nothing is lost past the last completed save);
  - a main file that was whole before the run is whole after the kill (a damaged one stays
    damaged until a run gets as far as reading it);
  - `factory save check` finds no problem in what is on disk.
Prints the figures; exit code 1 when any trial failed.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

SAVE = "SaveFile.es3"


def read_json(path):
    try:
        with open(path, "rb") as f:
            value = json.loads(f.read().decode("utf-8"))
        return value if isinstance(value, dict) else None
    except (OSError, ValueError):
        return None


def play_time(save):
    try:
        return float(save["Float_Table"]["1"]["value"])
    except (KeyError, TypeError, ValueError):
        return 0.0


def loadable_progress(folder):
    """The play time the next start will load, and where from."""
    main = read_json(os.path.join(folder, SAVE))
    if main is not None:
        return play_time(main), "main"
    backup = read_json(os.path.join(folder, SAVE + ".bak"))
    if backup is not None:
        return play_time(backup), "backup"
    return 0.0, "none"


def damage_main(folder, rng):
    path = os.path.join(folder, SAVE)
    with open(path, "rb") as f:
        text = f.read()
    cut = rng.randrange(1, max(2, len(text) - 1))
    with open(path, "wb") as f:
        f.write(text[:cut])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("factory", help="the program")
    parser.add_argument("--data-dir", required=True, help="a scratch folder (emptied first)")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--recovery-every", type=int, default=4, help="damage the main file every Nth trial")
    parser.add_argument("--longest-ms", type=int, default=1500, help="the latest moment of a kill")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--no-save-check", action="store_true", help="for a program without `factory save`")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    folder = args.data_dir
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)

    # A first save to start from.
    subprocess.run([args.factory, "play", "--headless", "--editor-play", "--speed", "max", "--frames", "240",
                    "--data-dir", folder],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

    failures = []
    recoveries = 0
    kills_after_recovery_write = 0
    delays = []
    start = time.monotonic()
    highest = 0.0
    for trial in range(1, args.kills + 1):
        recovering = args.recovery_every > 0 and trial % args.recovery_every == 0
        if recovering and os.path.exists(os.path.join(folder, SAVE)):
            damage_main(folder, rng)
            recoveries += 1
        # A recovering run killed before it wrote the recovered state leaves the main file set
        # aside: the next run recovers from the backup too.
        recovering = recovering or read_json(os.path.join(folder, SAVE)) is None
        before, source = loadable_progress(folder)
        whole_before = read_json(os.path.join(folder, SAVE)) is not None
        launched = time.monotonic()
        child = subprocess.Popen(
            [args.factory, "play", "--headless", "--editor-play", "--speed", "max", "--autoplay", "--seconds", "100000000",
             "--seed", str(trial), "--data-dir", folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if recovering:
            # Right after the recovery: as soon as the main file is whole again, or at once
            # once in a while (before the program has even read it).
            deadline = launched + 20
            if rng.random() < 0.8:
                while read_json(os.path.join(folder, SAVE)) is None and time.monotonic() < deadline:
                    time.sleep(0.002)
            time.sleep(rng.uniform(0.0, 0.05))
        else:
            time.sleep(rng.uniform(0.0, args.longest_ms / 1000.0))
        delay = time.monotonic() - launched
        delays.append(delay)
        child.send_signal(signal.SIGKILL)
        child.wait()

        after, after_source = loadable_progress(folder)
        main_whole = read_json(os.path.join(folder, SAVE)) is not None
        if recovering and main_whole:
            kills_after_recovery_write += 1
        problems = []
        if after < before:
            problems.append(f"progress went back from {before:.2f} s ({source}) to {after:.2f} s ({after_source})")
        if whole_before and not main_whole:
            problems.append("the kill left the main file broken")
        check = None
        if not args.no_save_check:
            check = subprocess.run([args.factory, "save", "--data-dir", folder, "check"], capture_output=True,
                                   text=True)
        if check and main_whole and check.returncode != 0:
            problems.append("save check: " + check.stdout.strip().replace("\n", " | "))
        if problems:
            failures.append(f"trial {trial} (killed after {delay * 1000:.0f} ms{', recovering' if recovering else ''}): "
                            + "; ".join(problems))
        highest = max(highest, after)

    if highest <= 0:
        failures.append("no run saved any play time: the program never reached its level, so nothing was tried")
    elapsed = time.monotonic() - start
    print(f"kill trial: seed {seed}, {args.kills} kills in {elapsed:.1f} s, kill moments "
          f"{min(delays) * 1000:.0f}-{max(delays) * 1000:.0f} ms after start")
    print(f"  {recoveries} runs started from a damaged main file; {kills_after_recovery_write} of them were "
          f"killed after the recovered state was written")
    print(f"  saved play time at the end: {highest:.1f} s; trials that lost progress or left a bad file: {len(failures)}")
    for failure in failures:
        print("  FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
