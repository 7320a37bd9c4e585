#!/usr/bin/env python3
"""Writes the tutorial module scene, assets/scenes/tutorial_module.scene.json: a click-tutorial
chain of three targets (run once per installation: a button, a tap anywhere twice, another
button, in chain order 1, 2, 3 though placed 3, 1, 2), four buttons asking for the gesture
hints, a "Player" ball walking through a trigger that shows the slide hint while it is inside,
and a cursor picture that follows the pointer. Open it with `factory play --scene tutorial_module`.

Run from anywhere: python3 tools/make_tutorial_module.py
"""

import os

from room_ui import CIRCLE, GOLD, GREEN, INK, MATCH, PURPLE, REFERENCE, ROUNDED, WHITE, button, image, label, node, rect

from data_file import ROOT, write_data
OUT = os.path.join(ROOT, "assets", "scenes", "tutorial_module.scene.json")
HAND = "sprites/hand_pointer.png"

# (type, caption, picture)
HINTS = [("TapAndHold", "Tap and hold", "sprites/button_circle.png"),
         ("Slide", "Slide", "sprites/arrow_right.png"),
         ("Release", "Release", "sprites/arrow_up.png"),
         ("Eight", "Figure eight", "sprites/arrow_left.png")]


def hint_item(kind, caption, picture):
    oid = "hint" + kind
    return node(kind, rect((0.5, 0.5), pos=(0, 420), size=(620, 360)),
                {"$type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                {"$type": "TutorialModule.TutorialItem", "tutorialType": kind},
                image(ROUNDED, "#FFF8FC", raycast=False),
                children=[node("Picture", rect((0.5, 0.5), pos=(0, 40), size=(200, 200)),
                               image(picture, "#6C5CE7", raycast=False, aspect=True)),
                          label("Caption", oid + "Caption", caption, 54, (0.5, 0), (0, 60), (580, 80), INK)])


def hint_buttons():
    out = []
    step = 1040 / len(HINTS)
    for i, (kind, caption, _) in enumerate(HINTS):
        oid = "ask" + kind
        out.append(node("Ask" + kind, rect((0.5, 0), pos=((i - (len(HINTS) - 1) / 2) * step, 90),
                                          size=(step - 20, 120)),
                        image(ROUNDED, PURPLE, oid=oid + "Bg"), button(oid + "Bg"),
                        {"$type": "TutorialModule.HintButton", "tutorialType": kind},
                        children=[label("Text", oid + "Text", caption, 32, (0.5, 0.5), (0, 0), (step - 40, 100))]))
    return out


def chain():
    """The chain's manager dims the screen; its targets are lifted above the dimming in turn."""
    first = node("Start", rect((0.5, 0.5), pos=(-260, -120), size=(360, 140)), image(ROUNDED, GREEN, oid="startBg"),
                 button("startBg"), {"$type": "TutorialModule.ClickTutorial", "_tutorialIndex": 1},
                 children=[label("Text", "startText", "Start", 48, (0.5, 0.5), (0, 0), (320, 100))])
    anywhere = node("TapAnywhere", rect((0.5, 0.5), pos=(0, 120), size=(700, 140)),
                    image(ROUNDED, GOLD, raycast=False),
                    {"$type": "TutorialModule.ClickTutorial", "_tutorialIndex": 2, "_clickAmount": 2},
                    children=[label("Text", "anywhereText", "Tap anywhere twice", 48, (0.5, 0.5), (0, 0), (660, 100),
                                    INK)])
    done = node("Done", rect((0.5, 0.5), pos=(260, -120), size=(360, 140)), image(ROUNDED, GREEN, oid="doneBg"),
                button("doneBg"), {"$type": "TutorialModule.ClickTutorial", "_tutorialIndex": 3},
                children=[label("Text", "doneText", "Done", 48, (0.5, 0.5), (0, 0), (320, 100))])
    targets = node("Targets", rect((0, 0), (1, 1), size=(0, 0)), children=[done, first, anywhere])
    chain_manager = node("ClickChain", rect((0, 0), (1, 1), size=(0, 0)), image("", [0.05, 0.02, 0.1, 0.6]),
                         {"$type": "TutorialModule.ClickTutorialsManager", "_hand": "#chainHand"},
                         children=[node("Hand", rect((0.5, 0.5), size=(150, 150), pivot=(0.2, 0.9)),
                                        image(HAND, raycast=False, aspect=True), oid="chainHand")])
    return [targets, chain_manager]


def scene():
    return {"objects": [
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -14], "rotation": [45, 0, 0],
         "components": [{"$type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 200,
                         "background": "#F3C6D8"}]},
        {"name": "Ground", "position": [0, -0.1, 0], "scale": [30, 0.2, 14],
         "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": "#9CCB6B"}]},
        {"name": "HintZone", "position": [0, 0.02, 0], "scale": [2.5, 0.04, 2.5], "components": [
            {"$type": "MeshRenderer", "mesh": "Box", "color": "#F5B700"},
            {"$type": "BoxCollider", "isTrigger": True, "size": [1, 50, 1]},
            {"$type": "TutorialModule.TutorialTrigger", "tutorialType": "Slide", "compTutorialPanel": "#hintPanel"}]},
        {"name": "Player", "tag": "Player", "position": [-4.5, 0.6, 0], "scale": [1, 1, 1], "components": [
            {"$type": "MeshRenderer", "mesh": "Sphere", "color": "#6C5CE7"},
            {"$type": "SphereCollider", "radius": 0.5},
            {"$type": "TutorialModule.DemoWalker", "from": [-4.5, 0.6, 0], "to": [4.5, 0.6, 0], "speed": 2}]},
        {"name": "Tutorials", "components": [{"$type": "TutorialModule.TutorialManager"}]},
        {"name": "UI", "components": [
            {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 10}],
         "children": [node("Hints", rect((0, 0), (1, 1), size=(0, 0)), {"$type": "TutorialModule.TutorialPanel",
                                                                      "$id": "hintPanel"},
                           children=[hint_item(*h) for h in HINTS])] + hint_buttons() + chain()},
        {"name": "CursorCanvas", "components": [
            {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 50}],
         "children": [node("Cursor", rect((0.5, 0.5), size=(70, 70)), image(CIRCLE, [1, 1, 1, 0.7], raycast=False),
                           {"$type": "TutorialModule.TutorialCursor"})]},
    ]}


def main():
    write_data(OUT, scene())


if __name__ == "__main__":
    main()
