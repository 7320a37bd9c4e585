"""The room interface of a level: the room strip, the unlock, can't-unlock and upgrade buttons
with their arrows, the next-room pop-up and the room upgrade panel, laid out for a phone held
upright (reference 1080 x 1920 canvas units) and written with the templates of a room button
and of an upgrade row. make_level.py adds `objects()` to the scene and calls `write_templates()`.
"""

import os

from data_file import ROOT, write_data
TEMPLATES = "templates/ui"
ROOM_BUTTON = TEMPLATES + "/RoomButton.template.json"
UPGRADE_ROW = TEMPLATES + "/RoomUpgradeRow.template.json"

REFERENCE = [1080, 1920]
MATCH = 0.5  # between the width's and the height's ratio: portrait and landscape both fit
ROUNDED = "sprites/button_rounded.png"
CIRCLE = "sprites/button_circle.png"
OFF = "sprites/button_rounded_off.png"  # a purchase the cash does not cover
GREEN, GREY, PURPLE, GOLD = "#2EAD4B", "#9E9E9E", "#8E44AD", "#F5B700"
INK, WHITE = "#3B2A4A", "#FFFFFF"


def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"$type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def node(name, placement, *components, children=None, active=True, oid=None):
    obj = {"name": name, "components": [placement] + list(components)}
    if oid:
        obj["id"] = oid
    if children:
        obj["children"] = children
    if not active:
        obj["active"] = False
    return obj


def image(sprite="", color=WHITE, oid=None, raycast=True, aspect=False):
    comp = {"$type": "Image", "sprite": sprite, "color": color}
    if oid:
        comp["$id"] = oid
    if not raycast:
        comp["raycastTarget"] = False
    if aspect:
        comp["preserveAspect"] = True
    return comp


def text(value, size, color=WHITE, align="MiddleCenter", oid=None):
    comp = {"$type": "Text", "text": value, "fontSize": size, "align": align, "color": color}
    if oid:
        comp["$id"] = oid
    return comp


def button(target, oid=None):
    comp = {"$type": "Button", "targetGraphic": "#" + target, "pressedColor": [0.8, 0.8, 0.8, 1]}
    if oid:
        comp["$id"] = oid
    return comp


def icon(name, oid, pos, size, sprite=""):
    return node(name, rect((0, 0.5), pos=pos, size=size), image(sprite, oid=oid, raycast=False, aspect=True))


def label(name, oid, value, size, anchor, pos, box, color=WHITE, align="MiddleCenter"):
    return node(name, rect(anchor, pos=pos, size=box), text(value, size, color, align, oid=oid))


def room_button_template():
    return {"name": "RoomButton", "components": [
        rect((0, 0.5), size=(190, 150)),
        image(ROUNDED, oid="background"),
        button("background"),
        {"$type": "RoomButton", "_background": "#background", "_roomIcon": "#icon", "_lock": "#lock",
         "_roomNameText": "#name", "_selectColor": "#FFD54F", "_unselectColor": "#FFFFFF"}],
        "children": [
            node("Icon", rect((0.5, 0.5), pos=(0, 14), size=(84, 84)),
                 image("sprites/room.png", oid="icon", raycast=False, aspect=True)),
            node("Lock", rect((1, 1), pos=(-30, -30), size=(54, 54)),
                 image("sprites/lock.png", raycast=False, aspect=True), oid="lock"),
            label("Name", "name", "", 24, (0.5, 0), (0, 24), (180, 34), INK)]}


def upgrade_row_template():
    return {"name": "RoomUpgradeRow", "components": [
        rect((0.5, 1), size=(900, 150)),
        image(ROUNDED, "#F6EEF9", raycast=False),
        {"$type": "RoomUpgradeRow", "_icon": "#icon", "_titleText": "#title", "_descriptionText": "#description",
         "_affordableButtonBackground": ROUNDED, "_unaffordableButtonBackground": OFF,
         "_upgradeButton": "#buy", "_upgradeCostIcon": "#costIcon", "_upgradeCostText": "#cost",
         "_maxLevelText": "#max"}],
        "children": [
            icon("Icon", "icon", (80, 0), (100, 100)),
            label("Title", "title", "", 40, (0, 0.5), (350, 28), (380, 56), INK, "MiddleLeft"),
            label("Description", "description", "", 26, (0, 0.5), (350, -30), (380, 60), "#6A5A78", "MiddleLeft"),
            node("Buy", rect((1, 0.5), pos=(-150, 0), size=(250, 110)),
                 image(ROUNDED, GREEN, oid="buyBg"), button("buyBg", oid="buy"), children=[
                     icon("CostIcon", "costIcon", (50, 0), (60, 60)),
                     label("Cost", "cost", "0", 38, (0, 0.5), (155, 0), (150, 70))]),
            node("Max", rect((1, 0.5), pos=(-150, 0), size=(250, 110)), text("MAX", 44, GOLD),
                 active=False, oid="max")]}


def bottom_bar():
    """The strip along the bottom edge, and above it the room's own button with its arrows."""
    strip = node("RoomStrip", rect((0, 0), (1, 0), pos=(0, 20), size=(-40, 170), pivot=(0.5, 0)),
                 {"$type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                  "controlChildWidth": False, "controlChildHeight": False,
                  "childForceExpandWidth": False, "childForceExpandHeight": False},
                 {"$type": "RoomButtonsManager", "_roomButton_PRF": ROOM_BUTTON,
                  "_firstButtonBackground": ROUNDED, "_middleButtonBackground": ROUNDED,
                  "_lastButtonBackground": ROUNDED})
    thumb = (0, 300)  # just above the strip, where the thumb rests
    upgrade = node("UpgradeButton", rect((0.5, 0), pos=thumb, size=(440, 140)),
                   image(ROUNDED, PURPLE, oid="upgradeBg"), button("upgradeBg"),
                   {"$type": "RoomUpgradeButton", "_prevRoomArrow": "#prevArrow", "_nextRoomArrow": "#nextArrow"},
                   children=[icon("Icon", "upgradeIcon", (70, 0), (90, 90), "sprites/arrow_up.png"),
                             label("Label", "upgradeText", "UPGRADE", 50, (0.5, 0.5), (40, 0), (300, 80))])
    unlock = node("UnlockButton", rect((0.5, 0), pos=thumb, size=(440, 140)),
                  image(ROUNDED, GREEN, oid="unlockBg"), button("unlockBg"), {"$type": "CanvasGroup"},
                  {"$type": "RoomUnlockButton", "_costIcon": "#unlockCostIcon", "_costText": "#unlockCost"},
                  children=[icon("Lock", "unlockLock", (60, 0), (80, 80), "sprites/lock.png"),
                            label("Title", "unlockTitle", "UNLOCK", 36, (0.5, 0.5), (30, 30), (300, 50)),
                            node("CostIcon", rect((0.5, 0.5), pos=(-30, -28), size=(52, 52)),
                                 image(oid="unlockCostIcon", raycast=False, aspect=True)),
                            label("Cost", "unlockCost", "0", 42, (0.5, 0.5), (70, -28), (180, 56))])
    cant = node("CantUnlockMarker", rect((0.5, 0), pos=thumb, size=(560, 140)),
                image(ROUNDED, GREY, raycast=False), {"$type": "RoomCantUnlockButton"},
                children=[icon("Lock", "cantLock", (60, 0), (80, 80), "sprites/lock.png"),
                          label("Text", "cantText", "Unlock the room before", 34, (0.5, 0.5), (40, 0), (440, 80))])
    arrows = [node(name, rect((0.5, 0), pos=(x, thumb[1]), size=(120, 120)),
                   image(CIRCLE, "#FFFFFF", oid=oid + "Bg"), button(oid + "Bg", oid=oid),
                   children=[node("Arrow", rect((0.5, 0.5), size=(70, 70)),
                                  image(sprite, raycast=False, aspect=True))])
              for name, oid, x, sprite in (("PrevRoom", "prevArrow", -390, "sprites/arrow_left.png"),
                                           ("NextRoom", "nextArrow", 390, "sprites/arrow_right.png"))]
    return [strip, unlock, cant, upgrade] + arrows


def next_room_pop_up():
    width = 300
    return node("NextRoomPopUp", rect((1, 0.5), pos=(width / 2, 260), size=(width, 150)),
                image(ROUNDED, GREEN, oid="popUpBg"), button("popUpBg"), {"$type": "NextRoomAvailablePopUp"},
                children=[icon("Room", "popUpIcon", (60, 0), (80, 80), "sprites/room.png"),
                          label("Text", "popUpText", "NEW ROOM!", 34, (0.5, 0.5), (40, 0), (200, 80))])


def upgrade_panel():
    box = node("Box", rect((0.5, 0.5), pos=(0, 40), size=(980, 1440)), image("", "#FFF8FC"), children=[
        label("Title", "panelTitle", "", 56, (0.5, 1), (0, -70), (760, 80), INK),
        node("Close", rect((1, 1), pos=(-70, -70), size=(100, 100)), image(CIRCLE, "#E74C3C", oid="closeBg"),
             button("closeBg", oid="close"), children=[label("X", "closeX", "X", 50, (0.5, 0.5), (0, 0), (80, 80))]),
        node("Platform", rect((0.5, 1), pos=(0, -190), size=(900, 120)), image(ROUNDED, "#FCE4EC", raycast=False),
             children=[icon("Icon", "platformIcon", (70, 0), (96, 96)),
                       label("Name", "platformName", "", 40, (0, 0.5), (400, 22), (560, 56), INK, "MiddleLeft"),
                       label("Level", "roomLevel", "", 34, (0, 0.5), (400, -30), (560, 46), "#6A5A78", "MiddleLeft")]),
        node("LevelBar", rect((0.5, 1), pos=(0, -290), size=(860, 44)), image(ROUNDED, "#E0D4E8", raycast=False),
             {"$type": "Slider", "$id": "levelBar", "interactable": False, "fillRect": "#levelFill"},
             children=[node("Fill", rect((0, 0), (0, 1), size=(0, 0)), image(ROUNDED, GOLD, raycast=False),
                            oid="levelFill")]),
        node("Stats", rect((0.5, 1), pos=(0, -380), size=(900, 90)), children=[
            icon("TimeIcon", "timeIcon", (60, 0), (64, 64), "sprites/arrow_right.png"),
            label("Time", "productionTime", "", 40, (0, 0.5), (210, 0), (200, 70), INK, "MiddleLeft"),
            icon("PriceIcon", "priceIcon", (500, 0), (64, 64)),
            label("Price", "productPrice", "", 40, (0, 0.5), (680, 0), (300, 70), INK, "MiddleLeft")]),
        node("LevelUp", rect((0.5, 1), pos=(-200, -510), size=(420, 130)), image(ROUNDED, GREEN, oid="levelUpBg"),
             button("levelUpBg", oid="levelUp"), children=[
                 label("Label", "levelUpText", "LEVEL UP", 34, (0.5, 0.5), (0, 30), (380, 50)),
                 node("CostIcon", rect((0.5, 0.5), pos=(-70, -26), size=(52, 52)),
                      image(oid="levelUpCostIcon", raycast=False, aspect=True)),
                 label("Cost", "levelUpCost", "", 42, (0.5, 0.5), (40, -26), (220, 56))]),
        node("Rewarded", rect((0.5, 1), pos=(220, -510), size=(380, 130)), image(ROUNDED, GOLD, oid="rewardedBg"),
             button("rewardedBg", oid="rewarded"), children=[
                 label("Label", "rewardedText", "FREE LEVEL", 34, (0.5, 0.5), (0, 30), (340, 50), INK),
                 label("Watch", "rewardedWatch", "watch a video", 28, (0.5, 0.5), (0, -26), (340, 46), INK)]),
        node("Max", rect((0.5, 1), pos=(0, -510), size=(700, 130)), text("MAX LEVEL", 60, GOLD), active=False,
             oid="maxLevel"),
        node("Rows", rect((0.5, 1), pos=(0, -610), size=(900, 800), pivot=(0.5, 1)),
             {"$type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperCenter",
              "controlChildWidth": False, "controlChildHeight": False,
              "childForceExpandWidth": False, "childForceExpandHeight": False}, oid="rows")])
    return {"name": "RoomUpgradePanel", "components": [
        {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 20},
        {"$type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"$type": "RoomUpgradePanel", "_roomTitleTxt": "#panelTitle", "_productionPlatformIcon": "#platformIcon",
         "_productionPlatformTitleText": "#platformName", "_roomLevelText": "#roomLevel",
         "_levelBarFill": "#levelBar", "_productionDurText": "#productionTime",
         "_productPriceText": "#productPrice", "_productPriceIcon": "#priceIcon", "_maxLevText": "#maxLevel",
         "_roomRewardedUpgradeButton": "#rewarded", "_roomUpgradeButton": "#levelUp",
         "_affordableButtonBackground": ROUNDED, "_unaffordableButtonBackground": OFF,
         "_roomUpgradeCostText": "#levelUpCost", "_roomUpgradeCostIcon": "#levelUpCostIcon",
         "_upgradeRowsParent": "#rows", "_upgradeRow_PRF": UPGRADE_ROW, "_closeButton": "#close"}],
        "children": [node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0, 0, 0, 0.55])), box]}


def objects():
    """The room interface's canvases; the HUD canvas of the level holds the sell buttons."""
    bar = {"name": "RoomInterface", "components": [
        {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 12}],
        "children": bottom_bar() + [next_room_pop_up()]}
    return [bar, upgrade_panel()]


def write_templates():
    for path, obj in ((ROOM_BUTTON, room_button_template()), (UPGRADE_ROW, upgrade_row_template())):
        write_data(os.path.join(ROOT, "assets", path), {"objects": [obj]})
