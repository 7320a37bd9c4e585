#pragma once
// The tutorial module scene's two drivers: a button that asks for one gesture hint, and a
// walker that carries the "Player" back and forth through the hint trigger.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "game/tutorial/module/tutorial_type.h"

namespace game::TutorialModule {

// Opens `tutorialType` (closing the others) through the tutorial manager when clicked.
class HintButton : public engine::Component {
public:
    TutorialType tutorialType = TutorialType::TapAndHold;

    void onCreate() override;

private:
    void OpenHint();
};

// Walks its object from `from` to `to` and back at `speed` units a second, for ever.
class DemoWalker : public engine::Component {
public:
    engine::Vec3 from{0, 0, 0};
    engine::Vec3 to{0, 0, 0};
    float speed = 2;

    void onUpdate() override;

private:
    float _along = 0;  // 0 at `from`, 1 at `to`
    bool _back = false;
};

}  // namespace game::TutorialModule
