/*
 * Keeps one CSV file open for the whole run and adds to it from the game clock. sample() returns
 * at once until the clock reaches the next unwritten minute; then it adds up the unlocked rooms
 * and the sales totals, writes a line and flushes it. Income is the difference between two running
 * totals, so `_soldBefore` may move only when a line is written.
 */
#include "run_timeline.h"

#include "game/resources/resource_save_table.h"
#include "game/selling/sales_counter.h"
#include "game/rooms/room_so.h"
#include "game/rooms/room_upgrade.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/rooms_manager.h"

#include <cerrno>
#include <cmath>
#include <cstring>

using namespace game;

namespace {
double amountOf(ResourceSaveId id) {
    const ResourceSaveRow* row = ResourceSaveTable::Ins().Get(id);
    return row ? double(row->amount) : 0;
}
}  // namespace

bool RunTimeline::open(const std::filesystem::path& file, std::string& error) {
    _file = std::fopen(file.c_str(), "w");
    if (!_file) {
        error = "cannot write the timeline " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(_file, "%s\n", kHeader);
    std::fflush(_file);
    return true;
}

RunTimeline::~RunTimeline() {
    if (_file) std::fclose(_file);
}

void RunTimeline::sample(engine::World& world) {
    RoomsManager* rooms = RoomsManager::Ins();
    if (!_file || !rooms) return;
    const double now = world.time().time;
    if (now < double(_nextMinute) * 60) return;
    // The minute is taken from the clock, so a long frame skips lines instead of writing several:
    // at 185 s with `_nextMinute` 1, the line says minute 3, its income covers the whole gap, and
    // `_nextMinute` becomes 4.
    const long minute = long(std::floor(now / 60));
    int open = 0, levels = 0, upgrades = 0;
    for (const auto& handle : rooms->rooms()) {
        RoomSO* so = handle ? handle->roomSO() : nullptr;
        if (!so) continue;
        if (so->IsUnlocked()) {
            ++open;
            levels += so->curRoomLevel();
            for (RoomUpgrade& upgrade : so->GetRoomUpgrades()) upgrades += upgrade._curLevel();
        }
    }
    double sold = 0;
    for (const auto& [room, sales] : SalesCounter::Totals()) sold += sales.cash;
    std::fprintf(_file, "%ld,%.0f,%.0f,%d,%d,%.0f,%d\n", minute, amountOf(ResourceSaveId::Cash),
                 amountOf(ResourceSaveId::Diamond), open, levels, sold - _soldBefore, upgrades);
    _soldBefore = sold;
    std::fflush(_file);
    _nextMinute = minute + 1;
}
