#!/usr/bin/env python3
"""Writes the first level scene, assets/scenes/level1.scene.json, from the room list below.

Each room is a strip of floor 14 units apart along +X, seen from the camera rig's offset
(0, 12, -12). Raw product comes from a supply (a fruit field or a straw bed with a worker of
its own that is always on), machine lines convert it, and the last line fills the sale
points that the sell button (or the customers) empty. Every line has its own task board, so
a worker only sees the stations of its line: operators never fetch from the sale points.

Run from anywhere: python3 tools/make_level.py
"""

import json
import os

import machine_variants
import manager_ui

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "scenes", "level1.scene.json")

ROOM_SPACING = 14
FLOOR = (13, 10)  # width (x) and depth (z) of a room's floor
PLATFORMS = 5  # 1 + one per unlock level of the room records (10, 20, 30, 40)
WORKERS = 4  # the `Worker` and `Worker2` upgrades go up to 4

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
     "lines": [("Juicer", "Fruit", "FruitJar", "#F28C28")]},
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


def machine(prefix, name, pos, recipe, task_board):
    label, product_in, product_out, color = recipe[:4]
    ids = {k: uid(name, k) for k in ("In", "Out", "Stand", "Wait")}
    return {"name": name, "position": list(pos), "components": [
        {"$type": "Animator", "controller": MACHINE_ANIM},
        {"$type": "ProductConverterBase", "productInPos": "#" + ids["In"],
         "newProductObj": PRODUCT.format(product_out), "productOutPos": "#" + ids["Out"], "convertAnim": "Work"},
        {"$type": "AI_ConvertProductTask", "managerAr": ["#" + uid(task_board, "Tasks")], "productId": product_in,
         "waitPos": "#" + ids["Wait"], "_taskPos": "#" + ids["Stand"]}],
        "children": [
            {"name": "Body", "position": [0, 0.6, 0], "scale": [1.4, 1.2, 1.0],
             "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": color},
                            {"$type": "NavObstacle", "shape": "Box", "size": [1, 1, 1]}]},
            mesh("Hopper", "Cylinder", (0, 1.35, 0), (0.7, 0.15, 0.7), "#5D5D5D"),
            {"id": ids["In"], "name": "ProductIn", "position": [0, 1.5, 0]},
            {"id": ids["Out"], "name": "ProductOut", "position": [1.15, 0.5, -0.7]},
            {"id": ids["Stand"], "name": "Stand", "position": [-0.4, 0, -1.1]},
            {"id": ids["Wait"], "name": "Wait", "position": [-1.3, 0, -0.9], "rotation": [0, 45, 0]}]}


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


def room(plan, index, canvas):
    name = plan["name"]
    _room["name"] = name
    prefix = "Rooms/" + name + "/Contents"
    room_id = name.lower()
    kind = plan["kind"]
    contents = [walkable_floor("Floor", plan["floor"]),
                box("BackWall", (0, 1, FLOOR[1] / 2 + 0.15), (FLOOR[0], 2, 0.3), "#FFFFFF")]
    workers, second_workers = [], []
    platforms = []

    if kind == "field":
        # The first field sits in front of the sale row, so the first sale comes within seconds.
        fields, platforms = field_platforms(prefix + "/Farm", [(0, -0.5), (-4.2, -0.5), (4.2, -0.5), (-2.1, 3.0),
                                                               (2.1, 3.0)])
        harvesters = [worker(HARVESTER, "Harvester%d" % (i + 1), (x, 0, -1.6), i == 0)
                      for i, x in enumerate((0.2, -1.0, 1.4, -2.2))]
        contents.append(board("Farm", children=fields + harvesters))
        contents.append(sale_row(prefix, room_id, plan["sell"], "Farm", canvas))
        workers = [prefix + "/Farm/" + w["name"] for w in harvesters]
    else:
        lines = plan["lines"]
        contents.append(supply(prefix, lines[0][1], "Line1"))
        xs = [x + 1.9 for x in row_x(PLATFORMS, 1.6)]
        if kind == "double":
            depths = (3.3, 0.2)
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
            mid = [sale_point(prefix, "Tray%d" % (i + 1), (x, 0, 1.3), lines[0][2], "Line1", "Line2", "#B0BEC5")
                   for i, x in enumerate((-2.4, -1.3))]
            contents.append({"name": "Trays", "children": mid})
        contents.append(sale_row(prefix, room_id, lines[-1][2], "Line%d" % len(lines), canvas,
                                 -3.2 if kind == "barn" else -3.6))
        if kind == "barn" or plan.get("customers"):
            contents.append(customers(prefix))
    contents.append(board("SalesBoard"))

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
    return {"name": name, "position": [index * ROOM_SPACING, 0, 0], "components": [
        component,
        {"$type": "NavSurface", "$id": room_id + "Nav"},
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
        {"$type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortOrder": 10},
        {"$type": "CanvasParticleManager", "prefUiImage": "templates/level/UI_FlyingIcon.template.json"}],
        "children": [
            label("Cash", "CoinResourceLabel", -340, "Cash", "sprites/cash.png"),
            label("Diamond", "ResourceLabel", 0, "Diamond", "sprites/diamond.png"),
            label("Star", "ResourceLabel", 340, "Star", "sprites/star.png")]}


def scene():
    return {"objects": [
        {"name": "CameraRig", "tag": "MainCamera", "position": [0, 12, -12], "rotation": [45, 0, 0],
         "components": [{"$type": "Camera", "fieldOfView": 40, "nearClip": 0.3, "farClip": 200,
                         "background": "#F3C6D8"},
                        {"$type": "RoomsCamManager", "_offset": [0, 12, -12], "_focusDur": 0.2}]},
        {"name": "Ground", "position": [ROOM_SPACING * 2, -0.25, 0], "scale": [ROOM_SPACING * 6, 0.2, 30],
         "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": "#F3C6D8"}]},
        # Before the rooms, so each room finds the manager button maker when it is created.
        {"template": manager_ui.UI_TEMPLATE, "name": "ManagerUI"},
        {"name": "Rooms", "components": [{"$type": "RoomsManager"}, {"$type": "SwipeDetector",
                                                                      "minSwipeDistance": 50}],
         "children": [room(plan, i, "HUD") for i, plan in enumerate(ROOMS)]},
        hud(),
        {"name": "FloatingTextManager", "components": [{"$type": "FloatingTextManager"}]},
    ]}


def main():
    manager_ui.main()
    machine_variants.write_shared_files()
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
