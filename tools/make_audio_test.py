#!/usr/bin/env python3
"""Writes the audio test screen, assets/scenes/audio_test.scene.json: the audio pool (the driver switches
both groups on, there being no settings menu here), and a canvas whose two drop-downs list the audio ids, with buttons that
play, stop and set the volume (from a slider) of the chosen music and sound effect, switches
that loop them, and a button that stops every sound. Open it with
`factory play --scene audio_test`.

Run from anywhere: python3 tools/make_audio_test.py
"""

import os

from data_file import ROOT, write_data
from room_ui import INK, MATCH, REFERENCE, ROUNDED, WHITE, button, image, label, node, rect
from settings_ui import switch

OUT = os.path.join(ROOT, "assets", "scenes", "audio_test.scene.json")
PURPLE, RED = "#6A5A78", "#E74C3C"


def text_button(oid, caption, pos, width=300, color=PURPLE):
    return node(oid, rect((0.5, 1), pos=pos, size=(width, 110)), image(ROUNDED, color, oid=oid + "Bg"),
                button(oid + "Bg", oid=oid),
                children=[label("Label", oid + "Label", caption, 40, (0.5, 0.5), (0, 0), (width - 20, 90))])


def volume_slider(oid, pos):
    return node(oid, rect((0.5, 1), pos=pos, size=(420, 56)), image(ROUNDED, "#D9CCE3", oid=oid + "Track"),
                {"$type": "Slider", "$id": oid, "targetGraphic": "#" + oid + "Track", "minValue": 0, "maxValue": 1,
                 "value": 1, "fillRect": "#" + oid + "Fill"},
                children=[node("Fill", rect((0, 0), (1, 1), size=(0, 0)), image(ROUNDED, "#8E44AD", raycast=False),
                               oid=oid + "Fill")])


def dropdown(oid, pos):
    item = node("Item", rect((0.5, 1), pos=(0, -55), size=(600, 100)), image(ROUNDED, "#FFFFFF", oid=oid + "ItemBg"),
                button(oid + "ItemBg", oid=oid + "Item"),
                children=[label("Label", oid + "ItemLabel", "", 40, (0.5, 0.5), (0, 0), (560, 90), INK)])
    lst = node("List", rect((0.5, 0), pos=(0, 0), size=(600, 520), pivot=(0.5, 1)), image(ROUNDED, "#EADCF2"),
               oid=oid + "List", children=[item])
    return node(oid, rect((0.5, 1), pos=pos, size=(600, 100)), image(ROUNDED, "#FFFFFF", oid=oid + "Bg"),
                {"$type": "Dropdown", "$id": oid, "targetGraphic": "#" + oid + "Bg", "captionText": "#" + oid + "Caption",
                 "list": "#" + oid + "List", "itemTemplate": "#" + oid + "Item"},
                children=[label("Caption", oid + "Caption", "", 44, (0.5, 0.5), (0, 0), (560, 90), INK), lst])


def column(kind, x):
    """One column: the drop-down at the top, then play, stop, the volume and the loop switch."""
    loop = switch(kind.capitalize() + "Loop", -1020, "Loop")
    loop["components"][0]["anchoredPosition"] = [x, -1020]
    loop["components"][0]["sizeDelta"] = [500, 130]
    toggle = loop["children"][1]
    for comp in toggle["components"]:
        if comp["$type"] == "OnOffToggle":
            comp["_isOn"] = False  # not looping until switched on
        if comp["$type"] == "Image":
            comp["color"] = "#9E9E9E"
    toggle["children"][2]["components"][0]["anchoredPosition"] = [-50, 0]
    return [
        label(kind + "Title", kind + "Title", "Music" if kind == "music" else "Sound effect", 50, (0.5, 1),
              (x, -200), (500, 80), INK),
        text_button(kind + "Play", "Play", (x, -460)),
        text_button(kind + "Stop", "Stop", (x, -600)),
        volume_slider(kind + "Volume", (x, -740)),
        text_button(kind + "SetVolume", "Set volume", (x, -860)),
        loop,
    ]


def scene():
    music, sfx = column("music", -270), column("sfx", 270)
    # The drop-downs come last, so their open lists draw over the buttons below them.
    children = [label("Heading", "heading", "AUDIO TEST", 64, (0.5, 1), (0, -90), (900, 100), INK)] + music + sfx + [
        text_button("stopAll", "Stop all sounds", (0, -1240), 600, RED),
        dropdown("musicDropdown", (-270, -320)), dropdown("sfxDropdown", (270, -320))]
    # Fit the drop-downs into the two columns.
    for d in children[-2:]:
        d["components"][0]["sizeDelta"] = [500, 100]
    return {"objects": [
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
         "components": [{"$type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 100,
                         "background": "#F3C6D8"}]},
        {"name": "Audio", "components": [{"$type": "AudioManager"}]},
        {"name": "AudioTest", "components": [
            {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH},
            {"$type": "TestAudioManager", "_musicDropdown": "#musicDropdown", "_sfxDropdown": "#sfxDropdown",
             "_playMusicButton": "#musicPlay", "_playSfxButton": "#sfxPlay", "_stopMusicButton": "#musicStop",
             "_stopSfxButton": "#sfxStop", "_stopAllButton": "#stopAll", "_musicVolume": "#musicVolume",
             "_sfxVolume": "#sfxVolume", "_setMusicVolumeButton": "#musicSetVolume",
             "_setSfxVolumeButton": "#sfxSetVolume", "_musicLoop": "#musicloopToggle", "_sfxLoop": "#sfxloopToggle"}],
         "children": children},
    ]}


def main():
    write_data(OUT, scene())


if __name__ == "__main__":
    main()
