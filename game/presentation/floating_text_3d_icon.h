#pragma once
// A 3D floating text with a sprite beside it (an image of its world-space canvas).

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/presentation/floating_text_3d.h"

#include <string>

namespace engine {
class Image;
}

namespace game {

class FloatingText3DIcon : public FloatingText3D {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FloatingText3DIcon>& fields);
    static constexpr std::string_view TypeName = "FloatingText3DIcon";

    engine::Handle<engine::Image> spriteRend;

    // `sprite` is the asset path of the icon.
    void SetIcon(std::string sprite);
};

}  // namespace game
