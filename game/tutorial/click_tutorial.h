#pragma once
// The tutorial's overlay: a panel that dims the screen around a spotlight and points at what
// is in it with a hand. The dimming is four pieces laid around the spotlight every frame, so
// the spotlight is a real hole: presses inside it reach what lies below (a 3D object tapped
// through ClickAtPos), presses anywhere else stop at the dimming.
//
//   overlay.ClickOnButton(button, 2, [this] { TriggerNextStage(); });  // two presses, then on
//
// ClickOnButton moves the button under the overlay (drawn above the dimming, still pressable)
// until EndTutorial puts it back where it was. Spotlight and hand tweens run in real time.

#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "game/presentation/canvas_controller.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class ClickTutorial : public CanvasController {
public:
    // The overlay of the loaded scenes, found on first use; null when there is none.
    static ClickTutorial* Ins();

    engine::Handle<engine::RectTransform> _mask;  // the spotlight rectangle, a child of the overlay
    engine::Handle<engine::RectTransform> _hand;  // the pointing hand, a child of the overlay
    engine::Handle<engine::GameObject> _dim;      // holds the four dimming pieces, the overlay's first child
    engine::Handle<engine::GameObject> _curButtonParent;
    engine::Handle<engine::Button> _curButton;
    std::function<void()> _onEnd;
    int _clickAmount = 1;

    // Spotlights `button` and calls `onEnd` after `clickAmount` presses of it. A button still
    // highlighted from before goes back to its place first (its callback is dropped).
    void ClickOnButton(engine::Button& button, int clickAmount = 1, std::function<void()> onEnd = {});
    // Spotlights a point of the 3D world in a window of `windowSize` overlay units; ends only
    // through EndTutorial.
    void ClickAtPos(engine::Vec3 pos, engine::Vec2 windowSize);
    // One press of the highlighted button.
    void Click();
    // Removes the highlight, closes the overlay, then calls and clears the end callback.
    void EndTutorial();
    // Copies anchors, pivot, size, anchored position, rotation and scale of `rect` onto the spotlight.
    void MatchMaskToRectTransform(const engine::RectTransform& rect);

    // The hand shows once the spotlight has grown to its size.
    bool isHandShown() const;
    // The spotlight's rectangle on the screen, in pixels (empty while it has no size).
    bool spotlightOnScreen(engine::Vec2& min, engine::Vec2& max) const;

    void onCreate() override;
    // While open: the spotlight and the hand stay on the highlighted button (a sell button
    // follows its product on the screen, and one shown a frame ago may not have been laid out
    // where it stands yet), and the dimming is laid around the spotlight.
    void afterUpdate() override;

private:
    void growSpotlight();
    void showHandAt(engine::Vec2 screen);
    void followButton();
    void releaseButton();
    void layDimming();

    int _curButtonSiblingIndex = 0;
    std::optional<engine::Vec2> _handPointsAt;  // the screen point the shown hand points at
};

}  // namespace game
