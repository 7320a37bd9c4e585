/*
 * Changes the sprite path of the linked image and binds that image together with the inherited
 * text field; without a linked image, setting an icon does nothing.
 */
#include "game/presentation/floating_text_3d_icon.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/ui/image.h"

namespace game {

void FloatingText3DIcon::SetIcon(std::string sprite) {
    if (engine::Image* image = spriteRend.get()) image->sprite = std::move(sprite);
}

void FloatingText3DIcon::bindFields(engine::FieldBinder<FloatingText3DIcon>& fields) {
    fields.field("_text", &FloatingText3DIcon::_text)
        .field("spriteRend", &FloatingText3DIcon::spriteRend);
}

}  // namespace game
