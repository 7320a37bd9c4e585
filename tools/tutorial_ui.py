"""The level's stage tutorial: the tutorial manager with its stages in the order a new player
meets them (sell a product, add a worker, hire a manager, open the level chest in Room3,
visit the next room), the overlay that dims the screen around its spotlight and points with
a hand, and the hint shown after the visit. make_level.py adds `objects()` to the scene.
"""

from room_ui import INK, MATCH, REFERENCE, ROUNDED, image, label, node, rect

HAND = "sprites/hand_pointer.png"
DIM = [0.05, 0.02, 0.1, 0.72]
CHEST = "Rooms/Room3/Contents/LevelChest"  # shop_ui.room_chest places it
NEXT_ROOM = "#nextArrow"  # room_ui.bottom_bar's arrow to the next room

# (kind, event name, may the player change rooms meanwhile, extra fields)
STAGES = [
    ("SellProductStage", "SellProduct", False, {}),
    ("AddWorkerStage", "AddWorker", False, {}),
    # A new player has no manager yet: the stage hands over the first candidate's first card.
    ("HireManagerStage", "HireManager", False, {"_starterCards": 1}),
    ("OpenChestStage", "OpenChest", True, {"_chest": CHEST}),
    ("VisitNextRoom", "VisitNextRoom", False, {"nextRoomButton": NEXT_ROOM, "earnMoneyText": "#earnMoneyHint"}),
]


def overlay():
    """The overlay: the four dimming pieces first (laid around the spotlight at run time), then
    the spotlight and the hand; it starts closed."""
    pieces = [node(name, rect((0.5, 0.5), size=(0, 0)), image("", DIM)) for name in ("Top", "Bottom", "Left", "Right")]
    return {"name": "TutorialOverlay", "components": [
        {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 45},
        {"$type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"$type": "ClickTutorial", "_mask": "#tutorialMask", "_hand": "#tutorialHand", "_dim": "#tutorialDim"}],
        "children": [
            node("Dim", rect((0, 0), (1, 1), size=(0, 0)), oid="tutorialDim", children=pieces),
            node("Spotlight", rect((0.5, 0.5), size=(100, 100)),
                 image(ROUNDED, [1, 1, 1, 0.12], raycast=False), oid="tutorialMask"),
            node("Hand", rect((0.5, 0.5), size=(150, 150)), image(HAND, raycast=False, aspect=True),
                 oid="tutorialHand", active=False)]}


def hints():
    hint = node("EarnMoney", rect((0.5, 0.5), pos=(0, 260), size=(860, 150)), image(ROUNDED, "#FFF8FC", raycast=False),
                oid="earnMoneyHint", active=False,
                children=[label("Text", "earnMoneyText", "Earn money to unlock the next room!", 44, (0.5, 0.5), (0, 0),
                                (800, 120), INK)])
    return {"name": "TutorialHints", "components": [
        {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": 44}],
        "children": [hint]}


def manager():
    stages = []
    for kind, event, can_swipe, fields in STAGES:
        comp = {"$type": kind, "stageEventName": event, "canSwipeRoom": can_swipe}
        comp.update(fields)
        stages.append({"name": event, "components": [comp]})
    return {"name": "Tutorial", "components": [{"$type": "TutorialManeger", "_baypassTutorial": False}],
            "children": stages}


def objects():
    return [manager(), overlay(), hints()]
