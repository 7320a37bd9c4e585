/*
 * Spawns a red floating text at an object's position through the floating text manager, so that
 * the offers share one look for their messages.
 */
#include "game/rewarded/rewarded_error_text.h"

#include "game/presentation/floating_text_manager.h"
#include "game/presentation/floating_text_ui.h"

#include "engine/object/game_object.h"

namespace game {

void ShowRewardedError(engine::GameObject& at, const std::string& text) {
    FloatingTextManager::Ins()->SpawnTextAtPos<FloatingTextUI>(text, at.transform().position(), 100, 1,
                                                              engine::Color{1, 0, 0, 1}, 1, &at);
}

}  // namespace game
