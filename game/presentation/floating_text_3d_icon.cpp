#include "game/presentation/floating_text_3d_icon.h"

#include "engine/ui/image.h"

namespace game {

void FloatingText3DIcon::SetIcon(std::string sprite) {
    if (engine::Image* image = spriteRend.get()) image->sprite = std::move(sprite);
}

}  // namespace game
