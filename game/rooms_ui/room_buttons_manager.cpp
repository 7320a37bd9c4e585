/*
 * Builds the strip once by walking the rooms manager's list, cloning the template and giving each
 * clone its room and background. It works on the first frame because the manager fills that list
 * in its own onCreate.
 */
#include "game/rooms_ui/room_buttons_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_ui/room_button.h"

namespace game {
namespace {
}

RoomButtonsManager* RoomButtonsManager::Ins() {
    return engine::sceneInstance<RoomButtonsManager>();
}

void RoomButtonsManager::onFirstFrame() {
    RoomsManager* rooms = RoomsManager::Ins();
    const engine::GameObject* prf = _roomButton_PRF.get();
    if (!rooms || !prf) {
        engine::log::error("RoomButtonsManager needs a rooms manager and a button template", name());
        return;
    }
    const auto& roomList = rooms->rooms();
    for (size_t i = 0; i < roomList.size(); ++i) {
        Room* room = roomList[i].get();
        if (!room) continue;
        engine::GameObject& object = world().instantiate(*prf, &gameObject());
        RoomButton* button = object.getComponent<RoomButton>();
        if (!button) {
            engine::log::error("The room button template has no RoomButton", name());
            world().destroy(object);
            // The other clones would come from the same template and lack the component too, so
            // the whole loop stops.
            return;
        }
        button->SetRoom(*room);
        // The index in the room list decides, and 0 is tested first so that a single room takes
        // the first background. With 4 rooms, 0 is first, 1 and 2 are middle and 3 is last.
        const engine::SpritePath& background = i == 0                     ? _firstButtonBackground
                                               : i + 1 == roomList.size() ? _lastButtonBackground
                                                                          : _middleButtonBackground;
        button->SetBackground(background.path);
        _buttons.emplace_back(button);
    }
}

}  // namespace game
