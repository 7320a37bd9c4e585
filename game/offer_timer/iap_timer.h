#pragma once
// A saved countdown on the device's wall clock, shown as "<prefix>h:m:s" in the first text
// among its children. It keeps running while the game is closed (it compares the saved end
// against the clock), so a countdown that ended meanwhile ends on the first frame.
//
//   timer.StartTimerDelay(std::chrono::hours(24));
//   timer.onTimerEnd.add(this, &Chest::unlock);

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/text.h"
#include "game/core/save_row_ref.h"
#include "game/shop_records/iap_timer_save_table.h"

#include <chrono>
#include <string>

namespace game {

class IAP_Timer : public engine::Component {
public:
    engine::Event<> onTimerEnd;
    IAP_TimerSaveId _timerId = IAP_TimerSaveId::DailyChancePackTimer;
    std::string _prefix;

    void StartTimerDelay(std::chrono::seconds delay);
    bool isTimerActive();
    std::string GetText() const;

    // "{prefix}{hours}:{minutes}:{seconds}" without leading zeros; whole days are left out of
    // the hours, a span already over reads 0:0:0.
    static std::string FormatRemaining(const std::string& prefix, std::chrono::seconds remaining);

    void onCreate() override;
    void onUpdate() override;

private:
    IAP_TimerSaveRow& saveRow();

    SaveRowRef<IAP_TimerSaveTable> _saveRow;
    engine::Handle<engine::Text> _timerText;
    std::string _shownText;
    long long _shownSeconds = -1;  // what _shownText says; the text is remade only when it changes
};

void registerOfferTimerComponents();

}  // namespace game
