"""The ad manager and the rewarded offers of a level, for tools/make_level.py.

hud_offers() are children of the HUD canvas, laid out for a phone held upright (the reference
canvas of tools/room_ui.py): below the resource labels and the shop and renovation buttons, the
double-income and boost buttons stand on the left, free diamonds and a currency button with a
cooldown on the right; in the middle band, clear of the next-room pop-up above it and of the
room's button and strip at the bottom, the cash offer slides in from the right edge and the
pop-up from the left. level_objects() are the scene's
ad manager and the starter of the pop-up cycle. rewarded_worker() is a spare line worker of a
room with its offer.
"""

ORANGE = [1.0, 0.55, 0.1, 1.0]
GREY = [0.45, 0.45, 0.5, 1.0]
PURPLE = [0.36, 0.22, 0.6, 0.92]
WHITE = "#FFFFFF"


# The side columns, from the top edge: first and second row (their timers hang below a button).
FIRST_ROW, SECOND_ROW = -340, -560
# The middle band, from the centre of the screen: cash offer and pop-up.
CASH_OFFER_Y, POP_UP_Y = -60, -260


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"$type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text(name, anchor, pos, size, content, font, ident=None, color=WHITE):
    comp = {"$type": "Text", "text": content, "fontSize": font, "color": color}
    if ident:
        comp["$id"] = ident
    return {"name": name, "components": [rect(anchor, pos, size), comp]}


def image(name, anchor, pos, size, sprite, color=None, ident=None, extra=None):
    comp = {"$type": "Image", "sprite": sprite}
    if color:
        comp["color"] = color
    if ident:
        comp["$id"] = ident
    obj = {"name": name, "components": [rect(anchor, pos, size), comp] + (extra or [])}
    return obj


def double_income():
    obj = image("DoubleIncomeButton", (0, 1), (130, FIRST_ROW), (220, 130), "sprites/button_rounded.png", GREY,
                extra=[{"$type": "Button"},
                       {"$type": "DoubleIncomeRewarded", "_minutesAmountText": "#DIMinutes",
                        "_timerParent": "HUD/DoubleIncomeButton/Timer", "_timerText": "#DITimer",
                        "_activeColor": ORANGE, "_inactiveColor": GREY}])
    obj["children"] = [
        text("Title", (0.5, 0.5), (0, 28), (210, 50), "2x Income", 34),
        text("Minutes", (0.5, 0.5), (0, -26), (210, 44), "+5 min", 30, "DIMinutes"),
        {"name": "Timer", "active": False, "children": [
            text("TimerText", (0.5, 0.5), (0, -92), (220, 44), "", 32, "DITimer", "#3A2A4A")],
         "components": [rect((0.5, 0.5), (0, 0), (220, 130))]}]
    return obj


def boost():
    return {"name": "Boost", "components": [
        rect((0, 1), (130, SECOND_ROW), (220, 130)),
        {"$type": "CanvasGroup"},
        {"$type": "RewardedBoost", "_canvasGroup": "HUD/Boost", "_countDownText": "#BoostCountdown",
         "_fillImage": "#BoostFill"}],
        "children": [
            image("Button", (0.5, 0.5), (0, 0), (220, 130), "sprites/button_rounded.png", PURPLE,
                  extra=[{"$type": "Button"}]),
            image("Fill", (0.5, 0.5), (0, -58), (200, 12), "", [1, 0.85, 0.2, 1], "BoostFill"),
            text("Title", (0.5, 0.5), (0, 18), (210, 50), "Boost x2", 34),
            text("Countdown", (0.5, 0.5), (0, -24), (210, 40), "", 28, "BoostCountdown")]}


def gems():
    obj = image("FreeDiamonds", (1, 1), (-130, FIRST_ROW), (220, 130), "sprites/button_rounded.png", PURPLE,
                extra=[{"$type": "Button", "$id": "GemButton"},
                                          {"$type": "RewardedGem", "_gemAmountText": "#GemAmount",
                                           "_button": "#GemButton",
                                           "_normalButtonImage": "sprites/button_rounded.png",
                                           "_grayoutButtonImage": "sprites/button_circle.png"}])
    obj["children"] = [
        image("Icon", (0.5, 0.5), (-60, 10), (60, 60), "sprites/diamond.png"),
        text("Amount", (0.5, 0.5), (30, 10), (120, 50), "X5", 34, "GemAmount"),
        text("Free", (0.5, 0.5), (0, -38), (210, 36), "Free", 26),
        {"name": "Timer", "active": False, "components": [rect((0.5, 0.5), (0, -92), (220, 44)),
                                                          {"$type": "IAP_Timer", "_timerId": "GemTimer"}],
         "children": [text("TimerText", (0.5, 0.5), (0, 0), (220, 44), "", 30, color="#3A2A4A")]}]
    return obj


def coin_button():
    return {"name": "FreeCash", "components": [
        rect((1, 1), (-130, SECOND_ROW), (220, 130)),
        {"$type": "RewardedButton", "_resourceType": "Cash", "_rewardAmount": 100, "_cooldownDuration": 60,
         "_rewardUI": "HUD/FreeCash/Button/Reward", "_timerUI": "HUD/FreeCash/Button/Wait",
         "_resourceIcon": "#FreeCashIcon", "_amountText": "#FreeCashAmount", "_timerText": "#FreeCashTimer"}],
        "children": [
            {"name": "Button", "components": [rect((0.5, 0.5), (0, 0), (220, 130)),
                                              {"$type": "Image", "sprite": "sprites/button_rounded.png",
                                               "color": [0.16, 0.55, 0.33, 0.92]}, {"$type": "Button"}],
             "children": [
                 {"name": "Reward", "components": [rect((0.5, 0.5), (0, 0), (220, 130))], "children": [
                     image("Icon", (0.5, 0.5), (-60, 0), (60, 60), "sprites/cash.png", ident="FreeCashIcon"),
                     text("Amount", (0.5, 0.5), (30, 0), (140, 50), "+100", 34, "FreeCashAmount")]},
                 {"name": "Wait", "components": [rect((0.5, 0.5), (0, 0), (220, 130))], "children": [
                     text("Timer", (0.5, 0.5), (0, 0), (200, 50), "01:00", 34, "FreeCashTimer")]}]}]}


def cash_offer():
    width = 360
    return {"name": "CashOffer", "components": [
        rect((1, 0.5), (width / 2, CASH_OFFER_Y), (width, 150)),
        {"$type": "Image", "sprite": "sprites/button_rounded.png", "color": [0.13, 0.1, 0.2, 0.9]},
        {"$type": "RewardedCashOfferUI", "_icon": "#CashOfferIcon", "_timerFill": "#CashOfferFill",
         "_offerAmountText": "#CashOfferAmount"}],
        "children": [
            image("Icon", (0.5, 0.5), (-120, 16), (70, 70), "sprites/cash.png", ident="CashOfferIcon"),
            text("Amount", (0.5, 0.5), (20, 30), (200, 54), "0", 42, "CashOfferAmount"),
            image("Watch", (0.5, 0.5), (40, -28), (200, 52), "sprites/button_rounded.png", ORANGE,
                  extra=[{"$type": "Button"}]),
            text("WatchText", (0.5, 0.5), (40, -28), (200, 52), "Watch ad", 28),
            image("Fill", (0.5, 0.5), (0, -66), (330, 10), "", [1, 0.85, 0.2, 1], "CashOfferFill")]}


def pop_up():
    return {"name": "PopUp", "components": [
        rect((0, 0.5), (0, POP_UP_Y), (10, 10)),
        {"$type": "RewardedPopUp", "_popupBody": "#PopUpBody", "_resourceAmount": "#PopUpAmount",
         "_resourceImage": "#PopUpIcon", "_collapsePos": "#PopUpCollapse", "_expandPos": "#PopUpExpand",
         "_rewards": [{"resourceType": "Diamond", "amount": 5}, {"resourceType": "Cash", "amount": 250},
                      {"resourceType": "Star", "amount": 2}]}],
        "children": [
            {"name": "Collapse", "components": [dict(rect((0.5, 0.5), (-200, 0), (10, 10)), **{"$id": "PopUpCollapse"})]},
            {"name": "Expand", "components": [dict(rect((0.5, 0.5), (150, 0), (10, 10)), **{"$id": "PopUpExpand"})]},
            {"name": "Body", "components": [dict(rect((0.5, 0.5), (-200, 0), (260, 150)), **{"$id": "PopUpBody"}),
                                            {"$type": "Image", "sprite": "sprites/button_rounded.png",
                                             "color": [0.13, 0.1, 0.2, 0.9]}],
             "children": [
                 image("Icon", (0.5, 0.5), (-70, 24), (64, 64), "sprites/diamond.png", ident="PopUpIcon"),
                 text("Amount", (0.5, 0.5), (40, 24), (130, 50), "x5", 38, "PopUpAmount"),
                 image("Watch", (0.5, 0.5), (0, -40), (220, 50), "sprites/button_rounded.png", ORANGE,
                       extra=[{"$type": "Button"}]),
                 text("WatchText", (0.5, 0.5), (0, -40), (220, 50), "Free!", 28)]}]}


def hud_offers():
    return [double_income(), boost(), gems(), coin_button(), cash_offer(), pop_up()]


def level_objects():
    return [{"name": "ADManager", "components": [{"$type": "ADManager"}]},
            {"name": "RewardedOffersStart", "components": [{"$type": "RewardedOffersStart", "_popUpStartDelay": 30}]}]


def rewarded_worker(room_prefix, line_name, worker, pos, save_id):
    """A spare worker of a line, away until its offer (a tappable sign above its place) is taken."""
    worker_path = room_prefix + "/" + line_name + "/" + worker["name"]
    return {"name": "RewardedWorkerOffer", "position": list(pos), "components": [
        {"$type": "WorkerRewarded", "_boolSaveId": save_id, "_worker": worker_path,
         "_offer": room_prefix + "/RewardedWorkerOffer/Offer"}],
        "children": [{"name": "Offer", "children": [
            {"name": "Sign", "position": [0, 2.2, 0], "scale": [1.2, 0.7, 0.2],
             "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": "#FF8C1A"},
                            {"$type": "WorkerRewardedButton"}]},
            {"name": "Pole", "position": [0, 1.0, 0], "scale": [0.12, 2.0, 0.12],
             "components": [{"$type": "MeshRenderer", "mesh": "Box", "color": "#5D4037"}]}]}]}
