"""The shop interface of a level: the shop and renovate buttons, the shop panel (the daily
chance bundles, the starter bundle, remove ads, doubled income for ever, diamond packs, a star
pack and the chests), the remove-ads pop-up, the renovation panel with its rewards, the chest
opening screen, and the chest placed in a room. make_level.py adds `objects()` to the scene,
`room_chest(name)` to a room's contents and writes `write_templates()`; make_level2.py turns
the level-1 parts into the second level's with `second_level(scene, rooms)`. Shares the room
interface's layout helpers and canvas size.
"""

import os

from data_file import ROOT, write_data
from room_ui import (CIRCLE, GOLD, GREEN, GREY, INK, MATCH, PURPLE, REFERENCE, ROUNDED, OFF, WHITE, button,
                     icon, image, label, node, rect, text)

CHEST_ITEM = "templates/shop/ChestItem.template.json"
CHEST_RESOURCE = "templates/shop/ChestResource.template.json"
BUNDLE_RESOURCE = "templates/shop/BundleResource.template.json"
NO_ADS_SPRITE = "sprites/no_ads.png"
SHOP_CHESTS = ["CommonChest", "EpicChest"]  # records of Tandemo/Chests
LEVEL1_ROOMS = ["Room1_FruitField", "Room2_JuicePress", "Room3_CandyKitchen", "Room4_ChocolateWorks",
                "Room5_StrawBarn"]
CHEST_SPRITE = "sprites/chest.png"
GEM_PACKS = [("GemPack1", 80), ("GemPack2", 500), ("GemPack3", 1200)]
REMOVE_ADS = {"isRemoveAds": True}
# (offer, title, items): an item is REMOVE_ADS, ("Card", tier, amount) or (resource, amount).
STARTER_BUNDLE = ("StarterBundle", "STARTER BUNDLE",
                  [REMOVE_ADS, ("Diamond", 150), ("Star", 40), ("Card", "Rare", 5)])
DAILY_CHANCE_PACKS = [("DailyChancePack1", "DAILY CHANCE", [("Diamond", 40), ("Card", "Common", 6)]),
                      ("DailyChancePack2", "DAILY CHANCE", [("Star", 30), ("Card", "Epic", 2)])]
DAILY_CHANCE_ROOM = "Room2"  # the daily packs show once this room is unlocked
# (interstitial number of the player's life, offer, discount percent)
REMOVE_ADS_POP_UP = [(3, "RemoveAds", 0), (8, "RemoveAdsDiscount30", 30), (15, "RemoveAdsDiscount40", 40),
                     (25, "RemoveAdsDiscount50", 50), (40, "RemoveAdsDiscount60", 60)]
LEVEL2_CHEST_SAVE_ID = 202  # Level2FirstChest3D; the first level's chest is 200
SHOP_ROW = 940  # width of a row of the shop panel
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


def gem_pack(name, amount):
    oid = name[0].lower() + name[1:]
    return node(name, rect((0.5, 0.5), size=(300, 250)), image(ROUNDED, "#E3F2FD", raycast=False),
                {"$type": "GemShopObj", "_offerId": name, "_priceText": "#" + oid + "Price", "_gemAmount": amount,
                 "_amountText": "#" + oid + "Amount"},
                children=[node("Icon", rect((0.5, 1), pos=(0, -70), size=(100, 100)),
                               image("sprites/diamond.png", raycast=False, aspect=True)),
                          label("Amount", oid + "Amount", "", 46, (0.5, 0.5), (0, -5), (280, 60), INK),
                          node("Take", rect((0.5, 0), pos=(0, 55), size=(240, 90)),
                               image(ROUNDED, GREEN, oid=oid + "TakeBg"), button(oid + "TakeBg"),
                               children=[label("Price", oid + "Price", "TAKE", 40, (0.5, 0.5), (0, 0), (220, 80))])])


def row(name, height, children, spacing=20):
    """A row of the shop panel: its children side by side."""
    return node(name, rect((0.5, 0.5), size=(SHOP_ROW, height)),
                {"$type": "HorizontalLayoutGroup", "spacing": spacing, "childAlignment": "MiddleCenter",
                 "controlChildWidth": False, "controlChildHeight": False,
                 "childForceExpandWidth": False, "childForceExpandHeight": False}, children=children)


def bundle_item(item):
    if item is REMOVE_ADS:
        return {"isRemoveAds": True, "isManagerCard": False, "managerTier": "Common", "resourceId": "Cash",
                "amount": 0}
    if item[0] == "Card":
        return {"isRemoveAds": False, "isManagerCard": True, "managerTier": item[1], "resourceId": "Cash",
                "amount": item[2]}
    return {"isRemoveAds": False, "isManagerCard": False, "managerTier": "Common", "resourceId": item[0],
            "amount": item[1]}


def bundle_pack(offer, title, items, once, colour):
    """A bundle offer: its title, one item view each (built by the offer), the take button."""
    oid = offer[0].lower() + offer[1:]
    return node(offer, rect((0.5, 0.5), size=(SHOP_ROW, 230)), image(ROUNDED, colour, raycast=False),
                {"$type": "BundlePackShopObj", "_offerId": offer, "_priceText": "#" + oid + "Price",
                 "_removeAdsIcon": NO_ADS_SPRITE, "_bundlePackResource_PRF": BUNDLE_RESOURCE,
                 "_resourcesParent": "#" + oid + "Items", "_toggleButton": once,
                 "_resourcesData": [bundle_item(i) for i in items]},
                children=[label("Title", oid + "Title", title, 38, (0, 1), (200, -34), (360, 50), INK, "MiddleLeft"),
                          node("Items", rect((0, 0.5), pos=(330, -18), size=(620, 160)),
                               {"$type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleLeft",
                                "controlChildWidth": False, "controlChildHeight": False,
                                "childForceExpandWidth": False, "childForceExpandHeight": False},
                               oid=oid + "Items"),
                          node("Take", rect((1, 0.5), pos=(-140, -10), size=(230, 110)),
                               image(ROUNDED, GREEN, oid=oid + "TakeBg"), button(oid + "TakeBg"),
                               children=[label("Price", oid + "Price", "FREE", 40, (0.5, 0.5), (0, 0), (210, 90))])])


def daily_chance_packs():
    """The daily chance bundles: one of them a day, the day's remaining time above them."""
    timer = node("Timer", rect((1, 1), pos=(-150, -34), size=(280, 50)),
                 {"$type": "IAP_Timer", "_timerId": "DailyChancePackTimer", "_prefix": "New in "},
                 children=[label("Text", "dailyTimerText", "", 30, (0.5, 0.5), (0, 0), (280, 50), "#C0392B")])
    packs = [bundle_pack(offer, title, items, False, "#FFF3E0") for offer, title, items in DAILY_CHANCE_PACKS]
    return node("DailyChancePacks", rect((0.5, 0.5), size=(SHOP_ROW, 230)),
                {"$type": "DailyChancePacksController", "_requiredRoomId": DAILY_CHANCE_ROOM},
                children=packs + [timer])


def once_only_offer(kind, offer, title, sprite, colour):
    oid = offer[0].lower() + offer[1:]
    return node(offer, rect((0.5, 0.5), size=(460, 200)), image(ROUNDED, colour, raycast=False),
                {"$type": kind, "_offerId": offer, "_priceText": "#" + oid + "Price"},
                children=[node("Icon", rect((0, 0.5), pos=(85, 0), size=(120, 120)),
                               image(sprite, raycast=False, aspect=True)),
                          label("Title", oid + "Title", title, 34, (0, 1), (300, -50), (300, 80), INK),
                          node("Take", rect((0, 0), pos=(300, 60), size=(220, 90)),
                               image(ROUNDED, GREEN, oid=oid + "TakeBg"), button(oid + "TakeBg"),
                               children=[label("Price", oid + "Price", "GET", 40, (0.5, 0.5), (0, 0), (200, 80))])])


def star_pack():
    return node("StarPack", rect((0.5, 0.5), size=(SHOP_ROW, 150)), image(ROUNDED, "#FFF8E1", raycast=False),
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


def shop_chest(record):
    oid = record[0].lower() + record[1:]
    timer = node("Timer", rect((0.5, 1), pos=(0, -40), size=(400, 50)), {"$type": "IAP_Timer",
                 "_timerId": "CommonChestTimer", "_prefix": ""}, active=False,
                 children=[label("Text", oid + "TimerText", "", 34, (0.5, 0.5), (0, 0), (400, 50), "#C0392B")])
    return node(record, rect((0.5, 0.5), size=(440, 390)), image(ROUNDED, "#EDE7F6", raycast=False),
                {"$type": "IAP_Chest", "_chestSO": "Tandemo/Chests/%s.json" % record,
                 "_adIcon": "sprites/arrow_right.png", "_normalButtonImage": ROUNDED, "_grayoutButtonImage": OFF,
                 "_titleText": "#" + oid + "Title", "_chestIcon": "#" + oid + "Icon", "_buyButton": "#" + oid + "Buy",
                 "_costIcon": "#" + oid + "CostIcon", "_costText": "#" + oid + "Cost",
                 "timer": "ShopPanel/Box/Chests/%s/Timer" % record},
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
    """The shop: rows one under the other; the box fits them, so the daily packs' row goes away
    while their room is locked."""
    bundle, title, items = STARTER_BUNDLE
    rows = [
        node("TitleBar", rect((0.5, 0.5), size=(SHOP_ROW, 100)), children=[
            label("Title", "shopTitle", "SHOP", 64, (0.5, 0.5), (0, 0), (700, 90), INK), close_button("shopClose")]),
        daily_chance_packs(),
        bundle_pack(bundle, title, items, True, "#E8F5E9"),
        row("Forever", 200, [
            once_only_offer("RemoveAdsShopObj", "RemoveAds", "NO ADS", NO_ADS_SPRITE, "#FCE4EC"),
            once_only_offer("ForeverX2ProfitShopObj", "ForeverX2Profit", "X2 INCOME\nFOREVER",
                            "sprites/double_income.png", "#FFFDE7")]),
        row("GemPacks", 250, [gem_pack(name, amount) for name, amount in GEM_PACKS]),
        star_pack(),
        row("Chests", 390, [shop_chest(r) for r in SHOP_CHESTS], spacing=40),
    ]
    box = node("Box", rect((0.5, 0.5), pos=(0, 0), size=(980, 1700)), image("", "#FFF8FC"),
               {"$type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter",
                "padding": {"left": 20, "right": 20, "top": 16, "bottom": 24},
                "controlChildWidth": False, "controlChildHeight": False,
                "childForceExpandWidth": False, "childForceExpandHeight": False},
               {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}, children=rows)
    return {"name": "ShopPanel", "components": [canvas(22), hidden_group(),
                                                 {"$type": "IAP_ShopPanel", "_closeButton": "#shopClose"}],
            "children": [node("Dim", rect((0, 0), (1, 1), size=(0, 0)), image("", [0, 0, 0, 0.55])), box]}


def remove_ads_pop_up():
    """Offers the removal of ads after the interstitials REMOVE_ADS_POP_UP names."""
    box = node("Box", rect((0.5, 0.5), size=(860, 900)), image(ROUNDED, "#FFF8FC"), children=[
        label("Title", "noAdsTitle", "NO MORE ADS", 64, (0.5, 1), (0, -80), (760, 90), INK),
        node("Icon", rect((0.5, 0.5), pos=(0, 130), size=(260, 260)),
             image(NO_ADS_SPRITE, raycast=False, aspect=True)),
        label("Discount", "noAdsDiscount", "", 54, (0.5, 0.5), (0, -60), (700, 80), "#C0392B"),
        label("Text", "noAdsText", "Play on without interstitials and the banner", 34, (0.5, 0.5), (0, -140),
              (760, 60), INK),
        node("Take", rect((0.5, 0), pos=(0, 230), size=(480, 130)), image(ROUNDED, GREEN, oid="noAdsTakeBg"),
             button("noAdsTakeBg", oid="noAdsTake"),
             children=[label("Label", "noAdsTakeText", "REMOVE ADS", 46, (0.5, 0.5), (0, 0), (460, 110))]),
        node("NoThanks", rect((0.5, 0), pos=(0, 90), size=(360, 90)), image(ROUNDED, GREY, oid="noAdsNoBg"),
             button("noAdsNoBg", oid="noAdsNo"),
             children=[label("Label", "noAdsNoText", "No Thanks", 38, (0.5, 0.5), (0, 0), (340, 80))])])
    offers = [{"interCountToShow": n, "offerId": offer, "discountAmount": d} for n, offer, d in REMOVE_ADS_POP_UP]
    return {"name": "RemoveAdsPopUp", "components": [
        canvas(26), hidden_group(),
        {"$type": "RemoveAdsPopUp", "_discountText": "#noAdsDiscount", "_purchaseButton": "#noAdsTake",
         "_noThanksButton": "#noAdsNo", "_removeAdsOffers": offers}],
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
    return [open_buttons(), shop_panel(), chest_panel(), remove_ads_pop_up(), renovate_panel(), chest_open_panel()]


def bundle_resource_template():
    """One item of a bundle: a tile with the item's image (first child) and its amount."""
    return {"name": "BundleResource", "components": [
        {"$type": "RectTransform", "sizeDelta": [135, 150]},
        image(ROUNDED, "#FFFFFF", raycast=False)],
        "children": [node("Icon", rect((0.5, 0.5), pos=(0, 18), size=(88, 88)), image(raycast=False, aspect=True)),
                     node("Amount", rect((0.5, 0.5), pos=(0, -50), size=(130, 44)),
                          dict(text("X1", 34, INK), raycastTarget=False))]}


def write_templates():
    write_data(os.path.join(ROOT, "assets", BUNDLE_RESOURCE), {"objects": [bundle_resource_template()]})


def second_level(scene, rooms, unlocks):
    """The second level's shop parts: its own level chest and a renovation panel that names its
    rooms and shows that the next level is coming soon. `unlocks` are the rooms' unlock prices:
    the chest's cash is the same share of the next room's price as in the first level."""
    for obj in scene["objects"]:
        if obj["name"] == "RenovatePanel":
            panel = next(c for c in obj["components"] if c["$type"] == "RenovatePanel")
            panel.update({"prevStr": "Chocolate Factory", "nextStr": "Coming Soon", "isComingSoon": True,
                          "roomAr": ["Tandemo/Rooms/Level2/%s.json" % r["record"] for r in rooms]})
        if obj["name"] == "ShopInterface":
            for child in obj["children"]:
                for c in child["components"]:
                    if c["$type"] == "RenovateOpenButton":
                        c["roomCondition"] = "Tandemo/Rooms/Level2/%s.json" % rooms[-1]["record"]

    def visit(obj):
        for c in obj.get("components", []):
            if c.get("$type") == "Chest3D":
                c["_saveId"] = LEVEL2_CHEST_SAVE_ID
                for item in c["_items"]:
                    if item["resourceId"] == "Cash" and not item["isManagerCard"]:
                        item["amount"] = round_price(unlocks[CHEST_ROOM + 1] / CHEST_CASH_SHARE)
        for child in obj.get("children", []):
            visit(child)
    for obj in scene["objects"]:
        visit(obj)


# The level chest stands in the third room; its cash is a sixth of the next room's unlock price
# (2 000 of the first level's 12 000).
CHEST_ROOM = 2
CHEST_CASH_SHARE = 6


def round_price(amount):
    """The amount to two significant digits, as the shown prices are (2 916 666 -> 2 900 000)."""
    unit = 10 ** max(0, len(str(int(amount))) - 2)
    return int(amount // unit * unit)


def room_chest(room_name):
    """The level chest of a room: tapped once, it opens through the chest opening screen."""
    if room_name != "Room%d" % (CHEST_ROOM + 1):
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
