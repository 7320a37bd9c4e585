#!/usr/bin/env python3
"""How the simulator's runs scale over cores: the same run (one seed, the simulator's mode) started
N times at once, for each N asked for.

    bench/simulation/simulation_scaling.py build/apps/factory/factory [--seconds 1800] [--seed 1]
        [--jobs 1,2,4,8,15] [--repeat 3] [--save-every-frame]

Every run does the same work, so a run that takes longer when N run at once was slowed by the
others (shared caches and memory, the clock of busy cores, the kernel), not by its seed. A run's
CPU time (all its threads, the kernel's share apart) grows with such contention but not with other
programs taking turns on the cores, so on a shared machine it is the figure to read. Prints
per N (best of --repeat batches): the batch's wall time, a run's mean wall and CPU time and its boot,
a run's speed in the level, the batch's game time over its wall time, and that against N times
the single run (the scaling). The runs play as `factory simulate` plays its seeds (its step and
crowd settings, the presentation skipped, the save once a game minute); --save-every-frame leaves the save at every
frame, as before the simulator had a cadence of its own.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from simulation_speed import simulator_crowd, simulator_step  # noqa: E402


def start(factory, data, seconds, seed, step, crowd, every_frame):
    cmd = [factory, "play", "--headless", "--editor-play", "--no-backend", "--autoplay", "--skip-presentation",
           "--speed", "max", "--seconds", str(seconds), "--seed", str(seed), "--step", str(step),
           *crowd, "--data-dir", data, "--log-level", "error"]
    if not every_frame:
        cmd += ["--save-every", "60"]
    return subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True), time.monotonic()


def batch(factory, root, n, seconds, seed, step, crowd, every_frame):
    began = time.monotonic()
    procs = [start(factory, os.path.join(root, f"n{n}-{i}"), seconds, seed, step, crowd, every_frame)
             for i in range(n)]
    runs = []
    for proc, t0 in procs:
        out, err = proc.stdout.read(), proc.stderr.read()
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        wall = time.monotonic() - t0
        if proc.returncode != 0:
            sys.exit(f"simulation_scaling: a run failed:\n{err}")
        speed = re.search(r"^speed: (\d+)x", out, re.M)
        boot = re.search(r"^boot: ([\d.]+) ms", out, re.M)
        runs.append({"wall": wall, "speed": int(speed.group(1)) if speed else 0,
                     "boot": float(boot.group(1)) if boot else 0,
                     "user": usage.ru_utime, "sys": usage.ru_stime})
    return time.monotonic() - began, runs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("factory")
    ap.add_argument("--seconds", type=float, default=1800)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", default=f"1,2,4,8,{os.cpu_count()}", help="comma list of runs at once")
    ap.add_argument("--repeat", type=int, default=3, help="batches per N; the best is shown")
    ap.add_argument("--save-every-frame", action="store_true", help="the save at every frame, not once a minute")
    args = ap.parse_args()
    factory = os.path.abspath(args.factory)
    step, (crowd, crowd_text) = simulator_step(factory), simulator_crowd(factory)
    counts = [int(n) for n in args.jobs.split(",")]
    print(f"seed {args.seed}, {args.seconds:.0f} game seconds a run, step {step:g}, {crowd_text}, presentation skipped, "
          f"save {'every frame' if args.save_every_frame else 'once a game minute'}; {os.cpu_count()} cores; "
          f"load before: {os.getloadavg()[0]:.1f}")
    print(f"{'runs':>5} {'batch wall s':>13} {'run wall s':>11} {'run cpu s':>10} {'of it sys':>10} {'boot ms':>8} "
          f"{'run x (level)':>14} {'together x':>11} {'scaling':>8}")
    single = None
    with tempfile.TemporaryDirectory(prefix="simulation-scaling-") as root:
        for n in counts:
            best = None
            for _ in range(args.repeat):
                wall, runs = batch(factory, root, n, args.seconds, args.seed, step, crowd, args.save_every_frame)
                if best is None or wall < best[0]:
                    best = (wall, runs)
            wall, runs = best
            together = n * args.seconds / wall
            if single is None and n == 1:
                single = together
            scaling = f"{together / single / n:7.0%}" if single else "-"
            mean = lambda key: sum(r[key] for r in runs) / len(runs)
            print(f"{n:>5} {wall:>13.2f} {mean('wall'):>11.2f} {mean('user') + mean('sys'):>10.2f} {mean('sys'):>10.2f} "
                  f"{mean('boot'):>8.0f} {mean('speed'):>14,.0f} {together:>11,.0f} {scaling:>8}", flush=True)


if __name__ == "__main__":
    main()
