#pragma once
// Where an unlocked room gets its manager button. The button manager lives in the level
// scene and registers itself here when created; until one has registered, and once the
// registered one is gone, rooms get no button.

#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <functional>

namespace game {

class Room;

class RoomManagerButtons {
public:
    // The button made for `room`, or null when no button manager is there.
    static engine::Component* AddButtonToRoom(Room& room) { return _addButton ? _addButton(room) : nullptr; }

    // `Manager` is a component whose `AddButtonToRoom(Room&)` returns the new button component.
    template <class Manager>
    static void setManager(Manager& manager) {
        _addButton = [handle = engine::Handle<Manager>(manager)](Room& room) -> engine::Component* {
            Manager* live = handle.get();
            return live ? live->AddButtonToRoom(room) : nullptr;
        };
    }
    static void reset() { _addButton = nullptr; }

private:
    static inline std::function<engine::Component*(Room&)> _addButton;
};

}  // namespace game
