/*
 * A function-local map keyed by record path owns the copies; GetRoomSO fills it one record at a
 * time.
 */
#include "game/rooms_scene/room_so_finder.h"

#include <map>
#include <memory>
#include <string>

namespace game {
namespace {

std::map<std::string, std::unique_ptr<RoomSO>, std::less<>>& copies() {
    static std::map<std::string, std::unique_ptr<RoomSO>, std::less<>> byPath;
    return byPath;
}

}  // namespace

RoomSO* RoomSO_Finder::GetRoomSO(const engine::RecordRef<RoomSO>& ref) {
    if (!ref) return nullptr;
    auto& byPath = copies();
    auto it = byPath.find(ref.path());
    // Later calls with this path return the first copy, so play state written to it is kept.
    if (it == byPath.end()) it = byPath.emplace(ref.path(), std::make_unique<RoomSO>(*ref)).first;
    return it->second.get();
}

void RoomSO_Finder::reset() {
    copies().clear();
}

}  // namespace game
