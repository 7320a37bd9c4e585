/*
 * Feeds the floating text manager from two inputs, one per text kind: a scene button for the
 * canvas kind and a press on this object for the world kind. The button is looked up once and kept
 * as a handle, which is read again on each press.
 */
#include "game/presentation/test_floating_text_manager.h"

#include "game/core/run_random.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "game/presentation/floating_text_3d.h"
#include "game/presentation/floating_text_manager.h"
#include "game/presentation/floating_text_ui.h"
#include "game/presentation/icon_flight.h"

namespace game {
namespace {
const engine::Color kRed{1, 0, 0, 1};
}

void TestFloatingTextManager::onFirstFrame() {
    _button = world().findFirstObjectOfType<engine::Button>();
    if (engine::Button* button = _button.get())
        button->onClick.add(this, &TestFloatingTextManager::spawnUiText);
}

void TestFloatingTextManager::spawnUiText() {
    engine::Button* button = _button.get();
    if (!button) return;
    auto* text = FloatingTextManager::Ins()->SpawnTextAtPos<FloatingTextUI>(
        "UI FLOATING TEXT", button->transform().position(), 250, 1, kRed, 1.5f, &button->gameObject());
    // The spawn returns null when the kind has no template, so the colour is set only on a real
    // text.
    if (text) text->SetBackgroundColor({RandomRange(0, 1), RandomRange(0, 1), RandomRange(0, 1), 1});
}

void TestFloatingTextManager::OnMouseDown() {
    // The text starts 1.3 above the object and rises by 1.2, ending 2.5 above it.
    FloatingTextManager::Ins()->SpawnTextAtPos<FloatingText3D>(
        "!THIS IS A FLOATING TEXT", transform().position() + engine::Vec3(0, 1.3f, 0), 1.2f, 1, kRed, 2);
}

}  // namespace game
