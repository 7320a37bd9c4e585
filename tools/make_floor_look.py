#!/usr/bin/env python3
"""Writes the look of the factory floor's characters and machines:

- assets/templates/workers/worker.controller.json: the workers' animator. Poses are
  transform curves on simple limbs (Rig/ArmL, Rig/ArmR, Rig/LegL, Rig/LegR, Rig/Head, Rig):
  idle, walk, carry, carry-walk, pull, milk and sleep follow the job's animator bools; the cut
  ("Hit") and the machine gestures ("Work", "Milk") are one-shots that return to idle.
- the three worker templates (harvester, machine operator, straw cutter), built of those limbs
  with a soft blob shadow, each wired to the animator;
- assets/templates/level/machine.controller.json and cow.controller.json: the machines' work
  clips, whose curves squash, bounce and spin the machine's parts and whose events start and
  stop the machine's sound, ask the worker for its gesture and end the cycle.

Run from anywhere: python3 tools/make_floor_look.py
"""

import os

from data_file import ROOT, write_data
WORKERS = os.path.join(ROOT, "assets", "templates", "workers")
LEVEL = os.path.join(ROOT, "assets", "templates", "level")

SKIN = "#F2C9A0"
TROUSERS = "#3B4A6B"
SHADOW = [[0, 0, 0, 0.22], [0, 0, 0, 0.1]]


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def swing(path, axis, a, b, length):
    """Back and forth between a and b over one loop of `length`."""
    return curve(path, "localEulerAngles." + axis, [(0, a), (length / 2, b), (length, a)])


def hold(path, prop, value, length):
    return curve(path, prop, [(0, value), (length, value)])


# ---- workers ---------------------------------------------------------------------------

REST = {"Rig/ArmL": 0, "Rig/ArmR": 0, "Rig/LegL": 0, "Rig/LegR": 0}


def pose_clip(name, length, loop, curves, events=()):
    return {"name": name, "length": length, "loop": loop, "events": list(events), "curves": curves}


def worker_clips():
    w = 0.6  # one stride
    rest_rig = [hold("Rig", "localPosition.y", 0, w), hold("Rig", "localEulerAngles.x", 0, w),
                hold("Rig/Head", "localEulerAngles.z", 0, w)]
    legs_walk = [swing("Rig/LegL", "x", 30, -30, w), swing("Rig/LegR", "x", -30, 30, w),
                 curve("Rig", "localPosition.y", [(0, 0), (w / 4, 0.06), (w / 2, 0), (3 * w / 4, 0.06), (w, 0)])]
    legs_still = [hold("Rig/LegL", "localEulerAngles.x", 0, w), hold("Rig/LegR", "localEulerAngles.x", 0, w)]
    arms_carry = [hold("Rig/ArmL", "localEulerAngles.x", -80, w), hold("Rig/ArmR", "localEulerAngles.x", -80, w)]
    return [
        pose_clip("Idle", 2, True, [
            curve("Rig/Body", "localScale.y", [(0, 0.35), (1, 0.37), (2, 0.35)]),
            hold("Rig/ArmL", "localEulerAngles.x", 0, 2), hold("Rig/ArmR", "localEulerAngles.x", 0, 2),
            hold("Rig/ArmL", "localEulerAngles.z", 0, 2), hold("Rig/ArmR", "localEulerAngles.z", 0, 2),
            hold("Rig/LegL", "localEulerAngles.x", 0, 2), hold("Rig/LegR", "localEulerAngles.x", 0, 2),
            hold("Rig", "localPosition.y", 0, 2), hold("Rig", "localEulerAngles.x", 0, 2),
            hold("Rig/Head", "localEulerAngles.z", 0, 2)]),
        pose_clip("Walk", w, True, legs_walk + [
            swing("Rig/ArmL", "x", -25, 25, w), swing("Rig/ArmR", "x", 25, -25, w),
            hold("Rig", "localEulerAngles.x", 0, w), hold("Rig/Head", "localEulerAngles.z", 0, w)]),
        pose_clip("CarryIdle", w, True, legs_still + arms_carry + rest_rig),
        pose_clip("CarryWalk", w, True, legs_walk + arms_carry + [hold("Rig", "localEulerAngles.x", 0, w)]),
        # Leaning back, arms forward, heels dug in, tugging.
        pose_clip("Pull", 0.8, True, [
            curve("Rig", "localEulerAngles.x", [(0, -12), (0.4, -20), (0.8, -12)]),
            hold("Rig/ArmL", "localEulerAngles.x", -70, 0.8), hold("Rig/ArmR", "localEulerAngles.x", -70, 0.8),
            hold("Rig/LegL", "localEulerAngles.x", -25, 0.8), hold("Rig/LegR", "localEulerAngles.x", 15, 0.8),
            hold("Rig", "localPosition.y", 0, 0.8)]),
        # Crouched at the udder, both hands pumping in turn.
        pose_clip("Milk", 0.8, True, [
            hold("Rig", "localPosition.y", -0.25, 0.8), hold("Rig", "localEulerAngles.x", 20, 0.8),
            swing("Rig/ArmL", "x", -40, -80, 0.8), swing("Rig/ArmR", "x", -80, -40, 0.8),
            hold("Rig/LegL", "localEulerAngles.x", -60, 0.8), hold("Rig/LegR", "localEulerAngles.x", -60, 0.8)]),
        # The cow's gesture: crouched, two pumps of each hand.
        pose_clip("MilkPump", 1.6, False, [
            curve("Rig", "localPosition.y", [(0, 0), (0.2, -0.25), (1.4, -0.25), (1.6, 0)]),
            curve("Rig/ArmL", "localEulerAngles.x", [(0, 0), (0.2, -40), (0.5, -80), (0.8, -40), (1.1, -80),
                                                     (1.4, -40), (1.6, 0)]),
            curve("Rig/ArmR", "localEulerAngles.x", [(0, 0), (0.2, -80), (0.5, -40), (0.8, -80), (1.1, -40),
                                                     (1.4, -80), (1.6, 0)])]),
        # Slumped, head on the shoulder, slow breathing.
        pose_clip("Sleep", 3, True, [
            hold("Rig/Head", "localEulerAngles.z", 28, 3), hold("Rig", "localEulerAngles.x", 12, 3),
            curve("Rig/Body", "localScale.y", [(0, 0.33), (1.5, 0.37), (3, 0.33)]),
            hold("Rig/ArmL", "localEulerAngles.x", 10, 3), hold("Rig/ArmR", "localEulerAngles.x", 10, 3),
            hold("Rig/LegL", "localEulerAngles.x", 0, 3), hold("Rig/LegR", "localEulerAngles.x", 0, 3)]),
        # One swing of the sickle arm.
        pose_clip("Cut", 0.4, False, [
            curve("Rig/ArmR", "localEulerAngles.x", [(0, -140), (0.15, -150), (0.3, 20), (0.4, 0)]),
            curve("Rig", "localEulerAngles.x", [(0, 0), (0.2, 12), (0.4, 0)])]),
        # The machine gesture: both arms up, a clap, and down.
        pose_clip("Work", 0.6, False, [
            curve("Rig/ArmL", "localEulerAngles.x", [(0, 0), (0.2, -160), (0.4, -160), (0.6, 0)]),
            curve("Rig/ArmR", "localEulerAngles.x", [(0, 0), (0.2, -160), (0.4, -160), (0.6, 0)]),
            curve("Rig/ArmL", "localEulerAngles.z", [(0, 0), (0.2, -20), (0.3, 0), (0.4, -20), (0.6, 0)]),
            curve("Rig/ArmR", "localEulerAngles.z", [(0, 0), (0.2, 20), (0.3, 0), (0.4, 20), (0.6, 0)])]),
    ]


# The looping poses and the animator bools that select each (exactly one holds at a time).
BASE = [
    ("Sleep", {"IsSleeping": True}),
    ("Pull", {"Pulling": True, "IsSleeping": False}),
    ("Milk", {"Milking": True, "Pulling": False, "IsSleeping": False}),
    ("CarryWalk", {"Carrying": True, "Walking": True, "Pulling": False, "Milking": False, "IsSleeping": False}),
    ("Walk", {"Carrying": False, "Walking": True, "Pulling": False, "Milking": False, "IsSleeping": False}),
    ("CarryIdle", {"Carrying": True, "Walking": False, "Pulling": False, "Milking": False, "IsSleeping": False}),
    ("Idle", {"Carrying": False, "Walking": False, "Pulling": False, "Milking": False, "IsSleeping": False}),
]


def conditions(wanted):
    return [{"parameter": p, "mode": "if" if v else "ifNot"} for p, v in wanted.items()]


def worker_controller():
    params = [{"name": n, "type": "bool"} for n in ("Walking", "Carrying", "Pulling", "IsSleeping", "Milking",
                                                     "Mixing")]
    params += [{"name": "Hit", "type": "trigger"}, {"name": "Work", "type": "trigger"},
               {"name": "Milk", "type": "trigger"},
               {"name": "MoveSpeed", "type": "float", "default": 1},
               {"name": "PullSpeed", "type": "float", "default": 1}]
    states = [{"name": name, "clip": name} for name, _ in BASE]
    states[[s["name"] for s in states].index("Walk")]["speedParameter"] = "MoveSpeed"
    states[[s["name"] for s in states].index("CarryWalk")]["speedParameter"] = "MoveSpeed"
    states += [{"name": "Cut", "clip": "Cut"}, {"name": "Work", "clip": "Work"},
               {"name": "MilkPump", "clip": "MilkPump"}]
    # One-shots first, from any pose; they end in Idle, which hands over to the right pose.
    transitions = [
        {"from": "Any", "to": "Cut", "canTransitionToSelf": False,
         "conditions": [{"parameter": "Hit", "mode": "if"}]},
        {"from": "Any", "to": "Work", "canTransitionToSelf": False,
         "conditions": [{"parameter": "Work", "mode": "if"}]},
        {"from": "Any", "to": "MilkPump", "canTransitionToSelf": False,
         "conditions": [{"parameter": "Milk", "mode": "if"}]},
        {"from": "Cut", "to": "Idle", "exitTime": 1},
        {"from": "Work", "to": "Idle", "exitTime": 1},
        {"from": "MilkPump", "to": "Idle", "exitTime": 1},
    ]
    for source, _ in BASE:
        for target, wanted in BASE:
            if source != target:
                transitions.append({"from": source, "to": target, "conditions": conditions(wanted)})
    return {"parameters": params, "clips": worker_clips(), "states": states, "defaultState": "Idle",
            "transitions": transitions}


def mesh(name, kind, pos, scale, color, children=None, rotation=None):
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"$type": "MeshRenderer", "mesh": kind, "color": color}]}
    if rotation:
        obj["rotation"] = list(rotation)
    if children:
        obj["children"] = children
    return obj


def limb(name, pos, length, width, color):
    """A pivot at the joint with the limb hanging below it, so rotating the pivot swings it."""
    return {"name": name, "position": list(pos), "children": [
        mesh(name + "Mesh", "Box", (0, -length / 2, 0), (width, length, width), color)]}


def shadows():
    return [mesh("Shadow", "Cylinder", (0, 0.015, 0), (0.75, 0.005, 0.75), SHADOW[0]),
            mesh("ShadowSoft", "Cylinder", (0, 0.01, 0), (1.0, 0.004, 1.0), SHADOW[1])]


def rig(shirt, cap):
    return {"name": "Rig", "children": [
        mesh("Body", "Capsule", (0, 0.98, 0), (0.5, 0.35, 0.4), shirt),
        {"name": "Head", "position": [0, 1.5, 0], "children": [
            mesh("Face", "Sphere", (0, 0.05, 0), (0.42, 0.42, 0.42), SKIN),
            mesh("Nose", "Sphere", (0, 0.03, 0.2), (0.08, 0.08, 0.08), "#E8A77F"),
            mesh("Cap", "Cylinder", (0, 0.24, 0), (0.46, 0.05, 0.46), cap),
            mesh("Peak", "Box", (0, 0.2, 0.22), (0.3, 0.03, 0.18), cap)]},
        limb("ArmL", (-0.3, 1.22, 0), 0.5, 0.12, shirt),
        limb("ArmR", (0.3, 1.22, 0), 0.5, 0.12, shirt),
        limb("LegL", (-0.12, 0.62, 0), 0.58, 0.15, TROUSERS),
        limb("LegR", (0.12, 0.62, 0), 0.58, 0.15, TROUSERS)]}


def worker_template(name, shirt, cap, components, extra_children):
    comps = [{"$type": "AI_StateManager", "_startState": components[0]},
             {"$type": "AI_Mover"},
             {"$type": "Animator", "$id": "anim", "controller": "templates/workers/worker.controller.json"},
             {"$type": "ProductCharStack", "$id": "hands", "stackPosParent": "#handPoint", "charAnim": "#anim"},
             {"$type": "AI_SleepController", "_sleepParticle": "#sleep"}] + components[1]
    children = shadows() + [rig(shirt, cap),
                            {"id": "handPoint", "name": "HandPoint", "position": [0, 1.1, 0.45]}] + extra_children + [
        {"id": "sleep", "name": "Sleep", "active": False, "position": [0, 2.2, 0], "children": [
            mesh("Z1", "Box", (0, 0, 0), (0.18, 0.04, 0.04), "#FFFFFF"),
            mesh("Z2", "Box", (0.15, 0.25, 0), (0.12, 0.03, 0.03), "#FFFFFF")]}]
    return {"objects": [{"id": "worker", "name": name, "tag": "Player", "components": comps,
                         "children": children}]}


def workers():
    harvester = worker_template("Harvester", "#3C7DD9", "#1F4E96", ("#harvest", [
        {"$type": "AI_PullMoveCont", "$id": "pullMove", "_pullCountBeforeTired": 3, "_tearPart": "#tear",
         "_animator": "#anim"},
        {"$type": "BasePullObjectPicker", "holdParent": "#handPoint", "charPivotPosition": "#worker",
         "PullMoveCont": "#pullMove", "productStack": "#hands"},
        {"$type": "PullPickerGrassOut", "grassOutPart": "#grass", "pullingRange": 0.15, "idleRange": 0.05},
        {"$type": "AI_WonderAround", "delay": 2, "range": 3},
        {"$type": "AI_PullProductState", "$id": "harvest"},
        {"$type": "AI_PutConveyorState", "$id": "put", "productStack": "#hands", "nextState": "#harvest"},
        {"$type": "AIStackController"}]), [
        {"id": "grass", "name": "GrassOut", "position": [0, 0.05, 0.6], "components": [
            {"$type": "ParticleBurst", "count": 8, "duration": 0.5, "speed": 0.8, "size": 0.05,
             "startColor": "#5DAA3C", "loop": True}]},
        {"id": "tear", "name": "Tear", "position": [0, 1.9, 0], "components": [
            {"$type": "ParticleBurst", "count": 4, "duration": 0.8, "speed": 0.4, "size": 0.05,
             "startColor": "#7FC8F8", "loop": True}]}])
    operator = worker_template("MachineOperator", "#8E44AD", "#5B2C6F", ("#take", [
        {"$type": "AI_PullMoveCont", "$id": "pullMove", "_animator": "#anim"},
        {"$type": "BasePullObjectPicker", "holdParent": "#handPoint", "charPivotPosition": "#worker",
         "PullMoveCont": "#pullMove", "productStack": "#hands"},
        {"$type": "AI_GetConveyorState", "$id": "take", "productStack": "#hands", "nextState": "#convert"},
        {"$type": "AI_ConvertProductState", "$id": "convert", "productStack": "#hands", "nextState": "#put"},
        {"$type": "AI_PutConveyorState", "$id": "put", "productStack": "#hands", "nextState": "#take"},
        {"$type": "AIStackController"}]), [])
    cutter = worker_template("StrawCutter", "#C9772B", "#7A4414", ("#cut", [
        {"$type": "AI_StrawCutState", "$id": "cut", "_productStack": "#hands", "_sickle": "#sickle",
         "_attackDelay": 0.3},
        {"$type": "AI_PutConveyorState", "$id": "put", "productStack": "#hands", "nextState": "#cut"},
        {"$type": "AIStackController"}]), [])
    # The sickle sits in the right hand, so it swings with the cut.
    rig_obj = next(c for c in cutter["objects"][0]["children"] if c["name"] == "Rig")
    arm = next(c for c in rig_obj["children"] if c["name"] == "ArmR")
    arm["children"].append({"id": "sickle", "name": "Sickle", "position": [0, -0.5, 0.1], "scale": [0, 0, 0],
                            "children": [mesh("Handle", "Box", (0, 0, 0), (0.05, 0.05, 0.3), "#7A5230"),
                                         mesh("Blade", "Box", (0.08, 0, 0.18), (0.2, 0.02, 0.06), "#D0D0D0")]})
    return {"Harvester": harvester, "MachineOperator": operator, "StrawCutter": cutter}


# ---- machines --------------------------------------------------------------------------

def machine_controller(work_curves, events):
    return {
        "parameters": [{"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
        "clips": [{"name": "Work", "length": 2, "loop": False, "events": events, "curves": work_curves}],
        "states": [{"name": "Idle"}, {"name": "Work", "clip": "Work", "speedParameter": "Speed"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Work", "conditions": [{"parameter": "Start", "mode": "if"}]},
                        {"from": "Work", "to": "Idle", "exitTime": 1}]}


def machine_events(gesture):
    return [{"time": 0.05, "handler": "ANM_TriggerCustomEvent", "argument": "WorkStart"},
            {"time": 0.1, "handler": "ANM_TriggerWorkerAnim", "argument": gesture},
            {"time": 1.2, "handler": "ANM_TriggerWorkerAnim", "argument": gesture},
            {"time": 1.9, "handler": "ANM_TriggerCustomEvent", "argument": "WorkStop"},
            {"time": 2, "handler": "ANM_OnAnimationFinish"}]


def squash(path, rest, low, high, beats, length=2):
    keys = [(0, rest)]
    step = length / (2 * beats)
    for i in range(beats):
        keys += [((2 * i + 1) * step, low), ((2 * i + 2) * step, high if i < beats - 1 else rest)]
    return curve(path, "localScale.y", keys)


def machine_clip():
    # Parts named by the level generator: Body, Drum (with its paddle), Hopper, Lamp, Piston.
    return [squash("Body", 0.9, 0.78, 0.96, 4),
            curve("Body", "localScale.x", [(0, 1.3), (0.25, 1.38), (0.5, 1.27), (0.75, 1.38), (1, 1.27),
                                           (1.25, 1.38), (1.5, 1.27), (1.75, 1.36), (2, 1.3)]),
            curve("Drum", "localEulerAngles.y", [(0, 0), (2, 720)]),
            curve("Hopper", "localPosition.y", [(0, 1.5), (0.3, 1.72), (0.6, 1.5), (0.9, 1.72), (1.2, 1.5),
                                                (1.5, 1.72), (2, 1.5)]),
            curve("Piston", "localPosition.y", [(0, 1.0), (0.5, 0.7), (1, 1.0), (1.5, 0.7), (2, 1.0)]),
            curve("Lamp", "localScale.x", [(0, 0.16), (0.5, 0.26), (1, 0.16), (1.5, 0.26), (2, 0.16)]),
            curve("Lamp", "localScale.y", [(0, 0.16), (0.5, 0.26), (1, 0.16), (1.5, 0.26), (2, 0.16)])]


def cow_clip():
    # Parts of the cow: Body, Head, Tail, Udder.
    return [squash("Body", 0.8, 0.74, 0.84, 3),
            curve("Head", "localEulerAngles.x", [(0, 0), (0.5, 25), (1, 0), (1.5, 25), (2, 0)]),
            curve("Tail", "localEulerAngles.z", [(0, -20), (0.25, 20), (0.5, -20), (0.75, 20), (1, -20),
                                                 (1.25, 20), (1.5, -20), (1.75, 20), (2, -20)]),
            curve("Udder", "localScale.y", [(0, 0.25), (0.4, 0.18), (0.8, 0.25), (1.2, 0.18), (1.6, 0.25),
                                            (2, 0.25)])]


def main():
    write_data(os.path.join(WORKERS, "worker.controller.json"), worker_controller())
    for name, data in workers().items():
        write_data(os.path.join(WORKERS, name + ".template.json"), data)
    write_data(os.path.join(LEVEL, "machine.controller.json"), machine_controller(machine_clip(), machine_events("Work")))
    write_data(os.path.join(LEVEL, "cow.controller.json"), machine_controller(cow_clip(), machine_events("Milk")))


if __name__ == "__main__":
    main()
