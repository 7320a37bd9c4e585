/*
 * Builds event names from the version text and ids and sends them, many with the total play
 * duration as the value. On each update the frame time is added, the total is written to its save
 * row, and then checkPlayTimeMilestone compares the whole minutes with the saved next milestone.
 * The total, the next milestone and the first-ad flag are in save rows, while the running double
 * sum is in the object. The first instance claims the single slot in onCreate and later ones
 * destroy themselves.
 */
#include "game/analytics/progression_events.h"


#include "engine/log/text_format.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/sdk/zelk.h"

namespace game {
namespace {

// Next milestone (minutes) after the one just reached; 0 when the minute is no milestone.
int nextMilestoneAfter(int minutes) {
    switch (minutes) {
        case 5:
            return 10;
        case 10:
            return 15;
        case 15:
            return 20;
        case 20:
            return 25;
        case 25:
            return 30;
        case 30:
            return 35;
        case 35:
            return 40;
        case 40:
            return 45;
        case 45:
            return 50;
        case 50:
            return 55;
        case 55:
            return 60;
        case 60:
            return 90;
        case 90:
            return 120;
        case 120:
            // Growing play time never gives minute -1, so storing it ends the milestones.
            return -1;
        default:
            return 0;
    }
}

}  // namespace

ProgressionEvents* ProgressionEvents::Ins() {
    return engine::sceneOrNewInstance<ProgressionEvents>();
}

void ProgressionEvents::onCreate() {
    // The start scene opened again (after the saved progress was deleted) brings a second one.
    if (ProgressionEvents* kept = engine::existingInstance<ProgressionEvents>(); kept && kept != this) {
        // The newcomer leaves before it claims the slot, so the kept instance and its running sum
        // stay in use.
        world().destroy(gameObject());
        return;
    }
    engine::claimInstance(*this);
    world().keepAcrossLoads(gameObject());
}

FloatSaveRow& ProgressionEvents::playDurationSave() {
    return _playDurationSave.get(FloatSaveId::PlayDuration, [] { return std::make_unique<FloatSaveRow>(0.f); });
}

// The new row starts at 5, the first milestone, so nextMilestoneAfter is first asked about minute
// 5.
FloatSaveRow& ProgressionEvents::nextPlayDurationEventSave() {
    return _nextPlayDurationEventSave.get(FloatSaveId::NextPlayDurationEvent, [] { return std::make_unique<FloatSaveRow>(5.f); });
}

BoolSaveRow& ProgressionEvents::isFirstInterAdShownSave() {
    return _isFirstInterAdShownSave.get(BoolSaveId::IsFirstInterShown, [] { return std::make_unique<BoolSaveRow>(false); });
}

float ProgressionEvents::playDuration() {
    return playDurationSave().value;
}

void ProgressionEvents::setPlayDuration(float seconds) {
    playDurationSave().value = seconds;
    FloatSaveTable::Ins()->Alert();
}

void ProgressionEvents::onUpdate() {
    // On the first frame the sum is 0 and takes over the saved total. Later the two differ only
    // after an outside write; while they agree, the double keeps the fraction that the float row
    // drops.
    if (float(_playedSeconds) != playDuration()) _playedSeconds = playDuration();
    _playedSeconds += world().time().deltaTime;
    setPlayDuration(float(_playedSeconds));
    checkPlayTimeMilestone();
}

void ProgressionEvents::checkPlayTimeMilestone() {
    int minutes = int(playDuration() / 60.f);
    // At 300 s the minute is 5 and equals the row, so Playtime_5M is sent and the row becomes 10.
    // At 301 s the minute is still 5 but the row says 10, so nothing is sent. Whole numbers this
    // small are exact in float, which is why != works here.
    if (minutes > 120 || float(minutes) != nextPlayDurationEventSave().value) return;
    int next = nextMilestoneAfter(minutes);
    if (next == 0) return;
    zelk::Zelk::ANALYTICS_CustomEvent(engine::formatText("{0}:Playtime_{1}M", firstColumn(), minutes));
    nextPlayDurationEventSave().value = float(next);
    FloatSaveTable::Ins()->Alert();
}

void ProgressionEvents::TutorialStageEnded(int stageIndex, std::string_view stageEventName) {
    zelk::Zelk::ANALYTICS_CustomEvent(
        engine::formatText("{0}:OB{1}_{2}", firstColumn(), stageIndex, stageEventName), playDuration());
}

void ProgressionEvents::RoomUnlocked(RoomId id) {
    zelk::Zelk::ANALYTICS_CustomEvent(engine::formatText("{0}:Unlock_Room{1}", firstColumn(), roomIdName(id)),
                                      playDuration());
}

void ProgressionEvents::RoomUpgraded(RoomId id, int level, PurchaseType purchaseType) {
    // Room2 at level 3 paid with cash gives "Progression_v0:RoomUpg_RRoom2:3:Coin".
    zelk::Zelk::ANALYTICS_CustomEvent(
        engine::formatText("{0}:RoomUpg_R{1}:{2}:{3}", firstColumn(), roomIdName(id), level,
                           purchaseTypeName(purchaseType)),
        playDuration());
}

void ProgressionEvents::RoomUpgradeUpgraded(RoomId id, RoomUpgradeType upgradeType, int level) {
    zelk::Zelk::ANALYTICS_CustomEvent(
        engine::formatText("{0}:Upg_R{1}_{2}:{3}", firstColumn(), roomIdName(id),
                           roomUpgradeTypeName(upgradeType), level),
        playDuration());
}

void ProgressionEvents::FirstInterAd() {
    if (isFirstInterAdShownSave().value) return;
    zelk::Zelk::ANALYTICS_CustomEvent(firstColumn() + ":FirstInter", playDuration());
    // Set after the first report, the saved flag makes later calls return at the top, in later
    // sessions too.
    isFirstInterAdShownSave().value = true;
    BoolSaveTable::Ins()->Alert();
}

void ProgressionEvents::ManagerUnlock(ManagerId id) {
    zelk::Zelk::ANALYTICS_CustomEvent(
        engine::formatText("{0}:Unlock_Manager{1}", firstColumn(), managerIdName(id)), playDuration());
}

void ProgressionEvents::ManagerUpgrade(ManagerId id, int curLevel) {
    zelk::Zelk::ANALYTICS_CustomEvent(
        engine::formatText("{0}:Upg_Manager{1}_{2}", firstColumn(), managerIdName(id), curLevel));
}

void ProgressionEvents::Renovate() {
    zelk::Zelk::ANALYTICS_CustomEvent(firstColumn() + ":Renovate");
}

}  // namespace game
