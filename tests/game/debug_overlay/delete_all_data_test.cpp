// Deleting all data from the overlay leaves a fresh game: no cash, no unlocked room or manager,
// no stored preference, no save file or backup, and nothing of the old progress written back
// by the next flush, even by owners that still hold a row of the old tables.

#include "game/debug_overlay/settings_panel.h"

#include "engine/object/game_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/save_file.h"
#include "game/core/save_table_manager.h"
#include "game/core/stored_preferences.h"
#include "game/managers/manager_so.h"
#include "game/resources/resource_save_table.h"
#include "game/rooms/room_save_table.h"
#include "game/rooms/room_so.h"
#include "tests/game/debug_overlay/overlay_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using test::OverlayGame;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DeleteAllData, leaves_a_fresh_game_and_the_next_flush_writes_no_old_progress) {
    OverlayGame game(test::testName(), 4);
    RoomSO room;
    room.roomId = RoomId::Room2;
    ManagerSO manager;
    manager.id = ManagerId::JuliaHarvestingExpert;

    ResourceSaveTable::Ins().GetOrDefault(ResourceSaveId::Cash, std::make_unique<ResourceSaveRow>(ResourceSaveId::Cash, 0))
        .amount = 987654;
    ResourceSaveTable::Ins().Alert();
    room.roomSave().isUnlocked = true;
    room.roomSave().curRoomLevel = 37;
    RoomSaveTable::Ins().Alert();
    manager.saveRow().isUnlocked = true;
    ManagerSaveTable::Ins().Alert();
    StoredPreferences::Ins().setInt("CurSec", 3);
    StoredPreferences::Ins().setInt("_isClickTutorialEnded", 1);
    ASSERT_TRUE(StoredPreferences::Ins().save());
    game.frames(2);
    ASSERT_TRUE(SaveTableManager::Ins().saveFile().waitUntilStored());
    ResourceSaveTable::Ins().Alert();  // a second store keeps the first file as the backup
    game.frames(2);
    engine::SaveFile& file = SaveTableManager::Ins().saveFile();
    ASSERT_TRUE(file.waitUntilStored());
    const std::filesystem::path savePath = file.path();
    ASSERT_NE(fileText(savePath).find("987654"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(engine::backupPathOf(savePath)));

    RoomSaveRow* heldRoomRow = &room.roomSave();  // an owner that keeps its row across the drop
    ResourceSaveRow* heldCash = ResourceSaveTable::Ins().Get(ResourceSaveId::Cash);

    engine::GameObject& object = game.world.createObject("Settings");
    auto& settings = object.addComponent<SettingsPanel>();
    settings.DeleteAllData();

    EXPECT_FALSE(std::filesystem::exists(savePath));
    EXPECT_FALSE(std::filesystem::exists(engine::backupPathOf(savePath)));
    EXPECT_FALSE(StoredPreferences::Ins().has("CurSec"));
    EXPECT_FALSE(StoredPreferences::Ins().has("_isClickTutorialEnded"));
    EXPECT_EQ(fileText(StoredPreferences::Ins().path()).find("CurSec"), std::string::npos) << "on disk as well";

    // The old rows stay readable and writable, but belong to no table any more.
    heldRoomRow->curRoomLevel = 99;
    heldCash->amount = 5;
    game.frames(3);
    EXPECT_EQ(game.sceneName(), "start") << "the start scene opens";

    EXPECT_EQ(ResourceSaveTable::Ins().Get(ResourceSaveId::Cash), nullptr) << "no cash row: the start amounts come anew";
    EXPECT_FALSE(room.isUnlocked());
    EXPECT_EQ(room.curRoomLevel(), 1);
    EXPECT_NE(&room.roomSave(), heldRoomRow);
    EXPECT_FALSE(manager.isUnlocked());
    RoomSaveTable::Ins().Alert();
    game.frames(2);

    ASSERT_TRUE(SaveTableManager::Ins().saveFile().waitUntilStored());
    std::string stored = fileText(savePath);
    EXPECT_EQ(stored.find("987654"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("\"curRoomLevel\":37"), std::string::npos) << stored;
    engine::SaveFile reread(savePath.parent_path());
    nlohmann::json rooms = reread.read(std::string(RoomSaveTable::Ins().tableName));
    ASSERT_TRUE(rooms.is_object()) << stored;
    for (const auto& [id, row] : rooms.items()) EXPECT_FALSE(row.value("isUnlocked", false)) << stored;
}

}  // namespace
}  // namespace game
