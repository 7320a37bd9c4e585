#pragma once
// Reports the player's progress as custom analytics events ("Progression_v0:Unlock_RoomRoom2")
// and owns the total play duration, which grows with game time and is saved every frame.
// Play-time milestones (5, 10, ... 60, 90, 120 minutes) are each reported once in the
// player's life, on the first frame of that minute. Survives scene loads.

#include "engine/object/component.h"
#include "game/analytics/purchase_type.h"
#include "game/core/general_save_tables.h"
#include "game/core/save_row_ref.h"
#include "game/ids/manager_types.h"
#include "game/ids/room_types.h"

#include <string>
#include <string_view>

namespace game {

class ProgressionEvents : public engine::Component {
public:
    // The one in the loaded scenes, else a new object "ProgressionEvents".
    static ProgressionEvents* Ins();

    std::string Verison = "v0";  // written into the first column of every game event

    // "Progression_" + Verison.
    std::string firstColumn() const { return "Progression_" + Verison; }

    float playDuration();  // total seconds of game time played
    void setPlayDuration(float seconds);

    void TutorialStageEnded(int stageIndex, std::string_view stageEventName);
    void RoomUnlocked(RoomId id);
    void RoomUpgraded(RoomId id, int level, PurchaseType purchaseType);
    void RoomUpgradeUpgraded(RoomId id, RoomUpgradeType upgradeType, int level);
    // Called after each interstitial; reports only the first one of the player's life.
    void FirstInterAd();
    void ManagerUnlock(ManagerId id);
    void ManagerUpgrade(ManagerId id, int curLevel);
    void Renovate();

    void onCreate() override;
    void onUpdate() override;

private:
    FloatSaveRow& playDurationSave();
    FloatSaveRow& nextPlayDurationEventSave();
    BoolSaveRow& isFirstInterAdShownSave();
    void checkPlayTimeMilestone();

    SaveRowRef<FloatSaveTable> _playDurationSave;
    SaveRowRef<FloatSaveTable> _nextPlayDurationEventSave;
    SaveRowRef<BoolSaveTable> _isFirstInterAdShownSave;
    // The sum of the frames' game time, kept in double so hours of small steps do not drift;
    // the saved row holds it rounded to float and is read again when someone else wrote it.
    double _playedSeconds = 0;
};

}  // namespace game
