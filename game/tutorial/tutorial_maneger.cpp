/*
 * Steps through the tutorial stages, with the saved row as the only record of progress. Start-up
 * initialises every stage and starts the saved one; each TriggerNextStage call then advances the
 * index, reports the ended stage and starts the next, until no stage is found and EndTutorial
 * runs.
 */
#include "game/tutorial/tutorial_maneger.h"

#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/analytics/progression_events.h"
#include "game/rooms_scene/room_change_gate.h"

namespace game {

TutorialManeger* TutorialManeger::Ins() { return engine::sceneInstance<TutorialManeger>(); }

// Supplies a fresh row, carrying the Tutorial id, for when the table has none.
TutorialSaveRow& TutorialManeger::saveRow() {
    return _saveRow.get(TutorialSaveId::Tutorial, [] {
        auto fresh = std::make_unique<TutorialSaveRow>();
        fresh->id = TutorialSaveId::Tutorial;
        return fresh;
    });
}

void TutorialManeger::setCurStageIndex(int index) {
    saveRow().stageIndex = index;
    TutorialSaveTable::Ins()->Alert();
}

void TutorialManeger::setIsTutorialEndedSaved(bool ended) {
    saveRow().isTutorialEnded = ended;
    TutorialSaveTable::Ins()->Alert();
}

void TutorialManeger::onCreate() {
    _tutorialStages.clear();
    for (TutorialStage* stage : gameObject().getComponentsInChildren<TutorialStage>(engine::IncludeInactive::Yes))
        _tutorialStages.emplace_back(stage);
    // With no stages there is nothing to play, so the tutorial is saved as ended and
    // CanChangeIndex allows every change.
    if (_tutorialStages.empty() && !isTutorialEndedSaved()) setIsTutorialEndedSaved(true);
    RoomChangeGate::setTutorial(*this);
}

void TutorialManeger::onFirstFrame() { startRoutine(startAtEndOfFrame()); }

engine::Routine TutorialManeger::startAtEndOfFrame() {
    co_await engine::endOfFrame();
    const int saved = curStageIndex();
    // With 2 saved, stages 0 and 1 get true and the rest false. This happens even when the
    // tutorial has ended or is bypassed.
    for (size_t i = 0; i < _tutorialStages.size(); ++i)
        if (TutorialStage* stage = _tutorialStages[i].get()) stage->Init(int(i) < saved);
    if (IsTutorialEnded()) co_return;
    if (TutorialStage* stage = GetCurTutorialStage())
        stage->StartStage();
    else
        EndTutorial();  // a saved index past the last stage: nothing is left to show
}

void TutorialManeger::TriggerNextStage() {
    // Kept from before the save, because afterwards the current index already names the next
    // stage. The save must precede StartStage, as a stage that ends at once comes back here and
    // has to read the new index.
    const int ended = curStageIndex();
    setCurStageIndex(ended + 1);
    // Reported before the next stage starts: a stage that ends at once reports after this one.
    std::string eventName;
    // The event name stays empty when the index is out of range or the stage is gone.
    if (ended >= 0 && ended < int(_tutorialStages.size()))
        if (TutorialStage* stage = _tutorialStages[size_t(ended)].get()) eventName = stage->stageEventName;
    ProgressionEvents::Ins()->TutorialStageEnded(ended, eventName);
    if (TutorialStage* stage = GetCurTutorialStage())
        stage->StartStage();
    else
        EndTutorial();
}

void TutorialManeger::EndTutorial() {
    // Saved before onEnd fires, so listeners already see IsTutorialEnded() as true.
    setIsTutorialEndedSaved(true);
    onEnd.invoke();
}

bool TutorialManeger::IsTutorialEnded() { return _baypassTutorial || isTutorialEndedSaved(); }

bool TutorialManeger::CanChangeIndex() {
    if (IsTutorialEnded()) return true;
    TutorialStage* stage = GetCurTutorialStage();
    return !stage || stage->canSwipeRoom;
}

TutorialStage* TutorialManeger::GetCurTutorialStage() {
    const int index = curStageIndex();
    // The index comes from saved data and may not fit the stages present; null makes the callers
    // end the tutorial or allow the room change.
    if (index < 0 || index >= int(_tutorialStages.size())) return nullptr;
    return _tutorialStages[size_t(index)].get();
}

}  // namespace game
