#pragma once
// Keeps its object hidden until a given room of the level is unlocked. An object bound to a
// room the level does not have is shown from the start. Once shown it stops listening and
// calls OnActive(), which derived classes override.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "game/ids/room_types.h"

namespace game {

class ActivateWithRoom : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ActivateWithRoom>& fields);
    RoomId _requiredRoomId = RoomId::Room1;

    // Shows or hides the object by the unlock rule of the required room.
    void RefreshIsActive();
    // Called once, when the object is shown.
    virtual void OnActive() {}

    void onFirstFrame() override;
    void onDestroy() override;

private:
    void unsubscribe();
};

}  // namespace game
