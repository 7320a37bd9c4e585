#pragma once
// A 3D floating text with a sprite beside it (an image of its world-space canvas).

#include "engine/object/handle.h"
#include "game/presentation/floating_text_3d.h"

#include <string>

namespace engine {
class Image;
}

namespace game {

class FloatingText3DIcon : public FloatingText3D {
public:
    static constexpr std::string_view TypeName = "FloatingText3DIcon";

    engine::Handle<engine::Image> spriteRend;

    // `sprite` is the asset path of the icon.
    void SetIcon(std::string sprite);
};

}  // namespace game
