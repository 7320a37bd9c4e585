/*
 * Guides the player to a button or a world point by dimming the rest of the screen. A button is
 * borrowed: it moves under the overlay with its old parent and index remembered, and releaseButton
 * puts it back. The mask is the spotlight; it grows from nothing, and when it is full size the
 * hand appears. While the overlay is open, afterUpdate keeps mask and hand on the button and lays
 * four dimming pieces around the mask. The last counted click, or a call to EndTutorial, closes it
 * and runs the callback.
 */
#include "game/tutorial/click_tutorial.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kGrowSeconds = 0.5f;
constexpr float kHandBobSeconds = 0.45f;
constexpr float kHandBobScale = 0.85f;
constexpr size_t kDimPieces = 4;  // above, below, left and right of the spotlight

// Finds the upright box around the four corners, so a rotated rectangle yields a box larger than
// itself. On failure min and max are left untouched.
bool screenBox(const engine::RectTransform& rect, engine::Vec2& min, engine::Vec2& max) {
    engine::Vec2 corners[4];
    if (!rect.worldCorners(corners)) return false;
    min = max = corners[0];
    for (const engine::Vec2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    return true;
}

}  // namespace

ClickTutorial* ClickTutorial::Ins() { return engine::sceneInstance<ClickTutorial>(); }

void ClickTutorial::onCreate() {
    CanvasController::onCreate();
    if (engine::RectTransform* hand = _hand.get()) hand->gameObject().setActive(false);
    // At scale 0 the mask has no size on screen, so it opens no hole until a tutorial grows it.
    if (engine::RectTransform* mask = _mask.get()) mask->transform().setLocalScale(engine::Vec3(0));
    engine::GameObject* dim = _dim.get();
    if (!dim || dim->childCount() < kDimPieces)
        engine::log::error("The tutorial overlay has no four dimming pieces; presses reach everything", name());
}

void ClickTutorial::ClickOnButton(engine::Button& button, int clickAmount, std::function<void()> onEnd) {
    // Must come before the parent is read: if the same button is still borrowed, its parent would
    // otherwise be recorded as the overlay itself.
    releaseButton();
    Open();
    engine::GameObject& object = button.gameObject();
    _curButtonParent = object.parent();
    _curButtonSiblingIndex = object.siblingIndex();
    _clickAmount = clickAmount;
    _curButton = &button;
    _onEnd = std::move(onEnd);

    // Drawn right above the dimming and still pressable.
    object.setParent(&gameObject(), engine::KeepWorldPosition::Yes);
    // The index counts on the dimming being the overlay's first child.
    object.setSiblingIndex(_dim ? 1 : 0);

    if (engine::RectTransform* mask = _mask.get()) {
        if (engine::Tweens* tweens = engine::Tweens::current()) tweens->kill(mask->transform());
        mask->transform().setLocalScale(engine::Vec3(0));
        // Comes after the move, because the anchored position to copy is now relative to the
        // overlay.
        if (const auto* rect = button.getComponent<engine::RectTransform>()) MatchMaskToRectTransform(*rect);
    }
    growSpotlight();
    button.onClick.add(this, &ClickTutorial::Click);
}

// Puts a window of the given size around a world point. The point is projected once and not
// followed afterwards, and no click is counted here, so ending it is up to the caller.
void ClickTutorial::ClickAtPos(engine::Vec3 pos, engine::Vec2 windowSize) {
    releaseButton();
    Open();
    engine::RectTransform* mask = _mask.get();
    if (!mask) return;
    if (engine::Tweens* tweens = engine::Tweens::current()) tweens->kill(mask->transform());
    mask->transform().setLocalScale(engine::Vec3(0));
    mask->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    mask->setPivot({0.5f, 0.5f});
    mask->setSizeDelta(windowSize);
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 screen = camera->worldToScreenPoint(pos);
        mask->setScreenPosition({screen.x, screen.y});
    } else {
        engine::log::error("The tutorial overlay has no main camera to find a world point with", name());
    }
    growSpotlight();
}

// Grows the mask to full size and then shows the hand. Callers set the scale to 0 first. Real time
// keeps the growth independent of the game's time scale.
void ClickTutorial::growSpotlight() {
    engine::RectTransform* mask = _mask.get();
    if (!mask) return;
    auto shown = [this] {
        engine::RectTransform* m = _mask.get();
        if (!m) return;
        std::optional<engine::Vec2> at = m->screenPosition();
        // Looked up when the growth ends, as the button may be gone by then; the hand then points
        // at the mask's own position. A live button moves to the end of its siblings, and
        // showHandAt does the same with the hand after it.
        if (engine::Button* button = _curButton.get()) {
            button->gameObject().setAsLastSibling();
            if (auto* rect = button->getComponent<engine::RectTransform>()) at = rect->screenPosition();
        }
        if (at) showHandAt(*at);
    };
    engine::Tweens* tweens = engine::Tweens::current();
    // Without a tween system the end state is applied at once, so the tutorial still works.
    if (!tweens) {
        mask->transform().setLocalScale(engine::Vec3(1));
        shown();
        return;
    }
    tweens->scale(mask->transform(), 1.f, kGrowSeconds).setTimeMode(engine::TimeMode::Real).onComplete(shown);
}

void ClickTutorial::showHandAt(engine::Vec2 screen) {
    engine::RectTransform* hand = _hand.get();
    if (!hand) return;
    engine::Transform& t = hand->transform();
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens) tweens->kill(t);
    // Back to full scale before measuring, since an interrupted bob would leave a smaller size and
    // shift the offset below.
    t.setLocalScale(engine::Vec3(1));
    hand->gameObject().setAsLastSibling();
    hand->gameObject().setActive(true);
    engine::Vec2 min, max;
    const engine::Vec2 size = screenBox(*hand, min, max) ? max - min : engine::Vec2(0);
    // Moves the hand half its size right and down from the target: a 100 by 80 hand pointing at
    // (400, 300) is put at (450, 260). If its size cannot be measured, it sits on the point
    // itself.
    hand->setScreenPosition(screen + engine::Vec2(size.x * 0.5f, -size.y * 0.5f));
    _handPointsAt = screen;
    // Shrinks to 0.85 and back without end, 0.45 seconds each way, until the tween is killed.
    if (tweens)
        tweens->scale(t, kHandBobScale, kHandBobSeconds)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setTimeMode(engine::TimeMode::Real);
}

void ClickTutorial::followButton() {
    engine::Button* button = _curButton.get();
    engine::RectTransform* mask = _mask.get();
    const auto* rect = button ? button->getComponent<engine::RectTransform>() : nullptr;
    if (!rect || !mask) return;
    // Written only on a difference, so a resting button causes no placement changes each frame.
    if (mask->pivot() != rect->pivot() || mask->anchorMin() != rect->anchorMin() ||
        mask->anchorMax() != rect->anchorMax() || mask->anchoredPosition() != rect->anchoredPosition() ||
        mask->sizeDelta() != rect->sizeDelta())
        MatchMaskToRectTransform(*rect);
    // The hand moves with the button; its offset stays the one it was shown with (it bobs).
    engine::RectTransform* hand = _hand.get();
    std::optional<engine::Vec2> at = rect->screenPosition();
    std::optional<engine::Vec2> handAt = hand ? hand->screenPosition() : std::nullopt;
    // Moves the hand by the distance the button went since the last time: from (400, 300) to (410,
    // 300) is 10 to the right. Measuring the offset anew would pick up the bobbing size.
    if (isHandShown() && at && handAt && _handPointsAt && *at != *_handPointsAt) {
        hand->setScreenPosition(*handAt + (*at - *_handPointsAt));
        _handPointsAt = at;
    }
}

void ClickTutorial::Click() {
    --_clickAmount;
    // An amount of 3 ends on the third click; 1, 0 or a negative amount ends on the first.
    if (_clickAmount <= 0) EndTutorial();
}

void ClickTutorial::releaseButton() {
    engine::Button* button = _curButton.get();
    _curButton.reset();
    if (!button) return;
    // On the last click this runs from within the button's own onClick call. Without the removal,
    // later presses would go on counting.
    button->onClick.remove(this, &ClickTutorial::Click);
    if (engine::GameObject* parent = _curButtonParent.get()) {
        // The parent comes before the index, because the index was taken among that parent's
        // children.
        button->gameObject().setParent(parent, engine::KeepWorldPosition::Yes);
        button->gameObject().setSiblingIndex(_curButtonSiblingIndex);
    }
    _curButtonParent.reset();
}

void ClickTutorial::EndTutorial() {
    releaseButton();
    engine::Tweens* tweens = engine::Tweens::current();
    if (engine::RectTransform* mask = _mask.get()) {
        // A tween still growing the mask would overwrite the zero scale and reopen the hole.
        if (tweens) tweens->kill(mask->transform());
        mask->transform().setLocalScale(engine::Vec3(0));
    }
    if (engine::RectTransform* hand = _hand.get()) {
        if (tweens) tweens->kill(hand->transform());
        hand->gameObject().setActive(false);
    }
    Close();
    // Moved out and cleared before the call, so the callback may start the next tutorial and the
    // callback stored by that one is not lost.
    std::function<void()> onEnd = std::move(_onEnd);
    _onEnd = nullptr;
    if (onEnd) onEnd();
}

void ClickTutorial::MatchMaskToRectTransform(const engine::RectTransform& rect) {
    engine::RectTransform* mask = _mask.get();
    if (!mask) return;
    // The scale is left alone because growSpotlight animates it; position and size are copied at
    // once.
    mask->setPivot(rect.pivot());
    mask->setPlacement(rect.anchorMin(), rect.anchorMax(), rect.anchoredPosition(), rect.sizeDelta());
    mask->transform().setLocalRotation(rect.transform().localRotation());
}

bool ClickTutorial::isHandShown() const {
    const engine::RectTransform* hand = _hand.get();
    return isOpen && hand && hand->gameObject().activeSelf();
}

bool ClickTutorial::spotlightOnScreen(engine::Vec2& min, engine::Vec2& max) const {
    const engine::RectTransform* mask = _mask.get();
    if (!mask || !screenBox(*mask, min, max)) return false;
    const engine::Vec2 size = max - min;
    // Under one unit either way counts as no spotlight, which covers the first moments of the
    // growth.
    return size.x >= 1 && size.y >= 1;
}

void ClickTutorial::afterUpdate() {
    if (!isOpen) return;
    // The mask follows the button first, so the hole is cut at this frame's place and not the last
    // one's.
    followButton();
    layDimming();
}

void ClickTutorial::layDimming() {
    engine::GameObject* dim = _dim.get();
    if (!dim || dim->childCount() < kDimPieces) return;
    auto* dimRect = dim->getComponent<engine::RectTransform>();
    if (!dimRect) return;
    const engine::Rect area = dimRect->rect();
    // The hole in the dimming's own units; a spotlight without size leaves none.
    engine::Vec2 holeMin = area.center(), holeMax = area.center();
    engine::Vec2 lo, hi;
    if (spotlightOnScreen(lo, hi)) {
        std::optional<engine::Vec2> a = dimRect->screenToLocal(lo);
        std::optional<engine::Vec2> b = dimRect->screenToLocal(hi);
        if (a && b) {
            // Sorted again because the conversion may swap the corners, and clamped so that a
            // spotlight partly off the area gives no piece a negative size.
            holeMin = glm::clamp(glm::min(*a, *b), area.min, area.max);
            holeMax = glm::clamp(glm::max(*a, *b), area.min, area.max);
        }
    }
    // The upper and lower pieces take the full width and the side ones only the hole's height, so
    // none overlap. For an area from -50 to 50 both ways and a hole from (-10, -5) to (10, 5), the
    // upper piece spans y 5 to 50 and the left one x -50 to -10. Without a hole, the upper and
    // lower halves cover everything.
    const engine::Rect pieces[kDimPieces] = {
        {{area.min.x, holeMax.y}, {area.max.x, area.max.y}},
        {{area.min.x, area.min.y}, {area.max.x, holeMin.y}},
        {{area.min.x, holeMin.y}, {holeMin.x, holeMax.y}},
        {{holeMax.x, holeMin.y}, {area.max.x, holeMax.y}},
    };
    for (size_t i = 0; i < kDimPieces; ++i) {
        auto* piece = dim->child(i).getComponent<engine::RectTransform>();
        if (!piece) continue;
        // Anchored to the middle, a piece is placed by its offset from the area's centre: the
        // upper one in that example gets (0, 27.5) and size 100 by 45. This takes its pivot to be
        // its centre.
        const engine::Vec2 at = pieces[i].center() - area.center();
        const engine::Vec2 size = pieces[i].size();
        if (piece->anchoredPosition() != at || piece->sizeDelta() != size || piece->anchorMin() != engine::Vec2(0.5f) ||
            piece->anchorMax() != engine::Vec2(0.5f))
            piece->setPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    }
}

}  // namespace game
