/*
 * Gathers figures about once per second of game time and prints them at the end of a run. sample()
 * tallies sleeping and awake workers, warns of workers that walk too long, and stores the open
 * state and running sales total of the rooms. print() subtracts a stored total from the current
 * one to get the last quarter's sales, so stored rooms must keep the same order as the manager's
 * list.
 */
#include "run_summary.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/log/text_format.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_save_table.h"
#include "game/selling/sales_counter.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"

#include <cstdio>

using namespace game;

namespace {

// Puts the parents' names in front, root first, as in "Root/Child/Object".
std::string objectPath(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

int roomSold(const RoomSO& so) {
    // A room without an entry in the totals has sold nothing.
    auto it = SalesCounter::Totals().find(so.roomId);
    return it == SalesCounter::Totals().end() ? 0 : it->second.products;
}

}  // namespace

void RunSummary::sample(engine::World& world) {
    const double now = world.time().time;
    if (now < _next) return;
    _next = now + 1;
    // The tallies are worker samples, not workers: 3 workers over 10 samples add 30 in all.
    _sleepers.forEach(world, [&](AI_SleepController& sleep) { (sleep.IsSleeping() ? _idle : _busy)++; });
    _movers.forEach(world, [&](AI_Mover& mover) {
        if (mover.WalkSeconds() <= kStuckWalkSeconds) return;
        std::string path = objectPath(mover.gameObject());
        // The path is the worker's identity here, so a worker that stays stuck is logged once and
        // not at each sample.
        if (!_stuck.insert(path).second) return;
        engine::Vec3 at = mover.transform().position(), to = mover.Destination();
        char where[128];
        std::snprintf(where, sizeof where, "at (%.2f, %.2f, %.2f), %.2f from (%.2f, %.2f, %.2f)", at.x, at.y, at.z,
                      mover.RemainingDistance(), to.x, to.y, to.z);
        engine::log::warning(engine::formatText("stuck worker: {0} has walked {1} s without arriving, {2}", path,
                                                int(mover.WalkSeconds()), where));
    });
    RoomsManager* rooms = RoomsManager::Ins();
    // No sample is stored before the rooms exist, which lets print() take the first sample's time
    // as the start of the level.
    if (!rooms) return;
    Sample& s = _samples.emplace_back();
    s.time = now;
    for (const auto& handle : rooms->rooms()) {
        RoomSO* so = handle ? handle->roomSO() : nullptr;
        // A missing room still gets a default entry, because print() finds a room's sample by its
        // index.
        s.rooms.push_back(so ? RoomSample{so->IsUnlocked(), roomSold(*so)} : RoomSample{});
    }
}

const RunSummary::Sample* RunSummary::sampleAt(double time) const {
    // Samples are appended as time passes, so the first match is the earliest one at or after
    // `time`. Null means that the samples end before it or that there are none.
    for (const Sample& s : _samples)
        if (s.time >= time) return &s;
    return nullptr;
}

void RunSummary::print(double endTime) const {
    if (ResourceSaveRow* cash = ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash))
        std::printf("cash: %s (%.0f)\n", ResourceFormat::Format(cash->amount).c_str(), cash->amount);
    // The last quarter of the level's time: from the first sample at three quarters of the way.
    const double levelStart = _samples.empty() ? 0 : _samples.front().time;
    // With a start at 10 s and an end at 410 s this asks for the sample at 310 s. If there is
    // none, the last-quarter figures are left out.
    const Sample* quarter = sampleAt(levelStart + 0.75 * (endTime - levelStart));
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        int unlocked = 0;
        for (size_t i = 0; i < rooms->rooms().size(); ++i) {
            RoomSO* so = rooms->rooms()[i] ? rooms->rooms()[i]->roomSO() : nullptr;
            if (!so) continue;
            unlocked += so->IsUnlocked() ? 1 : 0;
            int sold = roomSold(*so);
            std::printf("  %-16s %s level %2d, sold %d", so->roomName.c_str(), so->IsUnlocked() ? "open  " : "locked",
                        so->curRoomLevel(), sold);
            // The index is checked because the room list may have had fewer entries when the
            // sample was taken. A room with 120 sold now and 90 then prints 30.
            if (quarter && i < quarter->rooms.size()) {
                const RoomSample& then = quarter->rooms[i];
                // "open all quarter" only for a room that was open when the quarter began.
                std::printf(", last quarter %d%s", sold - then.sold, then.open ? " (open all quarter)" : "");
            }
            std::printf("\n");
        }
        std::printf("rooms unlocked: %d of %zu\n", unlocked, rooms->rooms().size());
    }
    long samples = _busy + _idle;
    // Guards the divisions below when no worker was ever sampled.
    if (samples > 0)
        std::printf("workers busy: %.0f%%, idle: %.0f%%\n", 100.0 * double(_busy) / double(samples),
                    100.0 * double(_idle) / double(samples));
    std::printf("stuck workers: %d\n", stuckWorkers());
}
