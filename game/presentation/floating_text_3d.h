#pragma once
// A floating text in the 3D world (a world-space canvas), turned whenever it is enabled to
// face the same way as the main camera, so it reads flat on the screen.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/presentation/floating_text_base.h"

namespace engine {
class Camera;
}

namespace game {

class FloatingText3D : public FloatingTextBase {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FloatingText3D>& fields);
    static constexpr std::string_view TypeName = "FloatingText3D";

    void onCreate() override;
    void onEnable() override;

private:
    engine::Handle<engine::Camera> _cam;  // the main camera when the text was created
};

}  // namespace game
