#!/usr/bin/env python3
"""Writes the first level scene, assets/scenes/level1.scene.json, from the room list below.

Each room is a strip of floor 14 units apart along +X, seen from the camera rig's offset
CAMERA_OFFSET. Raw product comes from a supply (a fruit field or a straw bed with a worker of
its own that is always on), machine lines convert it, and the last line fills the sale
points that the sell button (or the customers) empty. Every line has its own task board, so
a worker only sees the stations of its line: operators never fetch from the sale points.

Run from anywhere: python3 tools/make_level.py
"""

import os

import level_offers
import machine_variants
import manager_ui
import room_ui
import settings_ui
import shop_ui
import tutorial_ui

from data_file import ROOT, write_data
OUT = os.path.join(ROOT, "assets", "scenes", "level1.scene.json")

ROOM_SPACING = 14
FLOOR = (13, 10)  # width (x) and depth (z) of a room's floor
PLATFORMS = 5  # 1 + one per unlock level of the room records (10, 20, 30, 40)
WORKERS = 4  # the `Worker` and `Worker2` upgrades go up to 4
# From the focused room to the camera: far enough that a whole room fits an upright phone.
CAMERA_OFFSET = (0, 21, -21)

# A machine's points in front of it (-Z, toward the camera). The points of one machine serve
# one worker at a time, so they may lie close; points of neighbouring machines must lie at
# least two agent radii plus the arrival distance apart (0.8, `check-data` checks it), or two
# workers bound for them push each other off for good.
MACHINE_SPACING = 1.8
MACHINE_STAND = (-0.3, 0, -1.0)
MACHINE_OUT = (0.35, 0.5, -0.95)
MACHINE_WAIT = (0, 0, -1.55)
LINE_X = 2.1  # the machine rows sit right of the supply

PRODUCT = "templates/products/PRF_Product_{}.template.json"
HARVESTER = "templates/workers/Harvester.template.json"
OPERATOR = "templates/workers/MachineOperator.template.json"
CUTTER = "templates/workers/StrawCutter.template.json"
FIELD = "templates/production/FruitField.template.json"
STRAW_BED = "templates/production/StrawBed.template.json"
MACHINE_ANIM = "templates/level/machine.controller.json"
SELL_BUTTON = "templates/level/SellButton.template.json"
CUSTOMER = "templates/level/Customer.template.json"

# kind: "field" (harvesters sell fruit), "line" (one machine line), "double" (two lines),
# "barn" (straw, a cow and customers). Machines: (name, input, output, colour[, variant]); the
# variants are in machine_variants.py. A plan may add "customers" and its record "folder".
ROOMS = [
    {"name": "Room1", "record": "Room1_FruitField", "kind": "field", "floor": "#9CCB6B", "sell": "Fruit"},
    {"name": "Room2", "record": "Room2_JuicePress", "kind": "line", "floor": "#F6D7A7",
     "lines": [("Juicer", "Fruit", "FruitJar", "#F28C28")], "rewardedWorker": "RewardedJuicer"},
    {"name": "Room3", "record": "Room3_CandyKitchen", "kind": "double", "floor": "#F9C6D3",
     "lines": [("JellyMixer", "Fruit", "JellyBall", "#E84A8A", ("mixer",)),
               ("CandyDipper", "JellyBall", "CandyBox", "#6C5CE7", ("dipper",))]},
    {"name": "Room4", "record": "Room4_ChocolateWorks", "kind": "double", "floor": "#D7B899",
     "lines": [("Dipper", "Fruit", "DipedChocolate", "#6D4C41", ("chocolate_dipper", 0)),
               ("Packer", "DipedChocolate", "PackagedChocolate", "#B8860B", ("chocolate_packager",))]},
    {"name": "Room5", "record": "Room5_StrawBarn", "kind": "barn", "floor": "#E8D9A0",
     "lines": [("Cow", "StrawBale", "MilkBottle", "#FFFFFF", ("cow",))]},
]


def mesh(name, kind, pos, scale, color):
    return {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"$type": "MeshRenderer", "mesh": kind, "color": color}]}


def box(name, pos, scale, color):
    return mesh(name, "Box", pos, scale, color)


def walkable_floor(name, color):
    """A floor slab that the room's navigation surface walks on (its whole box, in its own space)."""
    obj = box(name, (0, -0.1, 0), (FLOOR[0], 0.2, FLOOR[1]), color)
    obj["components"].append({"$type": "NavWalkable", "size": [1, 1, 1]})
    return obj


_room = {"name": ""}  # the room being written: local ids are unique per file, so they carry it


def uid(*parts):
    return _room["name"] + "".join(parts)


def board(name, children=None):
    obj = {"name": name,
           "components": [{"$type": "AI_TaskManager", "$id": uid(name, "Tasks")}]}
    if children is not None:
        obj["children"] = children
    return obj


def worker(template, name, pos, active=True):
    obj = {"template": template, "name": name, "position": list(pos),
           "components": [{"$type": "NavAgent", "speed": 3, "acceleration": 20, "angularSpeed": 720,
                           "radius": 0.35}]}
    if not active:
        obj["active"] = False
    return obj


def sale_point(prefix, name, pos, product, put_board, get_board, color="#FFFFFF"):
    """A one-product place: workers of `put_board` fill it, workers of `get_board` empty it."""
    anchor = uid(name, "Anchor")
    return {"name": name, "position": list(pos), "components": [
        {"$type": "AI_PutConveyorTask", "managerAr": ["#" + uid(put_board, "Tasks")]},
        {"$type": "AI_GetConveyorTask", "managerAr": ["#" + uid(get_board, "Tasks")]},
        {"$type": "ProductStack", "stackPosParent": "#" + anchor},
        {"$type": "SellSocket", "_productId": product}],
        "children": [
            mesh("Pedestal", "Cylinder", (0, 0.25, 0), (0.9, 0.25, 0.9), color),
            {"id": anchor, "name": "ProductAnchor", "position": [0, 0.75, 0]}]}


# The room sound each machine plays while it works.
MACHINE_SFX = {"Juicer": "Liquid", "CandyMixer": "Blender", "Wrapper": "Package", "Dipper": "Dipper",
               "Packer": "Package", "Cow": "Cow", "JellyMixer": "Blender", "CandyDipper": "Dipper",
               "Melter": "Liquid", "Mould": "Liquid", "Coater": "Dipper", "Boxer": "Package"}
COW_ANIM = "templates/level/cow.controller.json"


def shade(color, factor):
    """The colour darkened (factor < 1) or lightened toward white (factor > 1)."""
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (factor - 1)) for c in (r, g, b))
    return "#%02X%02X%02X" % (r, g, b)


def timer_badge(name):
    """The fill badge over a machine: a world-space canvas the machine's Timer fills."""
    fill = uid(name, "Fill")
    return {"name": "TimerBadge", "position": [0, 2.5, 0], "components": [
        {"$type": "Canvas", "renderMode": "WorldSpace"},
        {"$type": "RectTransform", "sizeDelta": [1.5, 0.34]},
        {"$type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        {"$type": "Timer", "_fillImage": "#" + fill}],
        "children": [
            {"name": "Back", "components": [
                {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"$type": "Image", "sprite": "sprites/button_rounded.png", "color": [1, 1, 1, 0.9],
                 "raycastTarget": False}]},
            {"name": "Fill", "components": [
                {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-0.1, -0.1]},
                {"$type": "Image", "$id": fill, "sprite": "sprites/button_rounded.png", "color": "#7CD46A",
                 "fillMethod": "Horizontal", "fillOrigin": "Left", "raycastTarget": False}]}]}


def machine_parts(color):
    """A machine of a few shaped parts; the work clip squashes Body, spins Drum, bounces Hopper
    and Piston and pulses Lamp (tools/make_floor_look.py)."""
    return [
        box("Base", (0, 0.08, 0), (1.5, 0.16, 1.1), "#4A4A4A"),
        box("Body", (0, 0.62, 0), (1.3, 0.9, 0.9), color),
        box("Panel", (-0.3, 0.68, -0.47), (0.55, 0.35, 0.04), shade(color, 1.6)),
        mesh("Dial", "Cylinder", (-0.3, 0.7, -0.5), (0.18, 0.02, 0.18), "#FFFFFF"),
        {"name": "Drum", "position": [0.25, 1.12, 0.05], "children": [
            mesh("DrumMesh", "Cylinder", (0, 0, 0), (0.62, 0.1, 0.62), shade(color, 0.7)),
            box("Paddle", (0, 0.12, 0), (0.55, 0.06, 0.1), "#F5F5F5")]},
        mesh("Hopper", "Cylinder", (-0.3, 1.5, 0.1), (0.5, 0.16, 0.5), "#9E9E9E"),
        box("Piston", (0.45, 1.0, 0.3), (0.12, 0.5, 0.12), "#BDBDBD"),
        mesh("Lamp", "Sphere", (-0.55, 1.12, -0.3), (0.16, 0.16, 0.16), "#FFE066"),
        box("Chute", (0.35, 0.42, -0.62), (0.4, 0.08, 0.4), shade(color, 0.8))]


def cow_parts():
    """A cow standing side-on; the cow clip nods Head, swishes Tail and squeezes Udder."""
    return [
        box("Body", (0, 0.8, 0), (1.4, 0.8, 0.7), "#FAFAFA"),
        box("Spot1", (0.25, 0.95, -0.36), (0.4, 0.3, 0.02), "#212121"),
        box("Spot2", (-0.35, 0.7, -0.36), (0.3, 0.25, 0.02), "#212121"),
        {"name": "Head", "position": [0.8, 1.15, 0], "children": [
            box("Skull", (0.15, 0, 0), (0.45, 0.4, 0.4), "#FAFAFA"),
            box("Muzzle", (0.4, -0.1, 0), (0.12, 0.25, 0.32), "#F8BBD0"),
            box("HornL", (0.1, 0.25, 0.15), (0.06, 0.15, 0.06), "#FFF3C4"),
            box("HornR", (0.1, 0.25, -0.15), (0.06, 0.15, 0.06), "#FFF3C4")]},
        {"name": "Tail", "position": [-0.72, 1.0, 0], "children": [
            box("TailMesh", (0, -0.25, 0), (0.05, 0.5, 0.05), "#FAFAFA")]},
        mesh("Udder", "Sphere", (0, 0.35, 0), (0.35, 0.25, 0.35), "#F8BBD0"),
        box("LegFL", (0.5, 0.2, 0.22), (0.15, 0.4, 0.15), "#FAFAFA"),
        box("LegFR", (0.5, 0.2, -0.22), (0.15, 0.4, 0.15), "#FAFAFA"),
        box("LegBL", (-0.5, 0.2, 0.22), (0.15, 0.4, 0.15), "#FAFAFA"),
        box("LegBR", (-0.5, 0.2, -0.22), (0.15, 0.4, 0.15), "#FAFAFA"),
        box("Hay", (0, 0.05, -0.75), (0.6, 0.1, 0.3), "#E3C35A")]


def machine(prefix, name, pos, recipe, task_board):
    label, product_in, product_out, color = recipe[:4]
    ids = {k: uid(name, k) for k in ("In", "Out", "Stand", "Wait")}
    cow = label == "Cow"
    return {"name": name, "position": list(pos), "components": [
        {"$type": "Animator", "controller": COW_ANIM if cow else MACHINE_ANIM},
        {"$type": "ProductConverterBase", "productInPos": "#" + ids["In"],
         "newProductObj": PRODUCT.format(product_out), "productOutPos": "#" + ids["Out"], "convertAnim": "Work"},
        {"$type": "ProductConverterSFX", "roomDataAr": [
            {"startEventKey": "WorkStart", "stopEventKey": "WorkStop", "volume": 0.4,
             "roomSFX_id": MACHINE_SFX.get(label, "Blender")}]},
        {"$type": "AI_ConvertProductTask", "managerAr": ["#" + uid(task_board, "Tasks")], "productId": product_in,
         "waitPos": "#" + ids["Wait"], "_taskPos": "#" + ids["Stand"]}],
        "children": [
            # The footprint workers walk around; the animated parts stay out of the navigation.
            {"name": "Footprint", "position": [0, 0.6, 0], "scale": [1.4, 1.2, 1.0],
             "components": [{"$type": "NavObstacle", "shape": "Box", "size": [1, 1, 1]}]},
            box("Shadow", (0, 0.012, 0), (1.8, 0.01, 1.4), [0, 0, 0, 0.18])]
        + (cow_parts() if cow else machine_parts(color)) + [
            timer_badge(name),
            {"id": ids["In"], "name": "ProductIn", "position": [0, 1.5, 0]},
            {"id": ids["Out"], "name": "ProductOut", "position": list(MACHINE_OUT)},
            {"id": ids["Stand"], "name": "Stand", "position": list(MACHINE_STAND)},
            {"id": ids["Wait"], "name": "Wait", "position": list(MACHINE_WAIT)}]}


def row_x(count, spacing):
    return [(i - (count - 1) / 2) * spacing for i in range(count)]


def sale_row(prefix, room_id, product, put_board, canvas, z=-3.6):
    """The room's sale points under their SellSocketButtonManager (highest sibling first)."""
    points = [sale_point(prefix, "SellSocket%d" % (i + 1), (x, 0, 0), product, put_board, "SalesBoard",
                         "#FFF3C4") for i, x in enumerate(reversed(row_x(3, 1.4)))]
    return {"name": "SaleRow", "position": [0, 0, z], "components": [
        {"$type": "SellSocketButtonManager", "room": "#" + room_id, "followOffset": 0.9,
         "canvasHolder": canvas, "prefButton": SELL_BUTTON}],
        "children": [box("Counter", (0, 0.05, 0), (4.6, 0.1, 1.3), "#8D6E63")] + points}


def field_platforms(prefix, spots):
    """One fruit field per platform; returns the objects and the platform lists."""
    objs, platforms = [], []
    for i, (x, z) in enumerate(spots):
        name = "Field%d" % (i + 1)
        objs.append({"name": name, "position": [x, 0, z], "children": [
            box("Soil", (0, 0.02, 0), (3.4, 0.04, 3.4), "#7A5230"),
            {"template": FIELD, "name": "Plants"}]})
        platforms.append({"platforms": [prefix + "/" + name]})
    return objs, platforms


def supply(prefix, input_product, line_board):
    """The raw product of a machine room: a field or straw bed, its own worker, and crates."""
    if input_product == "StrawBale":
        source = [{"template": STRAW_BED, "name": "StrawBed1", "position": [-4.8, 0, 3.4]},
                  {"template": STRAW_BED, "name": "StrawBed2", "position": [-2.8, 0, 3.8]},
                  worker(CUTTER, "Farmhand", (-3.3, 0, 1.6))]
    else:
        source = [{"name": "Field", "position": [-4.6, 0, 3.0], "children": [
            box("Soil", (0, 0.02, 0), (3.6, 0.04, 3.6), "#7A5230"),
            {"template": FIELD, "name": "Plants"}]},
                  worker(HARVESTER, "Picker", (-4.2, 0, 0.2))]
    crates = [sale_point(prefix, "Crate%d" % (i + 1), (-5.6, 0, z), input_product, "Supply", line_board, "#A1887F")
              for i, z in enumerate((0.6, -0.6, -1.8))]
    return board("Supply", children=source + crates)


def machine_line(prefix, line_name, recipe, xs, z, workers_at, active_count):
    machines = [machine_variants.apply(machine(prefix, "%s%d" % (recipe[0], i + 1), (x, 0, z), recipe, line_name),
                                       recipe, i, uid)
                for i, x in enumerate(xs)]
    operator = machine_variants.worker_template(machine_variants.variant_of(recipe))
    workers = [worker(operator, "Operator%d" % (i + 1), pos, i < active_count)
               for i, pos in enumerate(workers_at)]
    return board(line_name, children=machines + workers), machines, workers


def room_frame(floor):
    """Walls, trim and a backdrop in the room's own colours, so each room reads as one place."""
    w, d = FLOOR
    wall = shade(floor, 0.8)
    return [
        box("BackWall", (0, 1.2, d / 2 + 0.15), (w + 0.6, 2.4, 0.3), wall),
        box("BackTrim", (0, 0.12, d / 2 - 0.02), (w, 0.24, 0.06), shade(floor, 0.55)),
        box("WindowL", (-3.5, 1.5, d / 2 - 0.01), (1.8, 0.9, 0.04), "#BFE7FF"),
        box("WindowR", (3.5, 1.5, d / 2 - 0.01), (1.8, 0.9, 0.04), "#BFE7FF"),
        box("Sign", (0, 1.8, d / 2 - 0.01), (2.6, 0.5, 0.04), shade(floor, 1.5)),
        box("WallL", (-w / 2 - 0.15, 0.6, 0.5), (0.3, 1.2, d + 1), wall),
        box("WallR", (w / 2 + 0.15, 0.6, 0.5), (0.3, 1.2, d + 1), wall),
        box("FrontEdge", (0, -0.05, -d / 2 - 0.1), (w + 0.6, 0.3, 0.2), shade(floor, 0.65)),
        box("Backdrop", (0, 2.5, d / 2 + 1.2), (ROOM_SPACING, 5, 0.2), shade(floor, 0.6))]


def room(plan, index, canvas):
    name = plan["name"]
    _room["name"] = name
    prefix = "Rooms/" + name + "/Contents"
    room_id = name.lower()
    kind = plan["kind"]
    contents = [walkable_floor("Floor", plan["floor"])] + room_frame(plan["floor"])
    workers, second_workers = [], []
    platforms = []

    if kind == "field":
        # The first field sits in front of the sale row, so the first sale comes within seconds.
        fields, platforms = field_platforms(prefix + "/Farm", [(0, -0.5), (-4.2, -0.5), (4.2, -0.5), (-2.1, 3.0),
                                                               (2.1, 3.0)])
        harvesters = [worker(HARVESTER, "Harvester%d" % (i + 1), (x, 0, -2.7), i == 0)
                      for i, x in enumerate((0.2, -1.0, 1.4, -2.2))]
        contents.append(board("Farm", children=fields + harvesters))
        contents.append(sale_row(prefix, room_id, plan["sell"], "Farm", canvas))
        workers = [prefix + "/Farm/" + w["name"] for w in harvesters]
    else:
        lines = plan["lines"]
        contents.append(supply(prefix, lines[0][1], "Line1"))
        xs = [x + LINE_X for x in row_x(PLATFORMS, MACHINE_SPACING)]
        if kind == "double":
            depths = (3.6, -0.4)
        else:
            depths = (1.6,)
        for li, line in enumerate(lines):
            line_name = "Line%d" % (li + 1)
            z = depths[li]
            stand = [(xs[i] - 0.4, 0, z - 1.6) for i in range(WORKERS)]
            obj, machines, line_workers = machine_line(prefix, line_name, line, xs, z, stand, 1)
            contents.append(obj)
            names = [prefix + "/" + line_name + "/" + w["name"] for w in line_workers]
            if li == 0:
                workers = names
            else:
                second_workers = names
            for i, m in enumerate(machines):
                if len(platforms) <= i:
                    platforms.append({"platforms": []})
                platforms[i]["platforms"].append(prefix + "/" + line_name + "/" + m["name"])
        # The second line of a double room takes from crates that the first one fills.
        if kind == "double":
            mid = [sale_point(prefix, "Tray%d" % (i + 1), (x, 0, 1.0), lines[0][2], "Line1", "Line2", "#B0BEC5")
                   for i, x in enumerate((-2.2, -1.0))]
            contents.append({"name": "Trays", "children": mid})
        contents.append(sale_row(prefix, room_id, lines[-1][2], "Line%d" % len(lines), canvas,
                                 -3.2 if kind == "barn" else -3.6))
        if kind == "barn" or plan.get("customers"):
            contents.append(customers(prefix))
        if plan.get("rewardedWorker"):
            spare = worker(OPERATOR, "RewardedOperator", (4.6, 0, 0.0))
            next(c for c in contents if c["name"] == "Line1")["children"].append(spare)
            contents.append(level_offers.rewarded_worker(prefix, "Line1", spare, (5.4, 0, -0.6),
                                                         plan["rewardedWorker"]))
    contents.append(board("SalesBoard"))
    contents += shop_ui.room_chest(name)

    room_type = "RoomDouble" if kind == "double" else "Room"
    component = {"$type": room_type, "$id": room_id,
                 "_roomSO": "Tandemo/Rooms/%s/%s.json" % (plan.get("folder", "Level1"), plan["record"]),
                 "_room": prefix, "_roomLock": "Rooms/%s/Lock" % name,
                 "_managerAssignButtonPos": "Rooms/%s/ManagerButtonPos" % name, "_refreshNavMesh": True,
                 "_navMeshSurface": "#" + room_id + "Nav", "_productionPlatform": platforms, "_workers": workers}
    if kind == "double":
        component["_secondWorkers"] = second_workers
    lock = {"name": "Lock", "active": False, "children": [
        # Walkable too, so a locked room's surface has a mesh to build.
        walkable_floor("LockedFloor", "#9E9E9E"),
        box("Crate", (0, 1.2, 0.5), (6, 2.4, 4), "#BDBDBD"),
        box("Padlock", (0, 2.9, -1.6), (1.2, 1.2, 0.4), "#757575")]}
    # The surface comes first: the room switches its workers on when it is created, and a
    # worker's agent joins the surface of its room only if that surface is enabled by then.
    return {"name": name, "position": [index * ROOM_SPACING, 0, 0], "components": [
        {"$type": "NavSurface", "$id": room_id + "Nav"},
        component,
        {"$type": "RoomSFX_Manager", "_roomSFX_Obj_PRF": "templates/RoomSFX.template.json", "_maxSFXCount": 4}],
        "children": [{"name": "Contents", "children": contents}, lock,
                     {"name": "ManagerButtonPos", "position": [3.5, 2.5, -3.6]}]}


def customers(prefix):
    return {"name": "Customers", "components": [
        {"$type": "CustomerManager", "_customer_PRF": CUSTOMER, "_maxCustomerCount": 3, "_spawnDelay": 3,
         "_lineOffset": 1.2, "_customersParent": prefix + "/Customers",
         "_spawnPos": prefix + "/Customers/Door", "_linePos": prefix + "/Customers/LineHead",
         "_leavePos": prefix + "/Customers/Exit"}],
        "children": [
            {"name": "Door", "position": [6.2, 0, -4.6]},
            {"name": "LineHead", "position": [0, 0, -4.5]},
            {"name": "Exit", "position": [-6.2, 0, -4.6]}]}


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"$type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def label(name, kind, x, resource, sprite):
    ids = {k: name + k for k in ("Icon", "Text")}
    comp = {"$type": kind, "resourceType": resource, "resourceIcon": "#" + ids["Icon"],
            "resourceText": "#" + ids["Text"]}
    return {"name": name, "components": [
        rect((0.5, 1), (x, -24), (300, 84), (0.5, 1)),
        {"$type": "Image", "sprite": "sprites/button_rounded.png", "color": [0.13, 0.1, 0.2, 0.75]}, comp],
        "children": [
            {"name": "Icon", "components": [rect((0, 0.5), (48, 0), (68, 68)),
                                            {"$type": "Image", "$id": ids["Icon"], "sprite": sprite,
                                             "preserveAspect": True}]},
            {"name": "Amount", "components": [rect((0, 0.5), (182, 0), (200, 70)),
                                              {"$type": "Text", "$id": ids["Text"], "text": "0", "fontSize": 46,
                                               "align": "MiddleLeft", "color": "#FFFFFF"}]}]}


def hud():
    return {"name": "HUD", "components": [
        {"$type": "Canvas", "referenceResolution": room_ui.REFERENCE, "matchWidthOrHeight": room_ui.MATCH,
         "sortOrder": 10},
        {"$type": "CanvasParticleManager", "prefUiImage": "templates/level/UI_FlyingIcon.template.json"}],
        "children": [
            label("Cash", "CoinResourceLabel", -340, "Cash", "sprites/cash.png"),
            label("Diamond", "ResourceLabel", 0, "Diamond", "sprites/diamond.png"),
            label("Star", "ResourceLabel", 340, "Star", "sprites/star.png")] + level_offers.hud_offers()}


def scene():
    return {"objects": settings_ui.register_haptic_buttons([
        {"name": "CameraRig", "tag": "MainCamera", "position": list(CAMERA_OFFSET), "rotation": [45, 0, 0],
         "components": [{"$type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 200,
                         "background": "#F3C6D8"},
                        {"$type": "RoomsCamManager", "_offset": list(CAMERA_OFFSET), "_focusDur": 0.2}]},
        {"name": "Ground", "position": [ROOM_SPACING * 2, -0.25, 0], "scale": [ROOM_SPACING * 6, 0.2, 30],
         "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": "#F3C6D8"}]},
        # Before the rooms, so each room finds the manager button maker when it is created.
        {"template": manager_ui.UI_TEMPLATE, "name": "ManagerUI"},
        {"name": "Rooms", "components": [{"$type": "RoomsManager"}, {"$type": "SwipeDetector",
                                                                      "minSwipeDistance": 50}],
         "children": [room(plan, i, "HUD") for i, plan in enumerate(ROOMS)]},
        hud(),
    ] + room_ui.objects() + shop_ui.objects() + settings_ui.objects() + tutorial_ui.objects() + [
        {"name": "FloatingTextManager", "components": [{"$type": "FloatingTextManager"}]},
    ] + level_offers.level_objects())}


def main():
    manager_ui.main()
    machine_variants.write_shared_files()
    room_ui.write_templates()
    shop_ui.write_templates()
    write_data(OUT, scene())


if __name__ == "__main__":
    main()
