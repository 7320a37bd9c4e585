"""The shop interface of a level: the shop and renovate buttons, the shop panel (diamond packs
and a star pack), the renovation panel with its rewards, the chest opening screen, and the
chest placed in a room. make_level.py adds `objects()` to the scene and `room_chest(name)` to
a room's contents. Shares the room interface's layout helpers and canvas size.
"""

from room_ui import (CIRCLE, GOLD, GREEN, GREY, INK, MATCH, PURPLE, REFERENCE, ROUNDED, OFF, WHITE, button, icon,
                     image, label, node, rect, text)

CHEST_ITEM = "templates/shop/ChestItem.template.json"
CHEST_RESOURCE = "templates/shop/ChestResource.template.json"
SHOP_CHESTS = [("CommonChest", -225), ("EpicChest", 225)]  # records of Tandemo/Chests, x in the shop
LEVEL1_ROOMS = ["Room1_FruitField", "Room2_JuicePress", "Room3_CandyKitchen", "Room4_ChocolateWorks",
                "Room5_StrawBarn"]
CHEST_SPRITE = "sprites/chest.png"
GEM_PACKS = [("GemPack1", 80), ("GemPack2", 500), ("GemPack3", 1200)]
RENOVATE_REWARDS = [("Diamond", 100), ("Star", 50), ("Cash", 0)]
RENOVATE_COST = 250000


def canvas(order):
    return {"$type": "Canvas", "referenceResolution": REFERENCE, "matchWidthOrHeight": MATCH, "sortOrder": order}


def hidden_group():
    return {"$type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}


def close_button(oid):
    return node("Close", rect((1, 1), pos=(-70, -70), size=(100, 100)), image(CIRCLE, "#E74C3C", oid=oid + "Bg"),
                button(oid + "Bg", oid=oid), children=[label("X", oid + "X", "X", 50, (0.5, 0.5), (0, 0), (80, 80))])


def open_buttons():
    shop = node("ShopButton", rect((0, 1), pos=(110, -190), size=(180, 110)), image(ROUNDED, GOLD, oid="shopBg"),
                button("shopBg"), {"$type": "IAP_ShopPanelOpenButton"},
                children=[label("Label", "shopText", "SHOP", 44, (0.5, 0.5), (0, 0), (170, 90), INK)])
    renovate = node("RenovateButton", rect((1, 1), pos=(-130, -190), size=(220, 110)),
                    image(ROUNDED, PURPLE, oid="renovateOpenBg"), button("renovateOpenBg"), {"$type": "CanvasGroup"},
                    {"$type": "RenovateOpenButton",
                     "roomCondition": "Tandemo/Rooms/Level1/%s.json" % LEVEL1_ROOMS[-1],
                     "notificationDot": "ShopInterface/RenovateButton/Dot"},
                    children=[label("Label", "renovateOpenText", "RENOVATE", 34, (0.5, 0.5), (0, 0), (210, 90)),
                              node("Dot", rect((1, 1), pos=(-8, -8), size=(40, 40)),
                                   image(CIRCLE, "#E74C3C", raycast=False), active=False)])
    return {"name": "ShopInterface", "components": [canvas(14)], "children": [shop, renovate]}


def gem_pack(name, amount, y):
    oid = name[0].lower() + name[1:]
    return node(name, rect((0.5, 1), pos=(0, y), size=(900, 160)), image(ROUNDED, "#E3F2FD", raycast=False),
                {"$type": "GemShopObj", "_offerId": name, "_priceText": "#" + oid + "Price", "_gemAmount": amount,
                 "_amountText": "#" + oid + "Amount"},
                children=[icon("Icon", oid + "Icon", (90, 0), (110, 110), "sprites/diamond.png"),
                          label("Amount", oid + "Amount", "", 54, (0, 0.5), (330, 0), (300, 80), INK, "MiddleLeft"),
                          node("Take", rect((1, 0.5), pos=(-170, 0), size=(280, 110)),
                               image(ROUNDED, GREEN, oid=oid + "TakeBg"), button(oid + "TakeBg"),
                               children=[label("Price", oid + "Price", "TAKE", 42, (0.5, 0.5), (0, 0), (260, 90))])])


def star_pack(y):
    return node("StarPack", rect((0.5, 1), pos=(0, y), size=(900, 160)), image(ROUNDED, "#FFF8E1", raycast=False),
                {"$type": "StarPack", "_normalButtonImage": ROUNDED, "_grayoutButtonImage": OFF,
                 "_buyButton": "#starBuy", "_costIcon": "#starCostIcon", "_costText": "#starCost",
                 "_starAmountText": "#starAmount", "_costAmount": 60, "_starAmount": 25},
                children=[icon("Icon", "starIcon", (90, 0), (110, 110), "sprites/star.png"),
                          label("Amount", "starAmount", "", 54, (0, 0.5), (330, 0), (300, 80), INK, "MiddleLeft"),
                          node("Buy", rect((1, 0.5), pos=(-170, 0), size=(280, 110)),
                               image(ROUNDED, PURPLE, oid="starBuyBg"), button("starBuyBg", oid="starBuy"),
                               children=[node("CostIcon", rect((0.5, 0.5), pos=(-60, 0), size=(60, 60)),
                                              image(oid="starCostIcon", raycast=False, aspect=True)),
                                         label("Cost", "starCost", "", 44, (0.5, 0.5), (40, 0), (160, 80))])])


def shop_chest(record, x):
    oid = record[0].lower() + record[1:]
    timer = node("Timer", rect((0.5, 1), pos=(0, -40), size=(400, 50)), {"$type": "IAP_Timer",
                 "_timerId": "CommonChestTimer", "_prefix": ""}, active=False,
                 children=[label("Text", oid + "TimerText", "", 34, (0.5, 0.5), (0, 0), (400, 50), "#C0392B")])
    return node(record, rect((0.5, 1), pos=(x, -1080), size=(430, 400)), image(ROUNDED, "#EDE7F6", raycast=False),
                {"$type": "IAP_Chest", "_chestSO": "Tandemo/Chests/%s.json" % record,
                 "_adIcon": "sprites/arrow_right.png", "_normalButtonImage": ROUNDED, "_grayoutButtonImage": OFF,
                 "_titleText": "#" + oid + "Title", "_chestIcon": "#" + oid + "Icon", "_buyButton": "#" + oid + "Buy",
                 "_costIcon": "#" + oid + "CostIcon", "_costText": "#" + oid + "Cost",
                 "timer": "ShopPanel/Box/%s/Timer" % record},
                children=[timer,
                          label("Title", oid + "Title", "", 40, (0.5, 1), (0, -90), (400, 60), INK),
                          node("Icon", rect((0.5, 0.5), pos=(0, 10), size=(170, 150)),
                               image(CHEST_SPRITE, oid=oid + "Icon", raycast=False, aspect=True)),
                          node("Buy", rect((0.5, 0), pos=(0, 70), size=(300, 100)),
                               image(ROUNDED, GREEN, oid=oid + "BuyBg"), button(oid + "BuyBg", oid=oid + "Buy"),
                               children=[node("CostIcon", rect((0.5, 0.5), pos=(-70, 0), size=(56, 56)),
                                              image(oid=oid + "CostIcon", raycast=False, aspect=True)),
                                         label("Cost", oid + "Cost", "", 42, (0.5, 0.5), (30, 0), (180, 70))])])


def shop_panel():
    packs = [gem_pack(name, amount, -200 - 190 * i) for i, (name, amount) in enumerate(GEM_PACKS)]
    box = node("Box", rect((0.5, 0.5), pos=(0, 0), size=(980, 1500)), image("", "#FFF8FC"), children=[
        label("Title", "shopTitle", "SHOP", 64, (0.5, 1), (0, -70), (700, 90), INK), close_button("shopClose")]
        + packs + [star_pack(-200 - 190 * len(GEM_PACKS))] + [shop_chest(r, x) for r, x in SHOP_CHESTS])
    return {"name": "ShopPanel", "components": [canvas(22), hidden_group(),
                                                 {"$type": "IAP_ShopPanel", "_closeButton": "#shopClose"}],
            "children": [node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0, 0, 0, 0.55])), box]}


def chest_panel():
    box = node("Box", rect((0.5, 0.5), pos=(0, 0), size=(900, 1100)), image("", "#FFF8FC"), children=[
        label("Title", "chestTitle", "", 60, (0.5, 1), (0, -70), (700, 90), INK), close_button("chestClose"),
        node("Icon", rect((0.5, 1), pos=(0, -300), size=(300, 260)),
             image(CHEST_SPRITE, oid="chestPanelIcon", raycast=False, aspect=True)),
        node("Contents", rect((0.5, 0.5), pos=(0, -30), size=(860, 200)),
             {"$type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
              "controlChildWidth": False, "controlChildHeight": False,
              "childForceExpandWidth": False, "childForceExpandHeight": False}, oid="chestContents"),
        node("Timer", rect((0.5, 0), pos=(0, 300), size=(700, 60)), active=False, oid="chestTimer",
             children=[label("Text", "chestTimerText", "", 40, (0.5, 0.5), (0, 0), (700, 60), "#C0392B")]),
        node("Buy", rect((0.5, 0), pos=(0, 140), size=(420, 130)), image(ROUNDED, GREEN, oid="chestBuyBg"),
             button("chestBuyBg", oid="chestBuy"),
             children=[node("CostIcon", rect((0.5, 0.5), pos=(-90, 0), size=(70, 70)),
                            image(oid="chestCostIcon", raycast=False, aspect=True)),
                       label("Cost", "chestCost", "", 50, (0.5, 0.5), (40, 0), (240, 80))])])
    return {"name": "ChestPanel", "components": [
        canvas(24), hidden_group(),
        {"$type": "IAP_ChestPanel", "_normalButtonImage": ROUNDED, "_grayoutButtonImage": OFF,
         "_closeButton": "#chestClose", "_buyButton": "#chestBuy", "_chestIcon": "#chestPanelIcon",
         "_costIcon": "#chestCostIcon", "_costAmountText": "#chestCost", "_titleText": "#chestTitle",
         "_chestResource_PRF": CHEST_RESOURCE, "_resourcesParent": "#chestContents", "_timerParent": "#chestTimer",
         "_timerText": "#chestTimerText"}],
        "children": [node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0, 0, 0, 0.55])), box]}


def reward_view(resource, amount, x):
    sprites = {"Diamond": "sprites/diamond.png", "Star": "sprites/star.png", "Cash": "sprites/cash.png"}
    return node(resource, rect((0.5, 0.5), pos=(x, 0), size=(200, 220)), image(ROUNDED, "#F3E5F5", raycast=False),
                children=[icon("Icon", "reward" + resource + "Icon", (100, 30), (120, 120), sprites[resource]),
                          label("Amount", "reward" + resource + "Amount", "X%d" % amount, 40, (0.5, 0), (0, 40),
                                (190, 60), INK)])


def renovate_panel():
    rewards = [(r, a) for r, a in RENOVATE_REWARDS if a > 0]
    levels = [node("Prev", rect((0.5, 1), pos=(-240, -300), size=(380, 300)), image(ROUNDED, "#FCE4EC", raycast=False),
                   children=[node("Image", rect((0.5, 0.5), pos=(0, 30), size=(180, 180)),
                                  image("sprites/room.png", oid="prevImage", raycast=False, aspect=True)),
                             label("Title", "prevTitle", "", 40, (0.5, 0), (0, 40), (360, 60), INK)]),
              node("Arrow", rect((0.5, 1), pos=(0, -300), size=(90, 90)),
                   image("sprites/arrow_right.png", raycast=False, aspect=True)),
              node("Next", rect((0.5, 1), pos=(240, -300), size=(380, 300)), image(ROUNDED, "#E8F5E9", raycast=False),
                   children=[node("Image", rect((0.5, 0.5), pos=(0, 30), size=(180, 180)),
                                  image("sprites/room.png", oid="nextImage", raycast=False, aspect=True)),
                             label("Title", "nextTitle", "", 40, (0.5, 0), (0, 40), (360, 60), INK)])]
    reward_row = node("Rewards", rect((0.5, 1), pos=(0, -650), size=(900, 300)), children=[
        label("Caption", "rewardsCaption", "REWARDS", 44, (0.5, 1), (0, -10), (600, 60), INK)] + [
        reward_view(r, a, (i - (len(rewards) - 1) / 2) * 240) for i, (r, a) in enumerate(rewards)])
    renovate = node("Renovate", rect((0.5, 0), pos=(0, 120), size=(520, 150)), image(ROUNDED, GREEN, oid="renovateBg"),
                    button("renovateBg", oid="renovate"),
                    children=[label("Label", "renovateLabel", "RENOVATE", 40, (0.5, 0.5), (0, 32), (480, 60)),
                              icon("CashIcon", "renovateCashIcon", (150, -30), (56, 56), "sprites/cash.png"),
                              label("Cost", "renovateCost", "", 44, (0.5, 0.5), (40, -30), (260, 60))])
    requirements = node("Requirements", rect((0.5, 0), pos=(0, 120), size=(820, 150)),
                        image(ROUNDED, GREY, raycast=False),
                        children=[label("Text", "requirementsText", "Bring every room to its maximum level", 36,
                                        (0.5, 0.5), (0, 0), (780, 120))])
    box = node("Box", rect((0.5, 0.5), pos=(0, 0), size=(980, 1300)), image("", "#FFF8FC"), children=[
        label("Title", "renovateTitle", "RENOVATION", 64, (0.5, 1), (0, -70), (760, 90), INK),
        close_button("renovateClose")] + levels + [reward_row, renovate, requirements])
    items = [{"isManagerCard": False, "managerId": "None", "resourceId": r, "amount": a} for r, a in rewards]
    panel = {"$type": "RenovatePanel", "prevStr": "Candy Factory", "prevIcon": "sprites/room.png",
             "nextStr": "Level 2", "nextIcon": "sprites/room.png", "isComingSoon": False,
             "chestIcon": CHEST_SPRITE, "items": items,
             "roomAr": ["Tandemo/Rooms/Level1/%s.json" % r for r in LEVEL1_ROOMS], "renovateCost": RENOVATE_COST,
             "prevTitle": "#prevTitle", "prevImage": "#prevImage", "nextTitle": "#nextTitle",
             "nextImage": "#nextImage", "rewardLayout": "RenovatePanel/Box/Rewards", "renovateButton": "#renovate",
             "renovateRequirements": "RenovatePanel/Box/Requirements"}
    panel["closeButton"] = "#renovateClose"
    return {"name": "RenovatePanel", "components": [canvas(22), hidden_group(), panel],
            "children": [node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0, 0, 0, 0.55])), box]}


def chest_open_panel():
    chest = node("Chest", rect((0.5, 0.5), pos=(0, 120), size=(420, 420)),
                 image(CHEST_SPRITE, oid="openChestIcon", raycast=False, aspect=True), {"$type": "ChestOpenAnim"})
    children = [
        node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0.1, 0.05, 0.2, 0.85])),
        node("Title", rect((0.5, 1), pos=(0, -330), size=(800, 110)), text("YOU GOT", 72, GOLD), oid="openTitle"),
        chest,
        node("Items", rect((0.5, 0.5), pos=(0, 60), size=(1000, 300)),
             {"$type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
              "controlChildWidth": False, "controlChildHeight": False,
              "childForceExpandWidth": False, "childForceExpandHeight": False}, oid="openItems"),
        node("Next", rect((0.5, 0), pos=(0, 300), size=(800, 90)), text("Next", 54, WHITE, oid="openNext")),
    ]
    return {"name": "ChestOpenPanel", "components": [
        canvas(30), hidden_group(),
        {"$type": "IAP_ChestOpenPanel", "_title": "#openTitle", "_chestIcon": "#openChestIcon",
         "_nextText": "#openNext", "_chestItemsParent": "#openItems", "_chestItem_PRF": CHEST_ITEM}],
        "children": children}


def objects():
    return [open_buttons(), shop_panel(), chest_panel(), renovate_panel(), chest_open_panel()]


def room_chest(room_name):
    """The level chest of a room: tapped once, it opens through the chest opening screen."""
    if room_name != "Room3":
        return []
    items = [{"isManagerCard": False, "managerId": "None", "resourceId": "Diamond", "amount": 30},
             {"isManagerCard": True, "managerId": "NoahTheCandyArtisan", "resourceId": "Cash", "amount": 3},
             {"isManagerCard": False, "managerId": "None", "resourceId": "Cash", "amount": 2000}]
    parts = [{"name": "Body", "position": [0, 0.35, 0], "scale": [1.1, 0.7, 0.8],
              "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": "#8D5524"}]},
             {"name": "Lid", "position": [0, 0.8, 0], "scale": [1.15, 0.25, 0.85],
              "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": GOLD}]},
             {"name": "Center", "position": [0, 0.5, 0]}]
    return [{"name": "LevelChest", "position": [-5.4, 0, -3.4], "components": [
        {"$type": "BoxCollider", "center": [0, 0.5, 0], "size": [1.3, 1.1, 1.0]},
        {"$type": "TapTarget"},
        {"$type": "Chest3D", "_saveId": 200, "_chestIcon": CHEST_SPRITE, "_items": items,
         "chestCenter": "Rooms/Room3/Contents/LevelChest/Center"}], "children": parts}]
