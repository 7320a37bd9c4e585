#pragma once
// The stage tutorial of a new game: the stages are the TutorialStage components below this
// manager, in hierarchy order. The saved stage index and ended flag let an interrupted
// tutorial resume at the start of the stage it was in. On its first frame, at the end of that
// frame, every stage gets Init(i < saved index), then the saved stage starts unless the
// tutorial is ended or bypassed. A stage's end saves the next index, starts the next stage (or
// ends the tutorial); the ended stage is reported ("{0}:OB{1}_{2}": index and event name)
// before the next one starts.
//
// While a stage runs the swipes and the room arrows ask CanChangeIndex() (the manager
// registers itself with the room change gate).

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/routine/routine.h"
#include "game/core/save_row_ref.h"
#include "game/tutorial/tutorial_save_table.h"
#include "game/tutorial/tutorial_stage.h"

#include <vector>

namespace game {

class TutorialManeger : public engine::Component {
public:
    // The manager of the loaded scenes, found on first use; null when there is none.
    static TutorialManeger* Ins();

    engine::Event<> onEnd;
    bool _baypassTutorial = false;  // the tutorial neither runs nor restricts anything
    std::vector<engine::Handle<TutorialStage>> _tutorialStages;

    TutorialSaveRow& saveRow();
    int curStageIndex() { return saveRow().stageIndex; }
    void setCurStageIndex(int index);
    bool isTutorialEndedSaved() { return saveRow().isTutorialEnded; }
    void setIsTutorialEndedSaved(bool ended);

    void TriggerNextStage();
    void EndTutorial();
    // Ended or bypassed.
    bool IsTutorialEnded();
    // True when the tutorial is ended or bypassed, else the current stage's canSwipeRoom.
    bool CanChangeIndex();
    // The stage at the saved index, or null past the last one.
    TutorialStage* GetCurTutorialStage();

    void onCreate() override;
    void onFirstFrame() override;

private:
    engine::Routine startAtEndOfFrame();

    SaveRowRef<TutorialSaveTable> _saveRow;
};

}  // namespace game
