#pragma once
// A saved wall-clock countdown of an offer (the free diamonds' lock). It keeps running while
// the game is closed: each frame compares the saved end with the wall clock, so an expired
// timer ends on the first frame after start. The text shows "{prefix}{h}:{m}:{s}" of what is
// left (whole days left out of the hours).

#include "game/shop/iap_timer_save_table.h"

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace game {

class IAP_Timer : public engine::Component {
public:
    engine::Event<> onTimerEnd;
    IAP_TimerSaveId _timerId = IAP_TimerSaveId::GemTimer;
    std::string _prefix;

    // Seconds since the epoch. Tests steer it; null restores the system clock.
    static void setWallClock(std::function<int64_t()> clock);
    static int64_t wallClockNow();

    void StartTimerDelay(int64_t delaySeconds);
    bool isTimerActive();
    std::string GetText() const;

    void onCreate() override;
    void onUpdate() override;

private:
    IAP_TimerSaveRow& saveRow();

    IAP_TimerSaveRow* _saveRow = nullptr;
    engine::Handle<engine::Text> _timerText;
};

}  // namespace game
