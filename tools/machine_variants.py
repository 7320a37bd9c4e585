"""The machine variants of the level generators: each takes a plain machine object made by
make_level.machine() and turns it into its variant, with the parts the variant moves (candy
trays, dummy bar, coating vats, box looks, jelly line, straw pile, spoon) and its animator.

A recipe names its variant in a fifth element, with its options:
    ("Dipper", "JellyBall", "CandyBox", "#8E44AD", ("dipper",))
    ("Coater", "SolidChocolate", "DipedChocolate", "#6D4C41", ("chocolate_dipper", 2))
Machines of one line may differ in their options: make_variant gets the machine's index.
"""

import json
import os

from data_file import ROOT, write_data
ANIM = "templates/machines/{}.controller.json"
OPERATOR = "templates/workers/MachineOperator.template.json"
CHOCOLATIER = "templates/workers/Chocolatier.template.json"

# Where the mixer's worker starts pulling the jelly string: it walks backwards from here, away
# from the line's hide point, by the line's maxPullDistance (1.2), and the product is handed over
# where it stops. A mixer heads a double room's first line, 4 units behind the second line's
# machines, whose carved footprints (plus the agent radius) reach 3.2 units toward it; from
# here the pull ends about 0.3 short of them, on the navigation mesh. From further out it
# would end inside them, and each pull would leave the worker off the mesh.
MIXER_PULL_POS = (-0.4, 0, -1.75)

# Coating looks by index: milk, dark, white.
COATINGS = ["#7B4A2E", "#3B1F14", "#F3E5C8"]

# The animators, by variant: (clip, length, events as (time, handler, argument)).
CONTROLLERS = {
    "mixer": ("Work", 2, [(0.4, "ANM_TriggerCustomEvent", "0")]),
    "dipper": ("Dip", 1, [(0.5, "ANM_TriggerCustomEvent", "CandyDipFinished")]),
    "chocolate_mixer": ("Work", 2, []),
    "chocolate_dipper": ("Work", 2, [(0.5, "ANM_TriggerCustomEvent", "StartDipperSFX"),
                                     (1.5, "ANM_TriggerCustomEvent", "DipFinished")]),
    "chocolate_packager": ("Work", 2, []),
    "cow": ("Work", 2, [(0.1, "ANM_TriggerCustomEvent", "StrawAdded"),
                        (0.3, "ANM_TriggerCustomEvent", "StartMilk")]),
}
TYPES = {"mixer": "ProductConverterMixer", "dipper": "ProductConverterDipper",
         "chocolate_mixer": "ProductConverterChocolateMixer",
         "chocolate_dipper": "ProductConverterChocolateDipper",
         "chocolate_packager": "ProductConverterChocolatePackager", "cow": "ProductConverterCow"}


def controller(variant):
    clip, length, events = CONTROLLERS[variant]
    events = [{"time": t, "handler": h, "argument": a} for t, h, a in events]
    events.append({"time": length, "handler": "ANM_OnAnimationFinish"})
    return {"parameters": [{"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
            "clips": [{"name": clip, "length": length, "loop": False, "events": events}],
            "states": [{"name": "Idle"}, {"name": clip, "clip": clip, "speedParameter": "Speed"}],
            "defaultState": "Idle",
            "transitions": [{"from": "Idle", "to": clip, "conditions": [{"parameter": "Start", "mode": "if"}]},
                            {"from": clip, "to": "Idle", "exitTime": 1}]}


def mesh(name, kind, pos, scale, color, oid=None, active=True):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"$type": "MeshRenderer", "mesh": kind, "color": color}]}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def child(machine_obj, name):
    for c in machine_obj["children"]:
        if c["name"] == name:
            return c
    raise KeyError(name)


def _converter(machine_obj):
    for c in machine_obj["components"]:
        if c["$type"] == "ProductConverterBase":
            return c
    raise KeyError("ProductConverterBase")


def worker_template(variant):
    """The operator a line of this variant needs: chocolate mixers are worked with the spoon."""
    return CHOCOLATIER if variant == "chocolate_mixer" else OPERATOR


def make_variant(machine_obj, variant, options, index, uid):
    """Turns `machine_obj` (from make_level.machine) into `variant`; `uid` makes local ids."""
    name = machine_obj["name"]
    ids = lambda k: uid(name, k)
    conv = _converter(machine_obj)
    conv["$type"] = TYPES[variant]
    conv["convertAnim"] = CONTROLLERS[variant][0]
    for c in machine_obj["components"]:
        if c["$type"] == "Animator":
            c["controller"] = ANIM.format(variant)
    kids = machine_obj["children"]
    if variant == "mixer":
        conv["pullPos"] = "#" + ids("PullPos")
        kids.append({"id": ids("PullPos"), "name": "PullPos", "position": list(MIXER_PULL_POS)})
        kids.append(jelly_line(ids))
        body = child(machine_obj, "Body")
        body["components"].append({"$type": "FruitSkinMixer", "skinColorData": [
            {"id": "Strawberry", "targetColor": "#E84A8A", "ShadeColor": "#B03060"},
            {"id": "Blueberry", "targetColor": "#5B6EE1", "ShadeColor": "#3846A8"},
            {"id": "Pumpkin", "targetColor": "#F39C12", "ShadeColor": "#B9770E"}]})
        machine_obj["components"].append({"$type": "FruitSkinManager"})
    elif variant == "dipper":
        conv["robotDummyCandy"] = "#" + ids("ArmCandy")
        tray = lambda key, color: [mesh("Candy%d" % i, "Sphere", (-0.45 + 0.3 * i, 0, 0), (0.22, 0.22, 0.22), color)
                                   for i in range(4)]
        child(machine_obj, "ProductIn")["children"] = tray("In", "#F7CAC9")
        out = child(machine_obj, "ProductOut")
        out["children"] = tray("Out", "#8E44AD")
        out["position"] = [0, 1.3, -0.75]
        kids.append({"name": "Arm", "position": [0, 2.1, 0], "children": [
            mesh("Rod", "Box", (0, 0.25, 0), (0.1, 0.5, 0.1), "#7F8C8D"),
            mesh("ArmCandy", "Sphere", (0, -0.1, 0), (0.24, 0.24, 0.24), "#F7CAC9", ids("ArmCandy"), False)]})
        kids.append(mesh("DipBath", "Cylinder", (0, 1.55, 0), (0.55, 0.06, 0.55), "#8E44AD"))
    elif variant == "chocolate_mixer":
        conv["_spoon"] = "#" + ids("Spoon")
        kids.append(mesh("Spoon", "Box", (0.3, 1.6, 0), (0.08, 0.9, 0.08), "#C8A27A", ids("Spoon")))
        kids.append(mesh("Pot", "Cylinder", (0, 1.3, 0), (0.8, 0.15, 0.8), "#5D4037"))
    elif variant == "chocolate_dipper":
        coating = options[0] if isinstance(options[0], int) else options[0][index % len(options[0])]
        conv["_dipperEffectIndex"] = coating
        conv["_ropotHandPos"] = "#" + ids("Hand")
        conv["_dummyChocolate"] = "#" + ids("Dummy")
        conv["_dipperEffectObjs"] = ["#" + ids("Vat%d" % i) for i in range(len(COATINGS))]
        kids.extend(mesh("Vat%d" % i, "Cylinder", (0, 1.55, 0), (0.6, 0.06, 0.6), color, ids("Vat%d" % i))
                    for i, color in enumerate(COATINGS))
        kids.append({"name": "Arm", "position": [0, 1.9, 0], "children": [
            mesh("Rod", "Box", (0, 0.3, 0), (0.1, 0.6, 0.1), "#7F8C8D"),
            {"id": ids("Hand"), "name": "Hand", "position": [0, -0.1, 0]}]})
        kids.append(coated_bar("DummyBar", ids("Dummy"), ids, active=False))
    elif variant == "chocolate_packager":
        conv["_chocolateSkis"] = [{"_objs": ["#" + ids("Box%d" % i)]} for i in range(len(COATINGS))]
        kids.extend(mesh("Box%d" % i, "Box", (0, 1.45, 0), (0.7, 0.25, 0.45), color, ids("Box%d" % i), False)
                    for i, color in enumerate(["#C0392B", "#2C3E50", "#F5F5DC"]))
    elif variant == "cow":
        conv["straw"] = "#" + ids("Straw")
        kids.append(mesh("Straw", "Box", (0, 0.15, -0.9), (0, 0, 0), "#E8C95A", ids("Straw")))
    return machine_obj


def jelly_line(ids):
    """The string the worker pulls out of the mixer: bones from the bowl to the held end."""
    bones = [{"name": "Bone%d" % i, "components": [{"$type": "JellyLineBone"},
                                                   {"$type": "MeshRenderer", "mesh": "Sphere", "color": "#FF7EB6"}],
              "scale": [0.18, 0.18, 0.18], "id": ids("Bone%d" % i)} for i in range(6)]
    return {"name": "JellyLine", "position": [0, 1.2, -0.8], "components": [
        {"$type": "JellyLineController", "lineParent": "#" + ids("Line"), "hidePoint": "#" + ids("Hide"),
         "swingPart": "#" + ids("Held"), "doughBoneManager": "#" + ids("Chain"), "maxPullDistance": 1.2}],
        "children": [
            {"id": ids("Hide"), "name": "Hide", "position": [0, 0, 0.6]},
            {"id": ids("Line"), "name": "Line", "components": [
                {"$type": "JellyLineDeformer", "$id": ids("Chain"), "_startPoint": "#" + ids("Start"),
                 "_targetPoint": "#" + ids("Held"), "pasteBoneAr": ["#" + ids("Bone%d" % i) for i in range(6)],
                 "baseScale": 1, "minScale": 0.5}],
             "children": [{"id": ids("Start"), "name": "Start"},
                          {"id": ids("Held"), "name": "Held", "position": [0, 0, -0.6]},
                          {"name": "Bones", "components": [{"$type": "SkinnedMeshRenderer"}], "children": bones}]}]}


def coated_bar(name, bar_id, ids, active=True):
    """A chocolate bar showing one of the coatings (none at first)."""
    o = {"name": name, "scale": [0.5, 0.15, 0.25],
         "components": [{"$type": "ProductObjDipedChocolate", "$id": bar_id, "_productId": "DipedChocolate",
                         "_dipperEffectObjs": ["#" + ids(name + "Coat%d" % i) for i in range(len(COATINGS))]},
                        {"$type": "MeshRenderer", "mesh": "Box", "color": "#A0522D"}],
         "children": [mesh("Coat%d" % i, "Box", (0, 0.3, 0), (1.05, 0.6, 1.05), color, ids(name + "Coat%d" % i),
                           False) for i, color in enumerate(COATINGS)]}
    if not active:
        o["active"] = False
    return o


def write_shared_files():
    """The animators of the variants and the chocolatier, made from the machine operator."""
    folder = os.path.join(ROOT, "assets", "templates", "machines")
    os.makedirs(folder, exist_ok=True)
    for variant in CONTROLLERS:
        write_data(os.path.join(folder, variant + ".controller.json"), controller(variant), announce=False)
    with open(os.path.join(ROOT, "assets", OPERATOR)) as f:
        operator = json.load(f)
    root = operator["objects"][0]
    root["name"] = "Chocolatier"
    for c in root["components"]:
        if c["$type"] == "AI_ConvertProductState":
            c["$type"] = "AI_ChocolateMixingState"
            c["_spoonHoldPos"] = "#handPoint"
    write_data(os.path.join(ROOT, "assets", CHOCOLATIER), operator, announce=False)


def variant_of(recipe):
    """The variant a recipe names, or None for the plain machine."""
    return recipe[4][0] if len(recipe) > 4 else None


def apply(machine_obj, recipe, index, uid):
    """The machine of `recipe` at position `index` of its line, turned into its variant if any."""
    variant = variant_of(recipe)
    if not variant:
        return machine_obj
    return make_variant(machine_obj, variant, recipe[4][1:] or (0,), index, uid)
