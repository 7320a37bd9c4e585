#!/usr/bin/env python3
"""Writes a copy of the assets folder whose levels hold FACTOR times the rooms.

    bench/loading/scale_content.py 16 /tmp/assets16

Every room of every level scene is repeated FACTOR times along the room strip; each copy gets
its own object names and ids (references inside the copy follow), so the copies load, check and
navigate like the rooms they were made from. The rest of the assets folder is copied as it is.
"""
import json
import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ("scenes/level1.scene.json", "scenes/level2.scene.json")


def object_ids(obj, out):
    """The ids objects and components of the tree declare (what "#id" references name)."""
    if "id" in obj:
        out.add(obj["id"])
    for comp in obj.get("components", []):
        if "$id" in comp:
            out.add(comp["$id"])
    for child in obj.get("children", []):
        object_ids(child, out)
    return out


def copy_room(room, copy, width, rooms_path):
    """The room as the copy'th repeat: renamed, ids and references suffixed, shifted by width."""
    name = room["name"]
    new_name = "%s_x%d" % (name, copy)
    text = json.dumps(room)
    text = text.replace('"%s/%s/' % (rooms_path, name), '"%s/%s/' % (rooms_path, new_name))
    text = text.replace('"%s/%s"' % (rooms_path, name), '"%s/%s"' % (rooms_path, new_name))
    for oid in object_ids(room, set()):
        for key in ("$id", "id"):
            text = text.replace('"%s": "%s"' % (key, oid), '"%s": "%s_x%d"' % (key, oid, copy))
        text = text.replace('"#%s"' % oid, '"#%s_x%d"' % (oid, copy))
    out = json.loads(text)
    out["name"] = new_name
    position = list(out.get("position", [0, 0, 0]))
    position[0] += width * copy
    out["position"] = position
    return out


def scale_scene(path, factor):
    scene = json.loads(path.read_text())
    for holder in scene["objects"]:
        rooms = [c for c in holder.get("children", []) if any(
            comp.get("$type") in ("Room", "RoomDouble") for comp in c.get("components", []))]
        if not rooms:
            continue
        xs = [r.get("position", [0, 0, 0])[0] for r in rooms]
        spacing = (max(xs) - min(xs)) / max(1, len(rooms) - 1) if len(rooms) > 1 else 14
        width = spacing * len(rooms)
        copies = [copy_room(r, k, width, holder["name"]) for k in range(1, factor) for r in rooms]
        holder["children"].extend(copies)
    path.write_text(json.dumps(scene))


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or int(sys.argv[1]) < 1:
        sys.exit("usage: scale_content.py FACTOR OUT_DIR")
    factor, out = int(sys.argv[1]), Path(sys.argv[2])
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(ROOT / "assets", out)
    for level in LEVELS:
        if (out / level).exists():
            scale_scene(out / level, factor)


if __name__ == "__main__":
    main()
