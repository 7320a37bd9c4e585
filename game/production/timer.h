#pragma once
// A world-space progress badge over a machine or a worker: a filled image shows progress
// 0..1 and the canvas group on the badge's own object fades it in and out (0.2 s). After
// each frame's updates the badge faces the way the main camera looks.
//
//   timer.StartTimer(4, [this] { done(); });   // fills over 4 s, fades out, then calls back
//   timer.StartTimer(); timer.UpdateTimer(rate); timer.StopTimer();   // progress driven by the caller

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <functional>

namespace game {

class Timer : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Timer>& fields);
    static constexpr float kFadeSeconds = 0.2f;

    engine::Handle<engine::Image> _fillImage;

    // Shows the badge and fills it from 0 to 1 over `dur` seconds, linearly; when full, fades
    // the badge out and only then runs `onEnd`. A new start replaces a running one.
    void StartTimer(float dur, std::function<void()> onEnd = {});
    // Only shows the badge.
    void StartTimer();
    void StopTimer();
    // Sets the fill at once, stopping a timed fill.
    void UpdateTimer(float rate);

    void onCreate() override;
    void afterUpdate() override;

private:
    void fade(float alpha, std::function<void()> onEnd = {});
    void onFilled();

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::function<void()> _onEnd;
};

}  // namespace game
