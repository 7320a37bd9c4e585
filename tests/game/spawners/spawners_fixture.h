/*
 * Gives the spawner tests a room with a task board and builders for the objects they act on.
 * field() makes the spots, fruit() makes a plant that takes its place from them, and puller()
 * makes a worker whose picker refers to its own mover and hands. field() and fruit() wire their
 * objects while these are inactive and then switch them on. Growth delays live in upgrade records
 * outside the world, and the builders hand back references or pointers to objects the world holds.
 */
#pragma once
// Fields, plants, straw beds and jelly strings built in code on the production fixture, with a
// worker whose picker is moved by hand (the stand-in move controller only records its calls).

#include "tests/game/production/production_fixture.h"

#include "game/tasks/ai_pull_task.h"
#include "game/tasks/ai_straw_cut_task.h"
#include "game/tasks/ai_task_manager.h"
#include "game/spawners/fruit_pull_deformer.h"
#include "game/spawners/fruit_spawner.h"
#include "game/production/product_stack.h"
#include "game/spawners/pull_move_cont.h"
#include "game/spawners/pull_picker.h"
#include "game/spawners/spawn_point_manager.h"
#include "game/spawners/spawner_types.h"
#include "game/spawners/straw_spawner.h"
#include "game/rooms/room_upgrade.h"

#include <memory>
#include <vector>

namespace game::testing {

// target keeps the last object even after SetActive(false), so a test can still look at it, while
// GetPullObject() reports null as soon as the mover is inactive. targets counts the SetTarget()
// calls.
class HandMoveCont : public BasePullMoveCont {
public:
    BasePullObject* target = nullptr;
    bool active = false;
    int targets = 0;
    bool IsMoving() const override { return active; }
    void SetTarget(BasePullObject& pullObject) override {
        target = &pullObject;
        active = true;
        ++targets;
    }
    BasePullObject* GetPullObject() const override { return active ? target : nullptr; }
    void SetActive(bool isActive) override { active = isActive; }
    float GetPullSpeed() const override { return 2; }
};

// Upgrades are room records, which outlive every object of a world: a base destroyed last.
struct UpgradeRecords {
    // Held by pointer so that a reference returned by growDelay() stays valid when a later call
    // makes the vector grow.
    std::vector<std::unique_ptr<RoomUpgrade>> upgrades;
};

// UpgradeRecords has to stay the first base: bases are destroyed in reverse order, so swapping
// them would free the upgrades while spawners still refer to them. board is built from room, so
// those two members must keep their order as well.
struct SpawnersFixture : UpgradeRecords, ProductionFixture {
    engine::GameObject& room = world.createObject("Room");
    AI_TaskManager& board = room.addComponent<AI_TaskManager>();
    std::string productPath;

    SpawnersFixture() {
        registerSpawnerTypes();
        productPath = writeTemplate(
            "fruit", R"({"name": "Fruit", "components": [{"$type": "ProductObj", "_productId": "Fruit"}]})");
    }

    // The values become the upgrade's steps in order: growDelay({2, 6}) begins at 2 seconds and
    // gives 6 after one Upgrade().
    RoomUpgrade& growDelay(std::vector<float> values) {
        auto upgrade = std::make_unique<RoomUpgrade>();
        upgrade->upgradeType = RoomUpgradeType::FruitGrowDelay;
        for (float v : values) upgrade->upgradesAr.push_back({10, v});
        upgrades.push_back(std::move(upgrade));
        return *upgrades.back();
    }

    // Spot i stands at (3i, 0, 10). The spots are created before the manager is added and switched
    // on, so they are there for it to find.
    SpawnPointManager& field(int spots) {
        engine::GameObject& f = room.createChild("Field");
        f.setActive(false);
        for (int i = 0; i < spots; ++i)
            f.createChild("Spot" + std::to_string(i)).transform().setPosition({float(i) * 3, 0, 10});
        SpawnPointManager& manager = f.addComponent<SpawnPointManager>();
        f.setActive(true);
        return manager;
    }

    FruitSpawner& fruit(SpawnPointManager& points, float delay = 2, float maxPull = 1) {
        engine::GameObject& o = room.createChild("Fruit");
        o.setActive(false);
        engine::GameObject& soilParent = o.createChild("SoilParent");
        engine::GameObject& soil = soilParent.createChild("Soil");
        engine::GameObject& pivot = o.createChild("Pivot");
        pivot.transform().setLocalPosition({0, 0.5f, 0});
        AI_PullTask& task = o.addComponent<AI_PullTask>();
        task.managerAr = {&board};
        FruitSpawner& spawner = o.addComponent<FruitSpawner>();
        spawner.pointManager = points;
        spawner.soilTr = soil;
        spawner.pivotTr = pivot;
        spawner.maxPullDistance = maxPull;
        spawner.productPref = engine::TemplateRef(productPath);
        o.setActive(true);
        // The delay is set after activation and can be replaced later by another call, as one of
        // the tests does.
        spawner.setGrowDelayUpgrade(growDelay({delay}));
        return spawner;
    }

    // Plain pointers into the world: after world.destroy(*p.object) none of them may be used.
    struct Puller {
        engine::GameObject* object;
        BasePullObjectPicker* picker;
        HandMoveCont* mover;
        ProductStack* hands;
    };
    // The pivot is the worker object itself, so moving p.object is all a test needs to do to
    // change the pull distance.
    Puller puller(engine::Vec3 at) {
        engine::GameObject& o = world.createObject("Worker");
        o.transform().setPosition(at);
        engine::GameObject& hand = o.createChild("Hand");
        hand.transform().setLocalPosition({0, 1, 0.4f});
        Puller p{&o, nullptr, &o.addComponent<HandMoveCont>(), &o.addComponent<ProductStack>()};
        p.picker = &o.addComponent<BasePullObjectPicker>();
        p.picker->holdParent = hand;
        p.picker->charPivotPosition = o;
        p.picker->PullMoveCont = *p.mover;
        p.picker->productStack = *p.hands;
        return p;
    }
};

}  // namespace game::testing
