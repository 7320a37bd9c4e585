#pragma once
// The sounds of a machine: each entry starts its room sound on one animation event key and
// stops it on another. Keys compare exactly. Sounds play through the room's sound player
// found among the machine's parents.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/production/product_converter_interfaces.h"
#include "game/ids/room_sfx_id.h"
#include "game/room_sfx/room_sfx_manager.h"
#include "game/room_sfx/room_sfx_obj.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RoomSFXData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RoomSFXData>& fields);
    std::string startEventKey;
    std::string stopEventKey;
    float volume = 0.5f;
    RoomSFX_Id roomSFX_id = RoomSFX_Id::FruitPull;
    engine::Handle<RoomSFX_Obj> sfxObj;  // the emitter started last; not authored
};

class ProductConverterSFX : public engine::Component, public IProductConverterAnim {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ProductConverterSFX>& fields);
    std::vector<RoomSFXData> roomDataAr;

    // Per entry in order: its start key plays its sound (forgetting an earlier emitter, which
    // plays on); otherwise its stop key stops the emitter it still has.
    void OnAnimationEvent(std::string_view eventKey) override;

    // Takes the room's sound player among the parents, inactive ones included.
    void onCreate() override;

private:
    engine::Handle<RoomSFX_Manager> _roomSFXManager;
};

}  // namespace game
