#pragma once
// The click-tutorial chain: numbered tap targets the player goes through once per
// installation. The manager collects every target of the loaded scenes, orders them by
// `_tutorialIndex` and runs one at a time, moved under the manager (drawn above its dimming)
// with the hand on it. A target with a button counts presses of it; one without counts every
// press of the primary pointer anywhere. After the last one the stored preference
// "_isClickTutorialEnded" is 1, the targets' components and the manager are destroyed, and
// the chain never runs again.

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game::TutorialModule {

inline constexpr std::string_view kClickTutorialEndedKey = "_isClickTutorialEnded";

class ClickTutorial : public engine::Component {
public:
    engine::Event<> onEnd;
    int _tutorialIndex = 0;  // position in the chain
    int _clickAmount = 1;    // presses needed
    engine::Handle<engine::Button> _button;
    bool _isStarted = false;

    void StartTutorial();
    void Click();
    void EndTutorial();
    int GetTutorialIndex() const { return _tutorialIndex; }

    void onUpdate() override;

private:
    bool _listening = false;
};

class ClickTutorialsManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> _hand;
    engine::Handle<engine::GameObject> _lastTutorialParant;
    std::vector<engine::Handle<ClickTutorial>> _clickTutorials;
    int _curTutorialIndex = 0;

    // The stored preference, 1 once the chain ended (0 when absent).
    static int isClickTutorialEnded();

    void TriggerNextTutorial();
    void EndTutorial();

    void onCreate() override;
    // The hand stays on the running target (its place is known once the canvas laid it out).
    void afterUpdate() override;

private:
    engine::Handle<ClickTutorial> _running;
};

}  // namespace game::TutorialModule
