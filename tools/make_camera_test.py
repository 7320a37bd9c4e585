#!/usr/bin/env python3
"""Writes the camera test scene, assets/scenes/camera_test.scene.json: a field of coloured
blocks seen through two virtual cameras, the strategy-game controller on the first, and two
rows of buttons that drive the camera registry and the controller. Open it with
`factory play --scene camera_test`.

Run from anywhere: python3 tools/make_camera_test.py
"""

import os

import room_ui

from data_file import ROOT, write_data
OUT = os.path.join(ROOT, "assets", "scenes", "camera_test.scene.json")


def box(name, pos, scale, color, oid=None, extra=()):
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": color}] + list(extra)}
    if oid:
        obj["id"] = oid
    return obj


def vcam(name, key, priority, offset, heading=0):
    return {"name": name, "components": [
        {"$type": "VirtualCamera", "priority": priority, "lens": {"fieldOfView": 50, "orthographicSize": 10},
         "follow": "#follow", "lookAt": "#follow"},
        {"$type": "CameraNoise", "amplitudeGain": 0},
        {"$type": "OrbitalFollow", "followOffset": list(offset), "headingBias": heading},
        {"$type": "CameraObject", "cameraKey": key}]}


def button(label, oid, x, y, width, color="#6C5CE7"):
    r = room_ui
    return r.node(label, r.rect((0.5, 0), pos=(x, y), size=(width, 110)), r.image(r.ROUNDED, color, oid=oid + "Bg"),
                  r.button(oid + "Bg", oid=oid),
                  children=[r.label("Text", oid + "Text", label, 34, (0.5, 0.5), (0, 0), (width - 20, 90))])


def buttons():
    rows = [
        [("Glide", "focus"), ("Border", "resize"), ("Input on", "activate"), ("Input off", "deactivate")],
        [("Camera 1", "cam1"), ("Camera 2", "cam2"), ("Shake", "shake"), ("Stop", "stop")],
        [("Shake 1 s", "shakeFor"), ("Follow A", "follow1"), ("Follow B", "follow2")],
    ]
    out = []
    for row_index, row in enumerate(rows):
        for i, (label, oid) in enumerate(row):
            step = 1040 / len(row)
            x = (i - (len(row) - 1) / 2) * step
            out.append(button(label, oid, x, 60 + row_index * 130, step - 20))
    return out


def scene():
    ground = box("Ground", (0, -0.1, 0), (60, 0.2, 60), "#9CCB6B")
    blocks = [box("Block%d" % i, (x, 1, z), (2, 2, 2), color)
              for i, (x, z, color) in enumerate([(-8, 6, "#E84A8A"), (6, 8, "#6C5CE7"), (10, -6, "#F28C28"),
                                                  (-10, -8, "#2EAD4B"), (0, 14, "#6D4C41")])]
    return {"objects": [
        {"name": "Cameras", "components": [{"$type": "CameraManager"}], "children": [
            {"name": "MainCamera", "tag": "MainCamera", "position": [0, 20, -20], "rotation": [45, 0, 0],
             "components": [{"$type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 300,
                             "background": "#F3C6D8"},
                            {"$type": "CameraBrain", "blendSeconds": 0.6}]},
            vcam("VirtualCamera1", "Camera1", 10, (0, 20, -20)),
            vcam("VirtualCamera2", "Camera2", 5, (0, 8, -14), 60)]},
        ground, *blocks,
        {"id": "follow", "name": "CamFollow", "position": [0, 0, 0], "components": [
            {"$type": "MeshRenderer", "mesh": "Sphere", "color": "#FFFFFF"}], "scale": [0.6, 0.6, 0.6]},
        {"id": "border", "name": "Border", "components": [
            {"$type": "BoxCollider", "isTrigger": True, "size": [24, 1, 24]}]},
        box("Marker", (12, 0.25, 12), (1, 0.5, 1), "#F5B700", oid="marker"),
        {"id": "cornerMin", "name": "CornerMin", "position": [-20, 0, -20]},
        {"id": "cornerMax", "name": "CornerMax", "position": [20, 0, 20]},
        box("FollowA", (-8, 3.2, 6), (0.8, 0.8, 0.8), "#FFFFFF", oid="followA"),
        box("FollowB", (10, 3.2, -6), (0.8, 0.8, 0.8), "#222222", oid="followB"),
        {"name": "Controller", "components": [
            {"$type": "CameraControllerRTS", "_camFollow": "#follow", "_borderCollider": "#border"}]},
        {"name": "Buttons", "components": [
            {"$type": "Canvas", "referenceResolution": room_ui.REFERENCE, "matchWidthOrHeight": room_ui.MATCH},
            {"$type": "RTS_CamTest", "_focusTarget": "#marker", "_cornerMin": "#cornerMin",
             "_cornerMax": "#cornerMax", "_focusButton": "#focus", "_resizeButton": "#resize",
             "_activateButton": "#activate", "_deactivateButton": "#deactivate"},
            {"$type": "CameraTest", "_followObject01": "#followA", "_followObject02": "#followB",
             "_shakeDuration": 1, "_camera1Button": "#cam1", "_camera2Button": "#cam2",
             "_startShakeButton": "#shake", "_stopShakeButton": "#stop", "_shakeWithDurationButton": "#shakeFor",
             "_follow01Button": "#follow1", "_follow02Button": "#follow2"}],
         "children": buttons()},
    ]}


def main():
    write_data(OUT, scene())


if __name__ == "__main__":
    main()
