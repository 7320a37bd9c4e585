#include "game/production/product_converter_sfx.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace game {

void ProductConverterSFX::onCreate() {
    _roomSFXManager = gameObject().getComponentInParent<RoomSFX_Manager>(engine::IncludeInactive::Yes);
    if (!_roomSFXManager)
        engine::log::error("ProductConverterSFX found no RoomSFX_Manager among its parents", name());
}

void ProductConverterSFX::OnAnimationEvent(std::string_view eventKey) {
    RoomSFX_Manager* sounds = _roomSFXManager.get();
    for (RoomSFXData& data : roomDataAr) {
        if (eventKey == data.startEventKey) {
            data.sfxObj = sounds ? sounds->PlaySFX_AtPos(data.roomSFX_id, transform().position(), data.volume)
                                 : nullptr;
        } else if (eventKey == data.stopEventKey) {
            // Emitters are pooled: one that finished may already play another sound, so only
            // the emitter still playing this entry's sound in the room is stopped.
            RoomSFX_Obj* emitter = data.sfxObj.get();
            if (emitter && sounds && sounds->playing(data.roomSFX_id) == emitter) emitter->StopManuel();
        }
    }
}

void RoomSFXData::bindFields(engine::FieldBinder<RoomSFXData>& fields) {
    fields.field("startEventKey", &RoomSFXData::startEventKey)
        .field("stopEventKey", &RoomSFXData::stopEventKey)
        .field("volume", &RoomSFXData::volume)
        .field("roomSFX_id", &RoomSFXData::roomSFX_id);
}

void ProductConverterSFX::bindFields(engine::FieldBinder<ProductConverterSFX>& fields) {
    fields.field("roomDataAr", &ProductConverterSFX::roomDataAr);
}

}  // namespace game
