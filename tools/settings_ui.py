"""The level's sound and settings objects: the audio pool with the background music, the
vibration player, the buttons' tap vibration, and the settings menu with its open button (a
gear at the top right) and its three switches. make_level.py adds `objects()` to the scene.
"""

from room_ui import CIRCLE, GREEN, GREY, INK, MATCH, REFERENCE, ROUNDED, WHITE, button, image, label, node, rect

MUSIC = "sounds/music_loop.wav"


def switch(name, y, caption):
    """One labelled on/off switch; the handle slides between the On and Off marks."""
    oid = name.lower()
    return node(name, rect((0.5, 1), pos=(0, y), size=(760, 130)), children=[
        label("Caption", oid + "Caption", caption, 46, (0, 0.5), (230, 0), (440, 80), INK, "MiddleLeft"),
        node("Switch", rect((1, 0.5), pos=(-120, 0), size=(200, 96)), image(ROUNDED, GREEN, oid=oid + "Bg"),
             button(oid + "Bg"),
             {"$type": "OnOffToggle", "$id": oid + "Toggle", "_toggleBackground": "#" + oid + "Bg",
              "_onBackgroundColor": GREEN, "_offBackgroundColor": GREY, "_onPos": "#" + oid + "OnPos",
              "_offPos": "#" + oid + "OffPos", "_toggleHandle": "#" + oid + "Handle", "_isOn": True},
             children=[node("On", rect((0.5, 0.5), pos=(50, 0), size=(10, 10)), oid=oid + "OnPos"),
                       node("Off", rect((0.5, 0.5), pos=(-50, 0), size=(10, 10)), oid=oid + "OffPos"),
                       node("Handle", rect((0.5, 0.5), pos=(50, 0), size=(84, 84)),
                            image(CIRCLE, WHITE, raycast=False), oid=oid + "Handle")])])


def settings_menu():
    box = node("Box", rect((0.5, 0.5), size=(880, 760)), image(ROUNDED, "#FFF8FC"), children=[
        label("Title", "settingsTitle", "SETTINGS", 60, (0.5, 1), (0, -80), (700, 90), INK),
        node("Close", rect((1, 1), pos=(-70, -70), size=(100, 100)), image(CIRCLE, "#E74C3C", oid="settingsCloseBg"),
             button("settingsCloseBg", oid="settingsClose"),
             children=[label("X", "settingsCloseX", "X", 50, (0.5, 0.5), (0, 0), (80, 80))]),
        switch("Music", -230, "Music"),
        switch("Sound", -380, "Sound effects"),
        switch("Vibration", -530, "Vibration")])
    return {"name": "SettingsMenu", "components": [
        {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 30},
        {"$type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"$type": "SettingsMenu", "_closeButton": "#settingsClose", "_musicToggle": "#musicToggle",
         "_soundEffectsToggle": "#soundToggle", "_vibrationToggle": "#vibrationToggle",
         "_musicSource": "#backgroundMusic"}],
        "children": [node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0, 0, 0, 0.55])), box]}


def settings_button():
    return {"name": "SettingsButtonCanvas", "components": [
        {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 11}],
        "children": [node("SettingsButton", rect((1, 1), pos=(-80, -170), size=(110, 110)),
                          image(CIRCLE, "#6A5A78", oid="settingsOpenBg"), button("settingsOpenBg"),
                          {"$type": "SettingsOpenButton"},
                          children=[label("Gear", "settingsGear", "=", 64, (0.5, 0.5), (0, 4), (90, 90))])]}


def haptic_buttons(objects, prefix):
    """What the editor's SetHaptics does for a generated scene or template: every button among
    `objects` (not inside placed templates) gets an id when it has none, and the references come
    back for a ButtonsHapticManagerr's `buttons`."""
    refs = []

    def visit(o):
        for comp in o.get("components", []):
            if comp.get("$type") == "Button":
                if "$id" not in comp:
                    comp["$id"] = "%sHaptic%d" % (prefix, len(refs))
                refs.append("#" + comp["$id"])
        for child in o.get("children", []):
            visit(child)

    for o in objects:
        visit(o)
    return refs


def register_haptic_buttons(objects):
    """Fills the level's ButtonsHapticManagerr (from objects() below) with the scene's buttons."""
    refs = haptic_buttons(objects, "level")
    for o in objects:
        for comp in o.get("components", []):
            if comp.get("$type") == "ButtonsHapticManagerr":
                comp["buttons"] = refs
    return objects


def objects():
    audio = {"name": "Audio", "components": [
        {"$type": "AudioManager"},
        {"$type": "VibrationManager", "androidVibration": "Tandemo/Vibration/Vibration.json",
         "iosVibration": "Tandemo/Vibration/Vibration.json"},
        {"$type": "ButtonsHapticManagerr"}],
        "children": [{"name": "BackgroundMusic", "components": [
            {"$type": "AudioSource", "$id": "backgroundMusic", "clip": MUSIC, "loop": True, "playOnEnable": True}]}]}
    return [audio, settings_button(), settings_menu()]
