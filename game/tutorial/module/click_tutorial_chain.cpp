/*
 * Runs a chain of tap targets one after another. The manager gathers and sorts the targets when it
 * is created, then TriggerNextTutorial puts one back, takes the next under itself and starts it.
 * That target counts presses down and fires onEnd, which the manager has bound to
 * TriggerNextTutorial again. When the list runs out, EndTutorial stores the finished flag and
 * destroys the targets and the manager.
 */
#include "game/tutorial/module/click_tutorial_chain.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "game/core/stored_preferences.h"

#include <algorithm>

namespace game::TutorialModule {

// Subscribes to the button once even if called again, because _listening guards the add; a doubled
// handler would count each press twice.
void ClickTutorial::StartTutorial() {
    _button = getComponent<engine::Button>();
    if (engine::Button* button = _button.get(); button && !_listening) {
        button->onClick.add(this, &ClickTutorial::Click);
        _listening = true;
    }
    _isStarted = true;
}

void ClickTutorial::onUpdate() {
    // A target with a button is driven by its onClick; polling the pointer as well would count one
    // press twice.
    if (!_isStarted || _button) return;
    const engine::Input* input = engine::Input::current();
    if (input && input->pointerDown()) Click();
}

void ClickTutorial::Click() {
    if (!_isStarted) return;
    --_clickAmount;
    // With _clickAmount 2 the first press leaves 1 and the second leaves 0 and ends it; a value of
    // 0 or less ends on the first press.
    if (_clickAmount <= 0) EndTutorial();
}

void ClickTutorial::EndTutorial() {
    if (engine::Button* button = _button.get(); button && _listening) button->onClick.remove(this, &ClickTutorial::Click);
    // Both flags are cleared before onEnd is invoked, since the manager's handler moves the chain
    // on inside that call.
    _listening = false;
    _isStarted = false;
    onEnd.invoke();
}

int ClickTutorialsManager::isClickTutorialEnded() {
    return StoredPreferences::Ins().getInt(kClickTutorialEndedKey, 0);
}

void ClickTutorialsManager::onCreate() {
    // The list is filled before the stored flag is checked, because EndTutorial destroys the
    // targets it finds there.
    _clickTutorials.clear();
    for (ClickTutorial* target : world().findObjectsOfType<ClickTutorial>(engine::IncludeInactive::Yes))
        _clickTutorials.emplace_back(target);
    if (isClickTutorialEnded() == 1) {
        EndTutorial();
        return;
    }
    // Targets sharing an index keep the order in which they were found.
    std::stable_sort(_clickTutorials.begin(), _clickTutorials.end(), [](const auto& a, const auto& b) {
        return a.get()->GetTutorialIndex() < b.get()->GetTutorialIndex();
    });
    TriggerNextTutorial();
}

void ClickTutorialsManager::TriggerNextTutorial() {
    // _curTutorialIndex is already one past the running target, so index 1 means target 0 has just
    // ended; at 0 there is nothing to put back.
    if (_curTutorialIndex > 0) {
        if (ClickTutorial* previous = _clickTutorials[size_t(_curTutorialIndex - 1)].get()) {
            previous->onEnd.remove(this, &ClickTutorialsManager::TriggerNextTutorial);
            if (engine::GameObject* parent = _lastTutorialParant.get())
                previous->gameObject().setParent(parent, engine::KeepWorldPosition::Yes);
        }
    }
    if (_curTutorialIndex >= int(_clickTutorials.size())) {
        EndTutorial();
        return;
    }
    ClickTutorial* next = _clickTutorials[size_t(_curTutorialIndex)].get();
    ++_curTutorialIndex;
    // A target that is gone is skipped by calling again; the index has already advanced, so the
    // recursion ends at the list's size.
    if (!next) {
        TriggerNextTutorial();
        return;
    }
    _lastTutorialParant = next->gameObject().parent();
    next->gameObject().setParent(&gameObject(), engine::KeepWorldPosition::Yes);
    if (engine::GameObject* hand = _hand.get()) {
        hand->transform().setPosition(next->transform().position());
        hand->setAsLastSibling();
    }
    _running = next;
    next->onEnd.add(this, &ClickTutorialsManager::TriggerNextTutorial);
    next->StartTutorial();
}

void ClickTutorialsManager::afterUpdate() {
    ClickTutorial* running = _running.get();
    engine::GameObject* hand = _hand.get();
    if (running && hand && running->_isStarted) hand->transform().setPosition(running->transform().position());
}

void ClickTutorialsManager::EndTutorial() {
    for (const engine::Handle<ClickTutorial>& target : _clickTutorials)
        if (ClickTutorial* live = target.get()) world().destroy(*live);
    _clickTutorials.clear();
    engine::Preferences& preferences = StoredPreferences::Ins();
    preferences.setInt(kClickTutorialEndedKey, 1);
    preferences.save();
    gameObject().setParent(nullptr, engine::KeepWorldPosition::Yes);
    world().destroy(gameObject());
}

}  // namespace game::TutorialModule
