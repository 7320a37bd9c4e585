#!/usr/bin/env python3
"""Writes the second level: its scene, assets/scenes/level2.scene.json (build index 3), and
its room records under assets/Tandemo/Rooms/Level2/.

The Chocolate Factory: cocoa melted with the spoon, moulded into bars, dipped in two or three
coatings and boxed by coating; a jelly shop where the worker pulls the jelly string and the
dipper coats four candies a box, and a dairy barn where the cow eats straw for milk. The last
two are served by customers. The rooms, machines, workers and interface are the first
level's building blocks (make_level.py); this file only lays them out and writes the records.

Records take the upgrade steps of a first-level room of the same shape, scaled by the new
room's first upgrade price, so every level keeps one upgrade rhythm (assets/README.md).
The table's prices follow the first level's ladder; every cash price (unlocks, level-ups,
upgrade steps) is then multiplied by CARRY_OVER, what a player brings from the first level.

Run from anywhere: python3 tools/make_level2.py
"""

import copy
import json
import os

import make_level as blocks
from data_file import write_data

ROOT = blocks.ROOT
OUT = os.path.join(ROOT, "assets", "scenes", "level2.scene.json")
RECORDS = os.path.join(ROOT, "assets", "Tandemo", "Rooms", "Level2")
LEVEL1 = os.path.join(ROOT, "assets", "Tandemo", "Rooms", "Level1")
FOLDER = "Level2"

MILK, DARK, WHITE = 0, 1, 2

# What a player brings into this level, priced in. Managers keep their cards and levels, so a
# room's manager sells at 3 to 7 times the room's price where a first-level manager started at
# 1 to 2 (the first manager comes within the first minute), and the forever double income
# bought in the first level doubles every sale: each sale is worth about ten times what the
# same sale price earned at the start of the first level. Prices ten times the first level's
# ratios would only replay the first level; a second level is meant to take longer (each room's
# levels slower than the first level's same room, its rooms opening over the first hour), so
# every cash price is 25 times the ladder below, while sale prices stay on it. Measured with the
# simulator (assets/README.md); 10 opened every room within 20 minutes, 30 within 70.
CARRY_OVER = 25

# Scene plans, as the first level writes them, plus the record each room gets.
ROOMS = [
    {"name": "Room1", "record": "Room1_CocoaMelter", "kind": "line", "floor": "#E6CBA8",
     "lines": [("Melter", "Fruit", "LiquidChocolate", "#8D6E63", ("chocolate_mixer",))],
     "title": "Cocoa Melter", "platform": "Melting Pot", "shape": "Room2_JuicePress",
     "unlock": 0, "sell": 5000, "upgrade": 5000, "roll": 500,
     "managers": ["OliviaTheJuiceMaven", "EthanTheOrchardMaster"], "tier": "Common", "level": 1},
    {"name": "Room2", "record": "Room2_Moulding", "kind": "double", "floor": "#D7B899",
     "lines": [("Melter", "Fruit", "LiquidChocolate", "#8D6E63", ("chocolate_mixer",)),
               ("Mould", "LiquidChocolate", "SolidChocolate", "#A1887F")],
     "title": "Moulding Room", "platform": "Mould", "shape": "Room4_ChocolateWorks",
     "unlock": 20000, "sell": 8000, "upgrade": 20000, "roll": 1000,
     "managers": ["CharlotteTheCocoaConnoisseur", "MaxConsistencySpecialist"], "tier": "Rare", "level": 1},
    {"name": "Room3", "record": "Room3_DippingHall", "kind": "double", "floor": "#C9A88A",
     "lines": [("Mould", "Fruit", "SolidChocolate", "#A1887F"),
               ("Coater", "SolidChocolate", "DipedChocolate", "#6D4C41", ("chocolate_dipper", (DARK, WHITE)))],
     "title": "Dipping Hall", "platform": "Coating Bath", "shape": "Room4_ChocolateWorks",
     "unlock": 150000, "sell": 25000, "upgrade": 80000, "roll": 1000,
     "managers": ["MaxConsistencySpecialist", "EmmaTheCutter", "JuliaHarvestingExpert"], "tier": "Rare", "level": 1},
    {"name": "Room4", "record": "Room4_PackingHall", "kind": "double", "floor": "#F0D9B5",
     "lines": [("Coater", "Fruit", "DipedChocolate", "#6D4C41", ("chocolate_dipper", (MILK, DARK, WHITE))),
               ("Boxer", "DipedChocolate", "PackagedChocolate", "#B8860B", ("chocolate_packager",))],
     "title": "Packing Hall", "platform": "Box Line", "shape": "Room4_ChocolateWorks",
     "unlock": 700000, "sell": 80000, "upgrade": 300000, "roll": 10000,
     "managers": ["NoahTheCandyArtisan", "LiamTheDairyDynam"], "tier": "Epic", "level": 1},
    {"name": "Room5", "record": "Room5_JellyShop", "kind": "double", "customers": True, "floor": "#F9C6D3",
     "lines": [("JellyMixer", "Fruit", "JellyBall", "#E84A8A", ("mixer",)),
               ("CandyDipper", "JellyBall", "CandyBox", "#6C5CE7", ("dipper",))],
     "title": "Jelly Shop", "platform": "Jelly Mixer", "shape": "Room4_ChocolateWorks", "customer_steps": True,
     "unlock": 3000000, "sell": 250000, "upgrade": 1200000, "roll": 10000,
     "managers": ["LiamTheDairyDynam", "NoahTheCandyArtisan", "JacksonTheSweetSage"], "tier": "Epic", "level": 2},
    {"name": "Room6", "record": "Room6_DairyBarn", "kind": "barn", "floor": "#E8D9A0",
     "lines": [("Cow", "StrawBale", "MilkBottle", "#FFFFFF", ("cow",))],
     "title": "Dairy Barn", "platform": "Cow Stall", "shape": "Room5_StrawBarn",
     "unlock": 10000000, "sell": 800000, "upgrade": 5000000, "roll": 100000,
     "managers": ["RyanTheCocoaArtist", "JamesTheWrappingWizard"], "tier": "Legandary", "level": 1},
]


def round_to(value, unit):
    return max(unit, int(round(value / unit)) * unit)


def record(plan):
    """The room record: the shape room's upgrade steps scaled to this room's prices."""
    with open(os.path.join(LEVEL1, plan["shape"] + ".json")) as f:
        shape = json.load(f)
    level_up = plan["upgrade"] * CARRY_OVER
    scale = level_up / shape["_initialUpgradeCost"]
    rec = copy.deepcopy(shape)
    rec.update({"roomId": plan["name"], "roomName": plan["title"], "hirableManagersId": plan["managers"],
                "reqManagerTier": plan["tier"], "reqManagerLevel": plan["level"],
                "productionPlatformName": plan["platform"], "unlockCost": plan["unlock"] * CARRY_OVER,
                "useFormula": True, "rollDigit": plan["roll"], "_initialProductSellPrice": plan["sell"],
                "_initialUpgradeCost": level_up})
    for upgrade in rec["_roomUpgrades"]:
        upgrade["roomId"] = plan["name"]
        for step in upgrade["upgradesAr"]:
            if step["cost"]:
                step["cost"] = round_to(step["cost"] * scale, plan["roll"])
    if plan.get("customer_steps"):
        barn = json.load(open(os.path.join(LEVEL1, "Room5_StrawBarn.json")))
        steps = [u for u in barn["_roomUpgrades"] if u["upgradeType"] == "Customer"][0]
        steps = copy.deepcopy(steps)
        steps["roomId"] = plan["name"]
        for step in steps["upgradesAr"]:
            if step["cost"]:
                step["cost"] = round_to(step["cost"] * level_up / barn["_initialUpgradeCost"], plan["roll"])
        rec["_roomUpgrades"].append(steps)
    return rec


def scene():
    s = blocks.scene()
    for o in s["objects"]:
        if o["name"] == "Rooms":
            plans = [dict(p, folder=FOLDER) for p in ROOMS]
            o["children"] = [blocks.room(p, i, "HUD") for i, p in enumerate(plans)]
        if o["name"] == "Ground":
            o["position"][0] = blocks.ROOM_SPACING * (len(ROOMS) - 1) / 2
            o["scale"][0] = blocks.ROOM_SPACING * (len(ROOMS) + 1)
        if o["name"] == "CameraRig":
            o["components"][0]["background"] = "#E9D3C0"
    blocks.shop_ui.second_level(s, ROOMS, [p["unlock"] * CARRY_OVER for p in ROOMS])
    return s


def main():
    blocks.manager_ui.main()
    blocks.machine_variants.write_shared_files()
    os.makedirs(RECORDS, exist_ok=True)
    for plan in ROOMS:
        path = os.path.join(RECORDS, plan["record"] + ".json")
        write_data(path, record(plan), indent=2, announce=False)
    write_data(OUT, scene(), announce=False)
    print("wrote", os.path.relpath(OUT, ROOT), "and", len(ROOMS), "room records")


if __name__ == "__main__":
    main()
