/*
 * Prepares the save tables when its component is created. onCreate first finds or adds the path
 * and version rows and keeps pointers to them, which the two handlers it calls afterwards
 * dereference unchecked, so those must not run earlier. Changed rows are followed by an Alert on
 * their table.
 */
#include "game/startup/save_update_controller.h"

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "game/resources/resource_so.h"
#include "game/rooms/room_save_table.h"

#include <algorithm>
#include <filesystem>

namespace game {
namespace {
std::string currentDataFolder() {
    // Works without a running application too, by using the default data path.
    engine::Application* app = engine::Application::current();
    return (app ? app->persistentDataPath() : engine::Application::defaultDataPath()).string();
}
}  // namespace

void SaveUpdateController::onCreate() {
    StringSaveTable& strings = *StringSaveTable::Ins();
    _savePathData = strings.Get(StringSaveId::SavePath);
    if (!_savePathData) {
        // A save with no path row counts as a first start, even when it already holds room
        // progress; the worker seeding depends on this flag.
        firstStart = true;
        auto row = std::make_unique<StringSaveRow>(currentDataFolder());
        row->id = StringSaveId::SavePath;
        // The pointer is taken before the table takes ownership; moving the unique_ptr leaves the
        // row at the same address.
        _savePathData = row.get();
        strings.Add(StringSaveId::SavePath, std::move(row));
        strings.Alert();
    }
    _saveVersionData = strings.Get(StringSaveId::SaveVersion);
    if (!_saveVersionData) {
        auto row = std::make_unique<StringSaveRow>(std::string(CurSaveVersion));
        row->id = StringSaveId::SaveVersion;
        _saveVersionData = row.get();
        strings.Add(StringSaveId::SaveVersion, std::move(row));
        strings.Alert();
    }
    ResourceSO_Finder::DefaultAmount();
    // Called for its side effect, a row holding 0 when none is saved; the result isn't needed.
    IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0));
    VersionChangeEaseySaveHandle();
    HandlePathChange();
}

void SaveUpdateController::VersionChangeEaseySaveHandle() {
    if (firstStart) NewWorkerUpgradeHandle();
    if (_saveVersionData->value != std::string(CurSaveVersion)) {
        _saveVersionData->value = engine::Application::versionText();
        StringSaveTable::Ins()->Alert();
    }
}

void SaveUpdateController::HandlePathChange() {
    std::string current = currentDataFolder();
    std::string stored = _savePathData->value.value_or("");
    // On a first start the row was just filled with the current folder, so this returns here.
    if (stored == current) {
        engine::log::info("VV::: PersistentData Path didnt changed");
        return;
    }
    engine::log::info("SaveModule:: Using Prev Version Files");
    // The save in memory was read from the current folder and is the newer progress: the old
    // folder's file is only brought over when the current folder has none, and it is not read
    // back (the next flush writes the progress in memory).
    std::filesystem::path from = std::filesystem::path(stored) / "SaveFile.es3";
    std::filesystem::path to = std::filesystem::path(current) / "SaveFile.es3";
    // The error_code overloads report file trouble through ec instead of throwing during start-up.
    std::error_code ec;
    if (!stored.empty() && std::filesystem::is_regular_file(from, ec) && !std::filesystem::exists(to, ec)) {
        std::filesystem::copy_file(from, to, ec);
        if (ec) engine::log::warning("SaveModule:: copying the previous save failed: " + ec.message());
    }
    _savePathData->value = current;
    StringSaveTable::Ins()->Alert();
}

void SaveUpdateController::NewWorkerUpgradeHandle() {
    RoomSaveTable& rooms = *RoomSaveTable::Ins();
    auto seed = [&](RoomId room, int cap) {
        RoomSaveRow* row = rooms.Get(room);
        if (!row || !row->upgradeLevelsDict) return;
        auto& levels = *row->upgradeLevelsDict;
        auto worker = levels.find(RoomUpgradeType::Worker);
        // Only a room with a Worker level and no Worker2 entry is seeded, so a level already
        // stored is not overwritten.
        if (worker == levels.end() || levels.count(RoomUpgradeType::Worker2)) return;
        levels[RoomUpgradeType::Worker2] = std::min(worker->second, cap);
        rooms.Alert();
    };
    // The cap of 1 << 30 in effect copies the Worker level unchanged. Room4 stops at 3: level 5
    // seeds 3, level 2 seeds 2.
    seed(RoomId::Room3, 1 << 30);
    seed(RoomId::Room4, 3);
}

}  // namespace game
