#pragma once
// The gesture hints: hint pictures (TutorialItem, one per TutorialType) under a panel that
// shows one at a time, fading in and out over 0.3 s. TutorialManager opens them on request;
// a TutorialTrigger opens its hint while a "Player"-tagged collider stands in its trigger
// and closes every hint when it leaves. TutorialCursor moves a pointer picture with the real
// pointer and tells its animator whether the pointer is pressed ("On Click").

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/tutorial/module/tutorial_type.h"

#include <vector>

namespace engine {
class Animator;
class CanvasGroup;
class Collider;
class RectTransform;
}  // namespace engine

namespace game::TutorialModule {

class TutorialItem : public engine::Component {
public:
    TutorialType tutorialType = TutorialType::TapAndHold;

    void Open();
    void Close();

    void onFirstFrame() override;

private:
    void fade(float alpha);

    engine::Handle<engine::CanvasGroup> _compCanvasGroup;
};

class TutorialPanel : public engine::Component {
public:
    std::vector<engine::Handle<TutorialItem>> _tutorialItemAr;

    // Closes every hint, then opens the one of `type` (none when no item has it).
    void OpenTutorial(TutorialType type);
    void CloseAllTutorial();

    void onFirstFrame() override;

private:
    void collectItems();
    bool _collected = false;
};

class TutorialManager : public engine::Component {
public:
    // The manager of the loaded scenes, found on first use; null when there is none.
    static TutorialManager* Ins();

    engine::Handle<TutorialPanel> _tutorialPanel;

    void OpenTutorial(TutorialType tutorialType, bool closeAll);
    void CloseTutorial();

    void onFirstFrame() override;

private:
    TutorialPanel* panel();
};

class TutorialTrigger : public engine::Component {
public:
    TutorialType tutorialType = TutorialType::TapAndHold;
    engine::Handle<TutorialPanel> compTutorialPanel;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

class TutorialCursor : public engine::Component {
public:
    void onCreate() override;
    void onUpdate() override;

private:
    engine::Handle<engine::RectTransform> _rTransform;
    engine::Handle<engine::Animator> _anim;
};

}  // namespace game::TutorialModule
