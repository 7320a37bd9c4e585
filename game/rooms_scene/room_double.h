#pragma once
// A room with a second line of workers, switched on by its `Worker2` upgrade as the first
// line is by `Worker`.

#include "engine/assets/field_binder.h"
#include "game/rooms_scene/room.h"

#include <vector>

namespace game {

class RoomDouble : public Room {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RoomDouble>& fields);
    std::vector<engine::Handle<engine::GameObject>> _secondWorkers;  // in activation order

    // Second-line worker i is active exactly when i < the `Worker2` value, truncated.
    void RefreshSecondWorkers();

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace game
