/*
 * Runs an offer's countdown from a saved end time instead of counting frames down.
 * StartTimerDelay() stores the end and the active flag, and onUpdate() compares that end with the
 * wall clock, writes the text and fires onTimerEnd once on expiry. An idle timer leaves its text
 * untouched.
 */
#include "game/shop/iap_timer.h"

#include "engine/object/game_object.h"
#include "engine/ui/text.h"

#include <chrono>

namespace game {
namespace {

std::function<int64_t()>& wallClock() {
    static std::function<int64_t()> clock;
    return clock;
}

}  // namespace

void IAP_Timer::setWallClock(std::function<int64_t()> clock) { wallClock() = std::move(clock); }

int64_t IAP_Timer::wallClockNow() {
    if (wallClock()) return wallClock()();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

IAP_TimerSaveRow& IAP_Timer::saveRow() {
    // The pointer is cached after the first lookup, so the table must keep the row at the same
    // address while this timer lives.
    if (!_saveRow) _saveRow = &IAP_TimerSaveTable::Ins().GetOrDefault(_timerId);
    return *_saveRow;
}

bool IAP_Timer::isTimerActive() { return saveRow().isTimerActive; }

void IAP_Timer::onCreate() {
    _timerText = gameObject().getComponentInChildren<engine::Text>(engine::IncludeInactive::Yes);
}

void IAP_Timer::StartTimerDelay(int64_t delaySeconds) {
    IAP_TimerSaveRow& row = saveRow();
    row.isTimerActive = true;
    row.targetTime = wallClockNow() + delaySeconds;
    IAP_TimerSaveTable::Ins().Alert();
}

std::string IAP_Timer::GetText() const {
    const engine::Text* text = _timerText.get();
    return text ? text->text() : std::string();
}

void IAP_Timer::onUpdate() {
    IAP_TimerSaveRow& row = saveRow();
    if (!row.isTimerActive) return;
    int64_t left = row.targetTime - wallClockNow();
    if (engine::Text* text = _timerText.get()) {
        int64_t shown = left > 0 ? left : 0;
        // Parts are not padded with zeros: 90061 seconds left (a day, an hour, a minute and a
        // second) reads "1:1:1".
        text->setText(_prefix + std::to_string((shown / 3600) % 24) + ":" + std::to_string((shown / 60) % 60) +
                      ":" + std::to_string(shown % 60));
    }
    if (left <= 0) {
        // Cleared before the event, so a handler that calls StartTimerDelay() keeps its new
        // countdown.
        row.isTimerActive = false;
        IAP_TimerSaveTable::Ins().Alert();
        onTimerEnd.invoke();
    }
}

}  // namespace game
