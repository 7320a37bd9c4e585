"""Where the generators write: the repository's root, and data files written the way the game
reads them and the history keeps them steady (JSON with one-space indents and a final newline)."""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write_data(path, data, indent=1, announce=True):
    """Writes `data` to `path` (its folder made when missing) and names the file unless told not to."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent)
        f.write("\n")
    if announce:
        print("wrote", os.path.relpath(path, ROOT))
