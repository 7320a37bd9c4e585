/*
 * Runs the string through its cycle: Swing shows it, a grab hangs the free end on the picker's
 * hand, updates during the pull feed the rate to the bone chain, and a release lets the chain tear
 * before the string is hidden. The free end's own parent and local position are recorded once,
 * before it is first moved, and later returns rely on them. Swing acts only in state None, which
 * comes back once the tear's callback has run.
 */
#include "game/spawners/jelly_line.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/scene_files/template_ref.h"
#include "engine/tween/tweens.h"
#include "game/spawners/pull_picker.h"

namespace game {

engine::Vec3 JellyLineController::PivotPosition() const {
    engine::GameObject* hide = hidePoint.get();
    return hide ? hide->transform().position() : transform().position();
}

void JellyLineController::onUpdate() {
    BasePullObject::onUpdate();
    // IsPulling turns true as soon as a picker claims the object, possibly before the worker has
    // finished snapping into place, so the attached picker is checked too.
    if (!IsPulling || !_attachedPullCont) return;
    if (JellyLineDeformer* chain = doughBoneManager.get()) chain->UpdateDeform(GetCurPullRate());
}

void JellyLineController::rememberHome() {
    // Only the first call records. Later the end may hang on a worker's hand, and that parent must
    // not be taken for home.
    if (_homeKnown) return;
    engine::GameObject* end = swingPart.get();
    if (!end) return;
    _headStartParent = end->parent();
    _headStartPosition = end->transform().localPosition();
    _homeKnown = true;
}

void JellyLineController::SetSwingPartParent(engine::GameObject& parent) {
    rememberHome();
    if (engine::GameObject* end = swingPart.get()) end->setParent(&parent);
}

void JellyLineController::ResetSwingPart() {
    engine::GameObject* end = swingPart.get();
    if (!end) return;
    rememberHome();
    // A grab or return tween still running would drag the end off the home pose set below.
    if (engine::Tweens* tweens = engine::Tweens::current()) tweens->kill(end->transform());
    end->setParent(_headStartParent.get(), engine::KeepWorldPosition::No);
    end->transform().setLocalPosition(_headStartPosition);
    end->transform().setLocalEulerAngles(homeEuler());
}

void JellyLineController::SetActive(bool isActive, bool withAnim, std::function<void()> onEnd) {
    _isActive = isActive;
    // Showing goes from the hide point at scale 0 to this object's place at scale 1; hiding swaps
    // both pairs. Without a hide point the two places are the same and only the scale changes.
    const engine::Vec3 hidden = hidePoint ? hidePoint->transform().position() : transform().position();
    const engine::Vec3 shown = transform().position();
    const engine::Vec3 startPos = isActive ? hidden : shown, endPos = isActive ? shown : hidden;
    const float startScale = isActive ? 0.f : 1.f, endScale = isActive ? 1.f : 0.f;

    engine::GameObject* line = lineParent.get();
    if (line) {
        line->transform().setPosition(startPos);
        line->transform().setLocalScale(engine::Vec3(startScale));
    }
    if (JellyLineDeformer* chain = doughBoneManager.get()) chain->ResetBones();
    ResetSwingPart();

    engine::Tweens* tweens = engine::Tweens::current();
    // On this path onEnd runs before SetActive returns. With the animation it waits for the move,
    // which at 0.3 s outlasts the 0.2 s scaling.
    if (!withAnim || !line || !tweens) {
        if (line) {
            line->transform().setPosition(endPos);
            line->transform().setLocalScale(engine::Vec3(endScale));
        }
        if (onEnd) onEnd();
        return;
    }
    tweens->kill(line->transform());
    tweens->scale(line->transform(), endScale, kShowScaleDuration);
    // The end callback is kept here, not in the tween: its captures may not fit inline.
    _onShown = std::move(onEnd);
    const engine::Handle<JellyLineController> self(this);
    tweens->move(line->transform(), endPos, kShowMoveDuration).onComplete([self] {
        if (JellyLineController* s = self.get()) {
            // Taken out and cleared before the call, so a callback that calls SetActive again can
            // store a new one without losing it.
            std::function<void()> done = std::move(s->_onShown);
            s->_onShown = nullptr;
            if (done) done();
        }
    });
}

void JellyLineController::Swing() {
    if (_stickState != DoughStickState::None) return;
    const engine::Handle<JellyLineController> self(this);
    SetActive(true, true, [self] {
        JellyLineController* s = self.get();
        if (!s) return;
        engine::GameObject* end = s->swingPart.get();
        if (!end) return;
        end->setParent(s->_headStartParent.get(), engine::KeepWorldPosition::No);
        // ResetSwingPart restores position and angles but not scale, so the scale is set here.
        end->transform().setLocalScale(engine::Vec3(1));
        end->transform().setLocalPosition(s->_headStartPosition);
        end->transform().setLocalEulerAngles(homeEuler());
    });
}

void JellyLineController::OnStickEvent() {
    if (_stickState == DoughStickState::Player) return;
    _stickState = DoughStickState::Player;
    BasePullObjectPicker* picker = _attachedPullCont.get();
    engine::GameObject* end = swingPart.get();
    if (picker && end)
        if (engine::Transform* hand = picker->HoldParent()) {
            // With the hand as parent, moving to local zero brings the end into the hand, and it
            // then follows the worker.
            SetSwingPartParent(hand->gameObject());
            if (engine::Tweens* tweens = engine::Tweens::current())
                tweens->localMove(end->transform(), engine::Vec3(0), kGrabDuration);
        }
    // OnTearUp disables the chain, so each new grab has to enable it again.
    if (JellyLineDeformer* chain = doughBoneManager.get()) chain->setEnabled(true);
}

void JellyLineController::OnReleaseEvent() {
    _stickState = DoughStickState::TearUp;
    if (engine::GameObject* end = swingPart.get()) {
        rememberHome();
        end->setParent(_headStartParent.get());
        if (engine::Tweens* tweens = engine::Tweens::current()) {
            tweens->kill(end->transform());
            // With a chain, the tear takes 0.125 + 0.05 = 0.175 s, less than this 0.3 s return. At
            // normal game speed the ResetSwingPart call inside SetActive therefore cuts the return
            // short and puts the end home at once.
            tweens->localMove(end->transform(), _headStartPosition, kReturnDuration);
            tweens->localRotate(end->transform(), homeEuler(), kReturnDuration);
        }
    }
    const engine::Handle<JellyLineController> self(this);
    auto afterTear = [self] {
        JellyLineController* s = self.get();
        if (!s) return;
        // The state is freed before the hiding starts, while onTearUp fires only when the hiding
        // has ended.
        s->_stickState = DoughStickState::None;
        if (engine::GameObject* end = s->swingPart.get()) end->transform().setLocalEulerAngles(homeEuler());
        s->SetActive(false, true, [self] {
            if (JellyLineController* c = self.get()) c->onTearUp.invoke();
        });
    };
    if (JellyLineDeformer* chain = doughBoneManager.get())
        chain->OnTearUp(afterTear);
    else
        afterTear();
}

void JellyLineController::bindFields(engine::FieldBinder<JellyLineController>& fields) {
    bindPullObjectFields(fields);
    fields.field("ballDropDur", &JellyLineController::ballDropDur)
        .field("lineParent", &JellyLineController::lineParent)
        .field("hidePoint", &JellyLineController::hidePoint)
        .field("swingPart", &JellyLineController::swingPart)
        .field("doughBoneManager", &JellyLineController::doughBoneManager);
}

}  // namespace game
