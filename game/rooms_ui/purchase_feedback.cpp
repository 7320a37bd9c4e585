/*
 * Looks up the sprite shown beside prices and passes failure texts to the floating text manager,
 * starting at the button's position.
 */
#include "game/rooms_ui/purchase_feedback.h"

#include "engine/object/game_object.h"
#include "game/resources/resource_so.h"
#include "game/presentation/floating_text_manager.h"
#include "game/presentation/floating_text_ui.h"

namespace game {

std::string cashIconSprite() {
    const ResourceSO* cash = ResourceSO_Finder::GetResourceData(ResourceSaveId::Cash);
    // A missing cash record yields an empty path, so callers get a string either way.
    return cash ? cash->icon.path : std::string();
}

void SpawnFailText(engine::GameObject& button, std::string_view text) {
    FloatingTextManager::Ins()->SpawnTextAtPos<FloatingTextUI>(std::string(text), button.transform().position(),
                                                              100, 1, engine::Color{1, 0, 0, 1}, 1.f, &button);
}

}  // namespace game
