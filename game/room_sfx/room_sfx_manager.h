#pragma once
// The sound player of one room, on the room's object next to its Room. It plays at most
// `_maxSFXCount` of the room's sounds at once and one copy of each id, refusing the rest, and
// keeps the sounds of a room that is not the current one silent: they fade in when the room
// gains focus and out when it loses it, and keep running until their clips end.
//
//   if (RoomSFX_Obj* sfx = roomSfx.PlaySFX_AtPos(RoomSFX_Id::Blender, machinePos, 0.5f)) keep = sfx;
//
// Callers that keep the returned emitter hold a Handle: it goes back to the pool when it ends.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "game/ids/room_sfx_id.h"

#include <map>

namespace game {

class Room;
class RoomSFX_Obj;

class RoomSFX_Manager : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RoomSFX_Manager>& fields);
    engine::TemplateRef _roomSFX_Obj_PRF;  // the sound object template
    int _maxSFXCount = 1;                  // sounds of this room playing at once

    // The playing emitter, or null when the limit is reached, the id already plays or it
    // cannot be played.
    RoomSFX_Obj* PlaySFX_AtPos(RoomSFX_Id id, engine::Vec3 pos, float volumeMultiplier = 1);

    size_t playingCount() const { return _roomDict.size(); }
    RoomSFX_Obj* playing(RoomSFX_Id id) const;

    void onCreate() override;
    void onDestroy() override;

private:
    void OnRoomFocus();
    void OnRoomLostFocus();
    void onSfxFinish(RoomSFX_Id id, const RoomSFX_Obj* obj);
    bool isCurrentRoom() const;

    engine::Handle<Room> _room;
    std::map<RoomSFX_Id, engine::Handle<RoomSFX_Obj>> _roomDict;
};

}  // namespace game
