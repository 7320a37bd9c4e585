#!/usr/bin/env python3
"""Boot and check-data times for 1x, 4x and 16x the level content, and process start to the
level's first frame headless and in a window (the offscreen video driver).

    bench/loading/loading_bench.py [build/apps/factory/factory] [--factors 1,4,16] [--runs 3]

Each figure is the median of the runs. Boot is what the program prints ("boot: N ms from
process start to the level's first frame"); check-data is its wall time. Scaled content comes
from scale_content.py in a temporary folder; each run starts as a new player in a data folder of its own.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
BOOT = re.compile(r"^boot: ([0-9.]+) ms", re.M)
OBJECTS = re.compile(r"^objects: (\d+)", re.M)


def play(factory, assets, tmp, window):
    data = tempfile.mkdtemp(prefix="data", dir=tmp)  # a new player each run
    env = dict(os.environ, FACTORY_ASSETS_DIR=str(assets))
    args = [str(factory), "play", "--speed", "max", "--frames", "30", "--editor-play", "--data-dir", data]
    if window:
        env["SDL_VIDEODRIVER"] = "offscreen"
    else:
        args.append("--headless")
    out = subprocess.run(args, env=env, capture_output=True, text=True, check=True).stdout
    boot, objects = BOOT.search(out), OBJECTS.search(out)
    if not boot:
        sys.exit("no boot line in the output of: " + " ".join(args))
    return float(boot.group(1)), int(objects.group(1)) if objects else 0


def check_data(factory, assets):
    start = time.perf_counter()
    subprocess.run([str(factory), "check-data", "--assets", str(assets)], capture_output=True, check=False)
    return time.perf_counter() - start


def median(runs, fn):
    values = [fn() for _ in range(runs)]
    return statistics.median(v[0] if isinstance(v, tuple) else v for v in values), values[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("factory", nargs="?", default="build/apps/factory/factory")
    parser.add_argument("--factors", default="1,4,16")
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    factory = Path(options.factory).resolve()
    with tempfile.TemporaryDirectory(prefix="loading_bench_") as tmp:
        tmp = Path(tmp)
        print("content  objects  boot headless (ms)  check-data (s)")
        for factor in [int(f) for f in options.factors.split(",")]:
            assets = tmp / ("assets%d" % factor)
            subprocess.run([sys.executable, str(HERE / "scale_content.py"), str(factor), str(assets)], check=True)
            boot, last = median(options.runs, lambda: play(factory, assets, tmp, False))
            check, _ = median(options.runs, lambda: check_data(factory, assets))
            print("%6dx  %7d  %18.1f  %14.2f" % (factor, last[1], boot, check))
        assets = tmp / "assets1"
        headless, _ = median(options.runs, lambda: play(factory, assets, tmp, False))
        windowed, _ = median(options.runs, lambda: play(factory, assets, tmp, True))
        print("process start to the level's first frame: headless %.1f ms, window %.1f ms" % (headless, windowed))


if __name__ == "__main__":
    main()
