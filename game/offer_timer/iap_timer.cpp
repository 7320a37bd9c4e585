/*
 * Works out the remaining time each frame from an end time in the save row, so nothing has to be
 * ticked down. StartTimerDelay stores the end and sets the active flag; onUpdate refreshes the
 * text and, at the end, clears the flag and raises onTimerEnd.
 */
#include "game/offer_timer/iap_timer.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/platform/wall_clock.h"

#include <memory>

namespace game {

std::string IAP_Timer::FormatRemaining(const std::string& prefix, std::chrono::seconds remaining) {
    long long total = remaining.count() > 0 ? remaining.count() : 0;
    // 90061 seconds are one day, one hour, one minute and one second, and read 1:1:1 after the
    // prefix.
    return engine::formatText("{0}{1}:{2}:{3}", prefix, (total / 3600) % 24, (total / 60) % 60, total % 60);
}

void IAP_Timer::onCreate() {
    if (engine::Text* text = gameObject().getComponentInChildren<engine::Text>(engine::IncludeInactive::Yes))
        _timerText = text;
}

IAP_TimerSaveRow& IAP_Timer::saveRow() {
    return _saveRow.get(_timerId, [&] {
        auto fresh = std::make_unique<IAP_TimerSaveRow>();
        fresh->id = _timerId;
        return fresh;
    });
}

void IAP_Timer::StartTimerDelay(std::chrono::seconds delay) {
    IAP_TimerSaveRow& row = saveRow();
    row.isTimerActive = true;
    row.setTarget(engine::WallClock::now() + delay);
    IAP_TimerSaveTable::Ins()->Alert();
}

bool IAP_Timer::isTimerActive() {
    return saveRow().isTimerActive;
}

std::string IAP_Timer::GetText() const {
    if (engine::Text* text = _timerText.get()) return text->text();
    return _shownText;
}

void IAP_Timer::onUpdate() {
    IAP_TimerSaveRow& row = saveRow();
    if (!row.isTimerActive) return;
    auto remaining = std::chrono::duration_cast<std::chrono::seconds>(row.target() - engine::WallClock::now());
    // The empty-text test covers the first frame of a countdown that ended a second ago: its -1
    // equals the initial _shownSeconds, and the text would otherwise stay unset.
    if (remaining.count() != _shownSeconds || _shownText.empty()) {
        _shownSeconds = remaining.count();
        _shownText = FormatRemaining(_prefix, remaining);
        if (engine::Text* text = _timerText.get()) text->setText(_shownText);
    }
    // The cast above drops fractions, so the countdown ends once less than a full second is left.
    if (remaining.count() <= 0) {
        // The flag is cleared before the event is raised, so a listener may call StartTimerDelay
        // at once without its new countdown being switched off.
        row.isTimerActive = false;
        IAP_TimerSaveTable::Ins()->Alert();
        onTimerEnd.invoke();
    }
}

void registerOfferTimerComponents() {
    engine::registerComponent<IAP_Timer>("IAP_Timer")
        .field("_timerId", &IAP_Timer::_timerId)
        .field("_prefix", &IAP_Timer::_prefix);
}

}  // namespace game
