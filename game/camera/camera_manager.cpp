/*
 * Keeps the list of enabled cameras, which CameraObject fills and empties, and tracks the active
 * one. Registration reads priorities to choose the active camera, while opening works the other
 * way and writes priorities to match its choice. The list and the active entry are handles, so
 * every use checks that the camera still exists. All shaking goes through StartShake, which acts
 * on the camera active at that moment.
 */
#include "game/camera/camera_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/camera/camera_object.h"

#include <algorithm>
#include <string>

namespace game {
namespace {
constexpr int kOpenPriority = 10;
const char* const kNoCamera = "There is no camera key attached. ";
}  // namespace

CameraManager* CameraManager::Ins() {
    return engine::sceneInstance<CameraManager>();
}

engine::Camera* CameraManager::mainCamera() const {
    return _mainCamera.get();
}

CameraObject* CameraManager::activeCamera() const {
    return _activeCamera.get();
}

void CameraManager::onCreate() {
    engine::claimInstance(*this);
    _mainCamera = gameObject().getComponentInChildren<engine::Camera>(engine::IncludeInactive::Yes);
}

// This moves only the active entry and leaves the priorities as they are.
void CameraManager::activateHighest() {
    CameraObject* best = nullptr;
    for (const auto& handle : _camDataList)
        if (CameraObject* cam = handle.get(); cam && (!best || cam->Priority() > best->Priority())) best = cam;
    _activeCamera = best;
}

void CameraManager::AddCam(CameraObject& newCam) {
    // A camera that registers again is not listed twice, but the active one is still chosen anew.
    if (std::find(_camDataList.begin(), _camDataList.end(), engine::Handle<CameraObject>(newCam)) ==
        _camDataList.end())
        _camDataList.emplace_back(newCam);
    activateHighest();
}

void CameraManager::RemoveCam(CameraObject& delCam) {
    // Entries whose camera no longer exists are swept out along with the removed one.
    std::erase_if(_camDataList, [&](const engine::Handle<CameraObject>& h) { return !h || h.get() == &delCam; });
    // Needed when the last camera leaves: the list is then empty and no new choice replaces the
    // active entry.
    if (_activeCamera.get() == &delCam) _activeCamera.reset();
    if (!_camDataList.empty()) activateHighest();
}

// Shared end of both OpenCamera overloads; `missing` is the key or id to name in the warning when
// no camera was found.
void CameraManager::open(CameraObject* target, const char* missing) {
    if (!target) {
        engine::log::warning(std::string(kNoCamera) + missing, name());
        return;
    }
    CameraObject* active = _activeCamera.get();
    if (active == target) return;
    // Lowering the old camera as the new one rises lets a later activateHighest choose the opened
    // camera again, as long as the others stay below 10.
    if (active) active->SetPriority(0);
    _activeCamera = target;
    target->SetPriority(kOpenPriority);
}

void CameraManager::OpenCamera(CameraKey cameraKey) {
    CameraObject* active = _activeCamera.get();
    // If several cameras share the key and one of them is active, it stays active.
    if (active && active->cameraKey == cameraKey) return;
    CameraObject* target = nullptr;
    for (const auto& handle : _camDataList)
        if (CameraObject* cam = handle.get(); cam && cam->cameraKey == cameraKey) {
            target = cam;
            break;
        }
    open(target, std::string(cameraKeyName(cameraKey)).c_str());
}

void CameraManager::OpenCamera(const CameraObject& cameraObject) {
    CameraObject* target = nullptr;
    for (const auto& handle : _camDataList)
        if (CameraObject* cam = handle.get(); cam && cam->CamId() == cameraObject.CamId()) target = cam;
    open(target, std::to_string(cameraObject.CamId()).c_str());
}

void CameraManager::StartShake(float amplitudeGain) {
    CameraObject* active = _activeCamera.get();
    if (engine::CameraNoise* noise = active ? active->Perlin() : nullptr) noise->amplitudeGain = amplitudeGain;
}

void CameraManager::StopShake() {
    StartShake(0);
}

void CameraManager::ShakeWithDuration(float amplitudeGain, float duration) {
    StartShake(amplitudeGain);
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) return;
    // The manager may be gone before the delay ends, so the call holds a handle, not a bare
    // pointer.
    tweens->delayedCall(duration, [self = engine::Handle<CameraManager>(*this)] {
        if (CameraManager* manager = self.get()) manager->StopShake();
    });
}

void CameraManager::SetFollowObject(engine::GameObject* followObj, CameraKey cameraKey) {
    // The search collects every match and does not stop at the first, so that a shared key can be
    // reported.
    std::vector<CameraObject*> matches;
    for (const auto& handle : _camDataList)
        if (CameraObject* cam = handle.get(); cam && cam->cameraKey == cameraKey) matches.push_back(cam);
    if (matches.empty()) {
        engine::log::warning(std::string(kNoCamera) + std::string(cameraKeyName(cameraKey)), name());
        return;
    }
    if (matches.size() > 1)
        engine::log::warning("Several cameras have the key " + std::string(cameraKeyName(cameraKey)) +
                                 "; the first one follows",
                             name());
    matches.front()->SetFollow(followObj);
}

}  // namespace game
