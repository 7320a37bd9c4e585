#!/usr/bin/env python3
"""Writes the testers' hidden overlay, assets/templates/ui/DebugOverlay.template.json, which the
start scene places (it survives scene loads). A five-finger touch or the A key opens it. Tabs
show the level list (one button per level scene, made at run time from the template button)
or the settings: the game-speed slider, add-cash buttons and delete all data.

Run from anywhere: python3 tools/debug_overlay_ui.py
"""

import os

from data_file import ROOT, write_data
from room_ui import INK, MATCH, REFERENCE, ROUNDED, WHITE, button, image, label, node, rect

OUT = os.path.join(ROOT, "assets", "templates", "ui", "DebugOverlay.template.json")
PANEL_BG = "#FFF8FC"
TAB, TAB_TEXT = "#6A5A78", WHITE
RED, GREEN = "#E74C3C", "#2EAD4B"
CASH_AMOUNTS = [(1000, "+1K cash"), (100000, "+100K cash"), (10000000, "+10M cash")]


def text_button(name, oid, caption, pos, size, color=TAB, anchor=(0.5, 1), extra=()):
    return node(name, rect(anchor, pos=pos, size=size), image(ROUNDED, color, oid=oid + "Bg"),
                button(oid + "Bg", oid=oid), *extra,
                children=[label("Label", oid + "Label", caption, 44, (0.5, 0.5), (0, 0),
                                (size[0] - 20, size[1] - 10), TAB_TEXT)])


def group(shown):
    return {"$type": "CanvasGroup", "alpha": 1 if shown else 0, "interactable": shown, "blocksRaycasts": shown}


def levels_panel():
    level_button = node("LevelButton", rect((0.5, 1), size=(640, 110)), image(ROUNDED, "#8E44AD", oid="levelButtonBg"),
                        button("levelButtonBg", oid="levelButton"), active=False, oid="levelButtonTemplate",
                        children=[label("Label", "levelButtonLabel", "level", 46, (0.5, 0.5), (0, 0), (600, 90))])
    buttons = node("LevelButtons", rect((0, 0), (1, 1), size=(0, 0)),
                   {"$type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                    "padding": {"top": 40}, "childForceExpandWidth": False, "childForceExpandHeight": False},
                   oid="levelButtons", children=[level_button])
    return node("LevelsPanel", rect((0, 0), (1, 1), size=(0, 0)), group(True),
                {"$type": "LevelsPanel", "levelButtonPref": "#levelButton", "levelButtonParent": "#levelButtons"},
                oid="levelsPanel", children=[buttons])


def settings_panel():
    slider = node("GameSpeedSlider", rect((0.5, 1), pos=(0, -200), size=(700, 60)),
                  image(ROUNDED, "#D9CCE3", oid="gameSpeedTrack"),
                  {"$type": "Slider", "$id": "gameSpeedSlider", "targetGraphic": "#gameSpeedTrack",
                   "minValue": 0, "maxValue": 4, "value": 1, "fillRect": "#gameSpeedFill"},
                  children=[node("Fill", rect((0, 0), (0.25, 1), size=(0, 0)),
                                 image(ROUNDED, "#8E44AD", raycast=False), oid="gameSpeedFill")])
    cash = [text_button("AddCash%d" % i, "addCash%d" % i, caption, (0, -360 - i * 140), (520, 110), GREEN,
                        extra=[{"$type": "AddMoneyButton", "amount": amount}])
            for i, (amount, caption) in enumerate(CASH_AMOUNTS)]
    delete = text_button("DeleteAllData", "deleteAllData", "Delete all data", (0, -820), (520, 110), RED)
    return node("SettingsPanel", rect((0, 0), (1, 1), size=(0, 0)), group(False),
                {"$type": "SettingsPanel", "starterSceneIndex": 1, "gameSpeedSlider": "#gameSpeedSlider",
                 "gameSpeedText": "#gameSpeedText", "deleteAllDataButton": "#deleteAllData"},
                oid="settingsPanel",
                children=[label("GameSpeed", "gameSpeedText", "Game Speed: 1", 48, (0.5, 1), (0, -100), (700, 80), INK),
                          slider] + cash + [delete])


def overlay():
    box = node("Box", rect((0.5, 0.5), size=(900, 1500)), image(ROUNDED, PANEL_BG), children=[
        label("Title", "debugTitle", "DEBUG", 60, (0.5, 1), (0, -70), (600, 90), INK),
        text_button("Close", "debugClose", "X", (-70, -70), (100, 100), RED, anchor=(1, 1),
                    extra=[{"$type": "TestPanelButton"}]),
        text_button("LevelsTab", "levelsTab", "Levels", (-200, -190), (340, 100),
                    extra=[{"$type": "TestPanelButton", "panel": "#levelsPanel"}]),
        text_button("SettingsTab", "settingsTab", "Settings", (200, -190), (340, 100),
                    extra=[{"$type": "TestPanelButton", "panel": "#settingsPanel"}]),
        node("Panels", rect((0, 0), (1, 1), pos=(0, -130), size=(-40, -300)), oid="debugPanels",
             children=[levels_panel(), settings_panel()])])
    return {"name": "DebugOverlay", "id": "debugOverlay", "components": [
        {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 900},
        group(False),
        {"$type": "TestPanel", "mainCanvas": "#debugOverlay", "panelHolder": "#debugPanels"}],
        "children": [node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0, 0, 0, 0.6])), box]}


def main():
    write_data(OUT, {"objects": [overlay()]})


if __name__ == "__main__":
    main()
