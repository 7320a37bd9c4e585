#!/usr/bin/env python3
"""Writes the manager interface templates under assets/templates/managers/:

ManagerButton   the button floating over a room (portrait, radial selling fill)
ManagerCard     one manager of the managers panel
ManagerUI       everything else, one object for a level scene: the canvas of the room buttons
                with their ManagerAssignButtonManager, the open button of the managers panel
                (bottom left, with its notification dot), and the assign, upgrade, not-found
                and managers panels (closed).

A level scene places ManagerUI before its rooms, so the rooms find the button manager when
they are created. Run from anywhere: python3 tools/manager_ui.py
"""

import os

import settings_ui

from data_file import ROOT, write_data
OUT = os.path.join(ROOT, "assets", "templates", "managers")
PATH = "templates/managers/{}.template.json"
UI_TEMPLATE = PATH.format("ManagerUI")  # what a level scene places
MANAGER_FONT = "fonts/manager.ttf"

ROUNDED = "sprites/button_rounded.png"
CIRCLE = "sprites/button_circle.png"
PORTRAIT = "sprites/manager.png"
PANEL_BG = [0.16, 0.11, 0.24, 0.96]
WHITE = "#FFFFFF"
GOLD = "#FFC83D"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    r = {"$type": "RectTransform", "anchorMin": [0, 0] if stretch else list(anchor),
         "anchorMax": [1, 1] if stretch else list(anchor), "anchoredPosition": list(pos),
         "sizeDelta": [0, 0] if stretch else list(size), "pivot": list(pivot)}
    return r


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def image(name, r, sprite="", color=WHITE, cid=None, extra=None, raycast=False, children=None):
    img = {"$type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if cid:
        img["$id"] = cid
    img.update(extra or {})
    return obj(name, [r, img], children)


def text(name, r, value, size=34, cid=None, align="MiddleCenter", color=WHITE, font=""):
    t = {"$type": "Text", "text": value, "fontSize": size, "align": align, "color": color}
    if cid:
        t["$id"] = cid
    if font:
        t["font"] = font
    return obj(name, [r, t])


def button(name, r, cid, label="", color="#2EAD4B", children=None, size=34, sprite=ROUNDED):
    bg = cid + "Bg"
    kids = list(children or [])
    if label:
        kids.append(text("Label", rect(stretch=True), label, size))
    return obj(name, [r, {"$type": "Image", "$id": bg, "sprite": sprite, "color": color},
                      {"$type": "Button", "$id": cid, "targetGraphic": "#" + bg,
                       "pressedColor": [0.8, 0.8, 0.8, 1]}], kids)


# The room buttons keep the landscape reference; the open button and the one-manager panels sit on
# the room interface's reference, so they line up with its arrows and offers; the managers panel
# (two rows of twelve cards) is scaled by the window's width.
LANDSCAPE = ([1920, 1080], 1)
PANEL = ([1080, 1920], 0.5)
COLLECTION = ([1920, 1080], 0)


def canvas(name, sort, components, children, closed=False, fit=LANDSCAPE):
    comps = [{"$type": "Canvas", "referenceResolution": fit[0], "matchWidthOrHeight": fit[1], "sortOrder": sort}]
    if closed:
        comps.append({"$type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False})
    return obj(name, comps + components, children)


def dim():
    return image("Dim", rect(stretch=True), color=[0, 0, 0, 0.55], raycast=True)


# ---- The button over a room ----------------------------------------------------------------

def manager_button():
    return obj("ManagerButton", [
        rect((0, 0), (0, 0), (124, 124)),
        {"$type": "Image", "$id": "bg", "sprite": CIRCLE, "color": "#3B2A55"},
        {"$type": "Button", "targetGraphic": "#bg", "pressedColor": [0.8, 0.8, 0.8, 1]},
        {"$type": "ManagerAssignButton", "_background": "#bg", "_icon": "#icon", "_fill": "#fill",
         "managerFont": MANAGER_FONT}], [
        image("Fill", rect(size=(124, 124)), CIRCLE, GOLD, "fill",
              {"fillMethod": "Radial360", "fillOrigin": "Top", "fillClockwise": True}),
        image("Face", rect(size=(98, 98)), CIRCLE, "#3B2A55"),
        image("Icon", rect(size=(78, 78)), PORTRAIT, WHITE, "icon", {"preserveAspect": True})])


# ---- A card of the managers panel ------------------------------------------------------------

def manager_card():
    return obj("ManagerCard", [
        rect(size=(136, 200)),
        {"$type": "Image", "$id": "bg", "sprite": ROUNDED, "color": "#5B4B8A"},
        {"$type": "Button", "$id": "button", "targetGraphic": "#bg", "pressedColor": [0.8, 0.8, 0.8, 1]},
        {"$type": "ManagerCard", "_notificationDot": "#dot", "_background": "#bg", "_icon": "#icon",
         "_levelText": "#level", "_managerName": "#name", "_requiredCardsText": "#cards",
         "_requiredCardsSlider": "#slider", "_lockedState": "#locked", "_unlockedState": "#unlocked",
         "_button": "#button"}], [
        image("Icon", rect((0.5, 1), (0, -52), (84, 84)), PORTRAIT, WHITE, "icon", {"preserveAspect": True}),
        {"id": "unlocked", "name": "Unlocked", "components": [rect(stretch=True)], "children": [
            text("Name", rect((0.5, 1), (0, -112), (132, 36)), "", 11, "name"),
            text("Level", rect((0.5, 0), (0, 62), (130, 28)), "Level 1", 22, "level", color=GOLD),
            obj("Slider", [rect((0.5, 0), (0, 28), (116, 26)),
                           {"$type": "Slider", "$id": "slider", "fillRect": "#sliderFill", "interactable": False,
                            "minValue": 0, "maxValue": 1, "value": 0}], [
                image("Track", rect(stretch=True), ROUNDED, "#231A33"),
                {"name": "Fill", "components": [
                    {"$type": "RectTransform", "$id": "sliderFill", "anchorMin": [0, 0], "anchorMax": [0, 1],
                     "sizeDelta": [0, 0], "pivot": [0, 0.5]},
                    {"$type": "Image", "sprite": ROUNDED, "color": "#4CD964", "raycastTarget": False}]}]),
            text("Cards", rect((0.5, 0), (0, 28), (116, 26)), "0/0", 18, "cards")]},
        {"id": "locked", "name": "Locked", "components": [rect(stretch=True)], "children": [
            image("Shade", rect(stretch=True), ROUNDED, [0.05, 0.03, 0.1, 0.7]),
            image("Lock", rect((0.5, 0.5), (0, -30), (56, 56)), "sprites/lock.png", WHITE,
                  extra={"preserveAspect": True})]},
        {"id": "dot", "name": "Dot", "active": False, "components": [
            rect((1, 1), (-12, -12), (30, 30)),
            {"$type": "Image", "sprite": CIRCLE, "color": "#FF3B30", "raycastTarget": False}]}])


# ---- Panels ----------------------------------------------------------------------------------

def display_parts(prefix):
    """The manager card of a panel: background, portrait, level, name, description, profits."""
    return [
        image("CardBg", rect((0.5, 0.5), (-250, 40), (300, 380)), ROUNDED, "#5B4B8A", prefix + "cardBg"),
        image("Portrait", rect((0.5, 0.5), (-250, 90), (200, 200)), PORTRAIT, WHITE, prefix + "icon",
              {"preserveAspect": True}),
        text("Level", rect((0.5, 0.5), (-250, -90), (280, 44)), "Level 1", 34, prefix + "level", color=GOLD),
        text("Name", rect((0.5, 0.5), (120, 170), (480, 56)), "", 38, prefix + "name"),
        text("Description", rect((0.5, 0.5), (120, 100), (480, 80)), "", 22, prefix + "desc"),
        text("Profit", rect((0.5, 0.5), (20, 20), (160, 56)), "x1", 44, prefix + "profit", color="#4CD964"),
        obj("Arrow", [rect((0.5, 0.5), (120, 20), (60, 40)),
                      {"$type": "Image", "$id": prefix + "arrowImg", "sprite": "sprites/arrow_right.png",
                       "raycastTarget": False}]),
        text("NextProfit", rect((0.5, 0.5), (220, 20), (160, 56)), "x1", 44, prefix + "next", color="#4CD964"),
    ]


def upgrade_area(prefix):
    return {"id": prefix + "upgrades", "name": "Upgrades", "components": [rect((0.5, 0.5), (120, -120), (480, 120))],
            "children": [
                button("StarButton", rect((0.5, 0.5), (-120, 0), (220, 110)), prefix + "star", children=[
                    text("Cards", rect((0.5, 1), (0, -28), (200, 40)), "0/0", 28, prefix + "cards"),
                    image("StarIcon", rect((0, 0), (36, 32), (40, 40)), "sprites/star.png", WHITE, prefix + "starIcon",
                          {"preserveAspect": True}),
                    text("Stars", rect((0.5, 0), (20, 32), (150, 40)), "0/0", 28, prefix + "stars")]),
                button("GemButton", rect((0.5, 0.5), (120, 0), (220, 110)), prefix + "gem", color="#2F80ED",
                       children=[
                           image("GemIcon", rect((0, 0.5), (40, 0), (48, 48)), "sprites/diamond.png", WHITE,
                                 prefix + "gemIcon", {"preserveAspect": True}),
                           text("Gems", rect((0.5, 0.5), (24, 0), (140, 56)), "0", 40, prefix + "gems")])]}


def display_fields(prefix):
    return {"_closeButton": "#" + prefix + "close", "_cardBackground": "#" + prefix + "cardBg",
            "_managerIcon": "#" + prefix + "icon", "_levelText": "#" + prefix + "level",
            "_managerNameText": "#" + prefix + "name", "_managerDescriptionText": "#" + prefix + "desc",
            "_curProfitText": "#" + prefix + "profit", "_nextProfitText": "#" + prefix + "next",
            "_affordableButtonBackground": ROUNDED, "_unaffordableButtonBackground": ROUNDED,
            "_upgradeButtonsParent": "#" + prefix + "upgrades", "_starUpgradeButton": "#" + prefix + "star",
            "_cardCostText": "#" + prefix + "cards", "_starCostIcon": "#" + prefix + "starIcon",
            "_starCostText": "#" + prefix + "stars", "_gemUpgradeButton": "#" + prefix + "gem",
            "_gemCostIcon": "#" + prefix + "gemIcon", "_gemCostText": "#" + prefix + "gems"}


def window(children, size=(1000, 560)):
    return obj("Window", [rect(size=size), {"$type": "Image", "sprite": ROUNDED, "color": PANEL_BG,
                                            "raycastTarget": True}], children)


def close_button(prefix):
    return button("Close", rect((1, 1), (-40, -40), (64, 64)), prefix + "close", "X", "#E74C3C", size=30)



def assign_panel():
    p = "assign_"
    fields = display_fields(p)
    fields.update({"$type": "ManagerAssignPanel", "_tierRequirementText": "#" + p + "tier",
                   "_tierRequirementCheckmark": "#" + p + "tierCheck", "_levelRequirementText": "#" + p + "reqLevel",
                   "_levelRequirementCheckmark": "#" + p + "levelCheck", "_automateButton": "#" + p + "automate"})
    check = lambda cid, y: {"id": cid, "name": "Check", "components": [
        rect((0.5, 0.5), (380, y), (40, 40)), {"$type": "Image", "sprite": CIRCLE, "color": "#4CD964",
                                               "raycastTarget": False}]}
    requirements = [
        text("Needs", rect((0.5, 0.5), (120, -20), (480, 34)), "Needs", 24, align="MiddleLeft", color=GOLD),
        text("Tier", rect((0.5, 0.5), (160, -60), (300, 36)), "", 28, p + "tier", "MiddleLeft"),
        check(p + "tierCheck", -60),
        text("ReqLevel", rect((0.5, 0.5), (160, -100), (300, 36)), "", 28, p + "reqLevel", "MiddleLeft"),
        check(p + "levelCheck", -100),
    ]
    automate = button("Automate", rect((0.5, 0.5), (120, -190), (300, 90)), p + "automate", "AUTOMATE", size=36)
    area = upgrade_area(p)
    area["components"][0]["anchoredPosition"] = [120, -190]
    return canvas("ManagerAssignPanel", 20, [fields], [
        dim(), window(display_parts(p) + requirements + [area, automate, close_button(p)] +
                      [{"name": "UpgradeEffect", "components": [{"$type": "ParticleBurst", "count": 16}]}])],
        closed=True, fit=PANEL)


def upgrade_panel():
    p = "upgrade_"
    fields = display_fields(p)
    fields.update({"$type": "ManagerUpgradePanel", "_profitArrow": "#" + p + "arrow", "_maxText": "#" + p + "max"})
    parts = display_parts(p)
    parts[6]["id"] = p + "arrow"
    maxed = text("Max", rect((0.5, 0.5), (120, -120), (400, 80)), "MAX", 56, color=GOLD)
    maxed["id"] = p + "max"
    return canvas("ManagerUpgradePanel", 21, [fields], [
        dim(), window(parts + [upgrade_area(p), maxed, close_button(p)] +
                      [{"name": "UpgradeEffect", "components": [{"$type": "ParticleBurst", "count": 16}]}])],
        closed=True, fit=PANEL)


def not_found_panel():
    return canvas("ManagerNotFoundPanel", 22, [{"$type": "ManagerNotFoundPanel"}], [
        dim(), window([
            text("Title", rect((0.5, 0.5), (0, 60), (640, 60)), "No manager here yet", 44, color=GOLD),
            text("Hint", rect((0.5, 0.5), (0, -10), (640, 60)), "Find manager cards to hire one for this room", 26),
            button("Ok", rect((0.5, 0.5), (0, -100), (240, 84)), "notFoundOk", "OK")], size=(720, 320))],
        closed=True, fit=PANEL)


def managers_panel():
    row = lambda name, cid: {"id": cid, "name": name, "components": [
        rect(size=(1720, 210)), {"$type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter",
                                 "controlChildWidth": False, "controlChildHeight": False,
                                 "childForceExpandWidth": False, "childForceExpandHeight": False}]}
    content = obj("Content", [rect((0.5, 0.5), (0, -40), (1720, 560)),
                              {"$type": "VerticalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                               "controlChildWidth": False, "controlChildHeight": False,
                               "childForceExpandWidth": False, "childForceExpandHeight": False}],
                  [row("Found", "foundCards"), row("ToBeFound", "toBeFoundCards")])
    return canvas("ManagersPanel", 19, [{"$type": "ManagersPanel", "_closeButton": "#managersclose",
                                         "_foundCardsText": "#foundText", "_foundCardsParent": "#foundCards",
                                         "_toBeFoundCardsParent": "#toBeFoundCards",
                                         "_managerCard_PRF": PATH.format("ManagerCard")}], [
        dim(), window([
            text("Header", rect((0.5, 1), (0, -50), (800, 70)), "FOUND 0/0", 52, "foundText", color=GOLD),
            content, close_button("managers")], size=(1800, 760))], closed=True, fit=COLLECTION)



def open_button(room_record):
    # On the room interface's reference, left of the room between the offers and the left arrow.
    return canvas("ManagersOpenButtonCanvas", 11, [], [obj("ManagersOpenButton", [
        rect((0, 0), (150, 520), (170, 170)),
        {"$type": "Image", "$id": "openBg", "sprite": CIRCLE, "color": "#5B4B8A"},
        {"$type": "Button", "targetGraphic": "#openBg", "pressedColor": [0.8, 0.8, 0.8, 1]},
        {"$type": "CanvasGroup"},
        dict({"$type": "ManagersPanelOpenButton", "_notificationDot": "#openDot"},
             **({"roomCondition": room_record} if room_record else {}))], [
        image("Icon", rect(size=(110, 110)), PORTRAIT, WHITE, extra={"preserveAspect": True}),
        text("Label", rect((0.5, 0), (0, -22), (260, 44)), "MANAGERS", 34, color="#5B4B8A"),
        {"id": "openDot", "name": "Dot", "active": False, "components": [
            rect((1, 1), (-20, -20), (50, 50)),
            {"$type": "Image", "sprite": CIRCLE, "color": "#FF3B30", "raycastTarget": False}]}])],
                  fit=PANEL)


def manager_ui(room_record):
    """The whole interface; `room_record` is the room whose unlock shows the open button (none: at once)."""
    parts = [canvas("ManagerButtons", 5, [{"$type": "ManagerAssignButtonManager",
                                           "managerAssignButton_PRF": PATH.format("ManagerButton")}], []),
             open_button(room_record), managers_panel(), assign_panel(), upgrade_panel(), not_found_panel()]
    # The panels' buttons give the tap vibration; the assign buttons register when they are made.
    haptics = {"$type": "ButtonsHapticManagerr", "buttons": settings_ui.haptic_buttons(parts, "managers")}
    return obj("ManagerUI", [haptics], parts)


def write(name, root):
    write_data(os.path.join(OUT, name + ".template.json"), {"objects": [root]})


def main():
    write("ManagerButton", manager_button())
    write("ManagerCard", manager_card())
    # No room condition: the first room of every level is free, so the button shows at once.
    write("ManagerUI", manager_ui(""))


if __name__ == "__main__":
    main()
