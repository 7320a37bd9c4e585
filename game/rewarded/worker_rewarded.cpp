/*
 * Trades a rewarded video for an extra worker, once per saved row. On creation the component
 * either repeats the grant, when its row is already true, or hides both objects and schedules the
 * offer on the current tween runner. A tap climbs from the button to the nearest WorkerRewarded
 * among its parents, which requests the video with Claim as the callback. Claim shows the worker,
 * removes the offer and saves the row.
 */
#include "game/rewarded/worker_rewarded.h"

#include "game/ads/ad_manager.h"
#include "game/analytics/progression_events.h"
#include "game/remote_values/remote_values_getter.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/tap_target.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

#include <algorithm>

namespace game {

BoolSaveRow& WorkerRewarded::saveRow() {
    return _saveRow.get(_boolSaveId, [] { return std::make_unique<BoolSaveRow>(false); });
}

bool WorkerRewarded::claimed() { return saveRow().value; }

bool WorkerRewarded::offerShown() const {
    const engine::GameObject* offer = _offer.get();
    return offer && offer->activeSelf();
}

void WorkerRewarded::onCreate() {
    if (claimed()) {
        Claim();
        return;
    }
    if (engine::GameObject* worker = _worker.get()) worker->setActive(false);
    if (engine::GameObject* offer = _offer.get()) offer->setActive(false);
    // Time already played shortens the wait: a delay of 300 with 120 played leaves 180, and 400
    // played gives 0 instead of a negative wait.
    float wait = std::max(0.f, RemoteValuesGetter::WorkerRewardedStartDelay() - ProgressionEvents::Ins()->playDuration());
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) return;
    // The delayed call may outlive this component, so it holds a handle and does nothing once the
    // component is gone.
    engine::Handle<WorkerRewarded> self(*this);
    tweens->delayedCall(wait, [self] {
        if (WorkerRewarded* offer = self.get()) offer->Activate();
    });
}

void WorkerRewarded::Activate() {
    if (claimed()) return;
    if (engine::GameObject* offer = _offer.get()) offer->setActive(true);
}

void WorkerRewarded::OnClick() {
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    engine::Handle<WorkerRewarded> self(*this);
    ads->ShowRewarded(RewardedId::RewardedWorker, [self] {
        if (WorkerRewarded* offer = self.get()) offer->Claim();
    });
}

void WorkerRewarded::Claim() {
    if (engine::GameObject* worker = _worker.get()) worker->setActive(true);
    if (engine::GameObject* offer = _offer.get()) world().destroy(*offer);
    // With the handle emptied, offerShown answers false and a repeated Claim finds nothing to
    // destroy.
    _offer.reset();
    saveRow().value = true;
    BoolSaveTable::Ins()->Alert();
}

void WorkerRewardedButton::onCreate() {
    _cam = engine::Camera::main();
    // The tap area is the button's own box unless the object brings one.
    if (!getComponent<engine::Collider>()) gameObject().addComponent<engine::BoxCollider>().isTrigger = true;
    engine::TapTarget* tap = getComponent<engine::TapTarget>();
    if (!tap) tap = &gameObject().addComponent<engine::TapTarget>();
    tap->onTapped.add(this, &WorkerRewardedButton::OnTapped);
}

void WorkerRewardedButton::onUpdate() {
    // Copying the camera's rotation keeps the button parallel to the screen instead of aiming it
    // at the camera's position.
    if (engine::Camera* cam = _cam.get()) transform().setRotation(cam->transform().rotation());
}

void WorkerRewardedButton::OnTapped() {
    for (engine::GameObject* up = gameObject().parent(); up; up = up->parent())
        if (auto* offer = up->getComponent<WorkerRewarded>()) {
            offer->OnClick();
            return;
        }
}

}  // namespace game
