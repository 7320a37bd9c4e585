/*
 * Gives a test a world, a frame loop and save tables in a folder of its own, and collects
 * analytics events in `sent` for checking. A Level sets the data path before it touches a save
 * table, then writes the starting cash. Its destructor resets the manager and tier finders, so
 * records set during a test end with it.
 */
#pragma once
// A running level with its frame loop on its own data folder, the events sent through the
// SDK facade, and managers built in code.

#include "engine/app/frame_loop.h"
#include "game/resources/resource_save_table.h"
#include "game/managers/manager_finders.h"
#include "game/sdk/zelk.h"
#include "tests/support/test_folder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

inline std::filesystem::path freshFolder(const std::string& name) {
    return freshTestFolder("level-" + name);
}

struct SentEvent {
    std::string key;
    float value;
};

enum class Folder { Fresh, Kept };

inline std::filesystem::path testFolder(const std::string& name, Folder folder) {
    if (folder == Folder::Fresh) return freshFolder(name);
    // The kept folder is returned as it is, without being emptied.
    return testScratchRoot() / ("level-" + name);
}

struct Level {
    // Folder::Kept starts the game again on the save a previous Level of that name left.
    explicit Level(const std::string& name, double cash = 0, Folder folder = Folder::Fresh)
        : scenes(world), loop(world, scenes, input, app) {
        app.setPersistentDataPath(testFolder(name, folder));
        world.createScene("level");
        loop.setClock(engine::ClockMode::AsFastAsPossible);
        zelk::Zelk::Instance()->ActionsAnalyticsCustomEvent.push_back([this](const std::string& key, float value) {
            sent.push_back({key, value});
        });
        setCash(cash);
    }
    ~Level() {
        RecordFinder<ManagerSO>::reset();
        RecordFinder<ManagerTierSO>::reset();
    }

    void setCash(double amount) {
        ResourceSaveTable::Ins()
            ->GetOrDefault(ResourceSaveId::Cash, std::make_unique<ResourceSaveRow>(ResourceSaveId::Cash, 0))
            .amount = amount;
    }
    // Needs the cash row to exist; the constructor creates it through setCash.
    double cash() { return ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount; }

    // The loop is built from references to the four members above it, so it must stay declared
    // after them.
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;
    std::vector<SentEvent> sent;
};

// Each level has the same costs and profit factor, and `levels` is also the highest level the
// manager can reach.
inline std::unique_ptr<ManagerSO> manager(ManagerId id, ManagerTier tier, int levels = 5) {
    auto m = std::make_unique<ManagerSO>();
    m->id = id;
    m->tier = tier;
    m->upgradeData.assign(size_t(levels), ManagerUpgradeData{10, 5, 1.5f});
    return m;
}

}  // namespace game::test
