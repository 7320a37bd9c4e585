#pragma once
// The chest opening animation: the chest image drops in, shakes and swells, then onComplete
// is raised. Without a tween runner (headless tools) it completes at once.

#include "engine/event/event.h"
#include "engine/object/component.h"

namespace game {

class ChestOpenAnim : public engine::Component {
public:
    static constexpr float kSeconds = 1.2f;
    engine::Event<> onComplete;

    // Starts from the beginning; a running one is cut short without completing.
    void Restart();
    bool isPlaying() const { return _playing; }

private:
    void complete();
    bool _playing = false;
    unsigned _run = 0;
};

}  // namespace game
