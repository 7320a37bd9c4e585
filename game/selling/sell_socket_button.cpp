/*
 * Gives the room's button manager access to the parts of one sell button. Each write is skipped
 * when its handle is empty, and SellButton then returns null, so a template may lack any of the
 * three parts.
 */
#include "game/selling/sell_socket_button.h"

#include "engine/assets/field_list.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <utility>

namespace game {

engine::Button* SellSocketButton::SellButton() const {
    return sellButton.get();
}

void SellSocketButton::EarnText(std::string text) {
    if (earnText) earnText->setText(std::move(text));
}

void SellSocketButton::CostIcon(std::string sprite) {
    if (costIcon) costIcon->sprite = std::move(sprite);
}

void SellSocketButton::bindFields(engine::FieldBinder<SellSocketButton>& fields) {
    fields.field("costIcon", &SellSocketButton::costIcon)
        .field("earnText", &SellSocketButton::earnText)
        .field("sellButton", &SellSocketButton::sellButton);
}

}  // namespace game
