/*
 * Opens the hidden overlay on a touch or key gesture and switches between its sub-panels. One
 * instance, kept in a global handle, survives scene loads, and later copies destroy themselves.
 * Showing and hiding only change canvas groups, so the objects stay active and the gesture is
 * still polled while the overlay is hidden. Tab buttons find the instance when clicked.
 */
#include "game/debug_overlay/test_panel.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace game {

namespace {

engine::Handle<TestPanel> gTestPanel;
constexpr int kOpenTouches = 5;
constexpr engine::Key kOpenKey = engine::Key('a');

// Fingers on the screen: those lifted this frame are not.
int heldTouches(const engine::Input& input) {
    int held = 0;
    for (int i = 0; i < input.touchCount(); ++i) {
        engine::TouchPhase phase = input.touch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) ++held;
    }
    return held;
}

}  // namespace

void SetGroupShown(engine::CanvasGroup& group, bool shown) {
    group.setAlpha(shown ? 1.f : 0.f);
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

TestPanel* TestPanel::Ins() {
    // The search below also covers calls made before onCreate has stored the instance.
    if (TestPanel* live = gTestPanel.get(); live && !live->isDestroying()) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    TestPanel* found = world->findFirstObjectOfType<TestPanel>(engine::IncludeInactive::Yes);
    gTestPanel = found;
    return found;
}

void TestPanel::onCreate() {
    // The start scene opened again brings a second overlay: the first stays.
    if (TestPanel* kept = gTestPanel.get(); kept && kept != this && !kept->isDestroying()) {
        // Returning here keeps the extra overlay from replacing the stored handle or being kept
        // across loads.
        world().destroy(gameObject());
        return;
    }
    gTestPanel = this;
    _canvasGroups.clear();
    // The holder's own group is left out: hiding it along with the others would hide whichever
    // sub-panel is shown.
    if (panelHolder)
        for (engine::CanvasGroup* group :
             panelHolder->gameObject().getComponentsInChildren<engine::CanvasGroup>(engine::IncludeInactive::Yes))
            if (&group->gameObject() != &panelHolder->gameObject()) _canvasGroups.emplace_back(group);
    world().keepAcrossLoads(gameObject());
}

void TestPanel::onUpdate() {
    // A second overlay waiting to be destroyed must not react to the gesture.
    if (gTestPanel.get() != this) return;
    engine::Input* input = engine::Input::current();
    if (!input) return;
    if (heldTouches(*input) >= kOpenTouches || input->keyDown(kOpenKey)) {
        // `_down` stays set until the gesture ends, so five fingers held for many frames open the
        // overlay once, and closing it meanwhile does not reopen it.
        if (_down) return;
        _down = true;
        OpenTestPanel(true);
    } else {
        _down = false;
    }
}

bool TestPanel::isOpen() const {
    // SetGroupShown sets this flag together with the alpha, so no separate open state is kept.
    return mainCanvas && mainCanvas->interactable;
}

void TestPanel::OpenTestPanel(bool active) {
    if (mainCanvas) SetGroupShown(*mainCanvas, active);
}

void TestPanel::BTN_OpenPanel(engine::CanvasGroup& canvas) {
    // Hiding comes first because `canvas` may itself be in the list; the other order would hide it
    // again. Groups destroyed since creation are skipped.
    for (const auto& group : _canvasGroups)
        if (group) SetGroupShown(*group, false);
    SetGroupShown(canvas, true);
}

void TestPanelButton::onCreate() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.add(this, &TestPanelButton::clicked);
}

void TestPanelButton::clicked() {
    TestPanel* overlay = TestPanel::Ins();
    if (!overlay) return;
    if (panel)
        overlay->BTN_OpenPanel(*panel);
    else
        overlay->BTN_CloseTestPanel();
}

}  // namespace game
