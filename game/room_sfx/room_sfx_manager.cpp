/*
 * Starts room sounds on pooled emitters and tracks the running ones by id in _roomDict.
 * PlaySFX_AtPos checks the limits, takes an emitter, starts it and then records it; the emitter's
 * finish callback comes back through onSfxFinish and removes the entry, which frees the slot. The
 * room's focus events fade whatever is recorded at that moment, and a sound begun out of focus is
 * muted before it is recorded.
 */
#include "game/room_sfx/room_sfx_manager.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/pools/pool_instantiate.h"
#include "game/rooms_scene/room.h"
#include "game/room_sfx/room_sfx_obj.h"
#include "game/rooms_scene/rooms_manager.h"

namespace game {

void RoomSFX_Manager::onCreate() {
    _room = getComponent<Room>();
    if (!_room) {
        engine::log::error("RoomSFX_Manager needs a Room on its object; its sounds always play", name());
        // Without a Room nothing is subscribed, and isCurrentRoom answers true, so no sound here
        // is muted.
        return;
    }
    _room->onRoomFocus.add(this, &RoomSFX_Manager::OnRoomFocus);
    _room->onRoomLostFocus.add(this, &RoomSFX_Manager::OnRoomLostFocus);
}

void RoomSFX_Manager::onDestroy() {
    if (Room* room = _room.get()) {
        room->onRoomFocus.remove(this, &RoomSFX_Manager::OnRoomFocus);
        room->onRoomLostFocus.remove(this, &RoomSFX_Manager::OnRoomLostFocus);
    }
}

RoomSFX_Obj* RoomSFX_Manager::playing(RoomSFX_Id id) const {
    auto it = _roomDict.find(id);
    return it == _roomDict.end() ? nullptr : it->second.get();
}

RoomSFX_Obj* RoomSFX_Manager::PlaySFX_AtPos(RoomSFX_Id id, engine::Vec3 pos, float volumeMultiplier) {
    if (int(_roomDict.size()) >= _maxSFXCount || _roomDict.contains(id)) return nullptr;
    const engine::GameObject* prf = _roomSFX_Obj_PRF.get();
    if (!prf) {
        engine::log::error("RoomSFX_Manager has no sound object template", name());
        return nullptr;
    }
    engine::GameObject& obj = PoolInstantiate(*prf, pos, engine::Quat(1, 0, 0, 0), &gameObject());
    auto* sfx = obj.getComponent<RoomSFX_Obj>();
    if (!sfx) {
        engine::log::error("The sound object template has no RoomSFX_Obj", name());
        PoolDestroy(obj);
        return nullptr;
    }
    // The manager is held by handle because the sound may outlast it. The raw sfx pointer serves
    // only for comparison in onSfxFinish and is not dereferenced there.
    auto onFinish = [self = engine::Handle<RoomSFX_Manager>(this), sfx](RoomSFX_Id finished) {
        if (self) self->onSfxFinish(finished, sfx);
    };
    if (!sfx->PlaySFX_AtPos(id, pos, onFinish, volumeMultiplier)) {
        PoolDestroy(obj);
        return nullptr;
    }
    // A clip that cannot be timed ends inside the call above and is not recorded.
    if (!sfx->isPlaying()) return nullptr;
    // PlaySFX_AtPos has just set the full target volume, so the mute is immediate; a fade would
    // let the start be heard in another room.
    if (!isCurrentRoom()) sfx->SetMute(true);
    _roomDict[id] = sfx;
    return sfx;
}

void RoomSFX_Manager::onSfxFinish(RoomSFX_Id id, const RoomSFX_Obj* obj) {
    // A pooled emitter may be playing the same id again by now; only its own entry goes.
    auto it = _roomDict.find(id);
    // An entry whose emitter no longer exists is dropped too, or it would keep occupying a slot.
    if (it != _roomDict.end() && (!it->second || it->second.get() == obj)) _roomDict.erase(it);
}

void RoomSFX_Manager::OnRoomFocus() {
    for (auto& [id, sfx] : _roomDict)
        if (sfx) sfx->TweenMute(false);
}

void RoomSFX_Manager::OnRoomLostFocus() {
    for (auto& [id, sfx] : _roomDict)
        if (sfx) sfx->TweenMute(true);
}

bool RoomSFX_Manager::isCurrentRoom() const {
    if (!_room) return true;
    RoomsManager* rooms = RoomsManager::Ins();
    return !rooms || rooms->curRoom() == _room.get();
}

void RoomSFX_Manager::bindFields(engine::FieldBinder<RoomSFX_Manager>& fields) {
    fields.field("_roomSFX_Obj_PRF", &RoomSFX_Manager::_roomSFX_Obj_PRF)
        .field("_maxSFXCount", &RoomSFX_Manager::_maxSFXCount);
}

}  // namespace game
