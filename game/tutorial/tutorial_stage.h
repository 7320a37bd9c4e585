#pragma once
// One stage of the stage tutorial: a component under the tutorial manager that points the
// player at one control and ends when it was used. `canSwipeRoom` says whether the player may
// change rooms while this stage runs. Stage kinds override StartStage and, for steps of their
// own at the end, TriggerNextStage (calling this base version last).

#include "engine/object/component.h"
#include "engine/tween/tween_handle.h"

#include <string>

namespace game {

class TutorialStage : public engine::Component {
public:
    std::string stageEventName;  // goes into the analytics event of the stage's end
    bool canSwipeRoom = true;

    // Called on every stage before the tutorial starts; `isFinished` for stages before the
    // saved one.
    virtual void Init(bool isFinished) { (void)isFinished; }
    virtual void StartStage() {}
    // Ends the stage: the tutorial manager moves on. Only the first call of a run counts.
    virtual void TriggerNextStage();

    bool isRunning() const { return _isRunning; }

protected:
    // Marks the stage as running; stage kinds call it first in StartStage.
    void beginStage() { _isRunning = true; }
    // `callback` after `seconds` of real time, while this stage lives.
    void afterRealSeconds(float seconds, engine::TweenCallback callback);
    // A stage that cannot find its target is an authoring error: logged, and the stage ends so
    // the player is never left behind a dimmed screen.
    void endForMissing(std::string_view what);

private:
    bool _isRunning = false;
};

}  // namespace game
