#pragma once
// The full-screen fader that covers every scene change. One instance for the whole run: the
// start scene holds it and it survives scene loads; a second fader in a later scene destroys
// itself. Its animator plays the cover clip on "FadeIn" and the uncover clip on "FadeOut";
// the clips' last-frame events call ANM_FadeInEnd and ANM_FadeOutEnd.

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/ui/canvas_group.h"

#include <functional>

namespace game {

class SceneTransitioner : public engine::Component, public engine::AnimationEventReceiver {
public:
    SceneTransitioner() = default;
    SceneTransitioner(const SceneTransitioner&) = delete;

    // The instance among the loaded scenes, or null; the fader is never created by code.
    static SceneTransitioner* Ins();

    // Covers the screen, runs `onFadeInEnd` behind it, uncovers, then runs `onFadeOutEnd`.
    // Input is blocked from here until the uncover ends.
    void TransitionTo(std::function<void()> onFadeInEnd = {}, std::function<void()> onFadeOutEnd = {});

    void ANM_FadeInEnd();
    void ANM_FadeOutEnd();

    bool isTransitioning() const;
    void onCreate() override;
    bool onAnimationEvent(std::string_view name, std::string_view argument) override;

private:
    engine::Handle<engine::Animator> _anim;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    int _fadeInAnimHash = engine::Animator::hash("FadeIn");
    int _fadeOutAnimHash = engine::Animator::hash("FadeOut");
    std::function<void()> _onFadeInEnd;
    std::function<void()> _onFadeOutEnd;
};

}  // namespace game
