#pragma once
// A free extra worker: hidden until the player has played WorkerRewardedStartDelay seconds in
// total, then its offer (a button above the spot that faces the camera) shows; a video brings
// the worker for good (its bool row). A claimed worker is there at once on every later load.

#include "game/core/general_save_tables.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/save_row_ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class WorkerRewarded : public engine::Component {
public:
    BoolSaveId _boolSaveId = BoolSaveId::RewardedFarmer;
    engine::Handle<engine::GameObject> _worker;
    engine::Handle<engine::GameObject> _offer;  // the offer's own object (its button and marker)

    bool claimed();
    bool offerShown() const;

    void Activate();
    void OnClick();
    void Claim();

    void onCreate() override;

private:
    BoolSaveRow& saveRow();
    SaveRowRef<BoolSaveTable> _saveRow;
};

// The tappable button of a WorkerRewarded above it; turns to face the main camera each frame.
class WorkerRewardedButton : public engine::Component {
public:
    void onCreate() override;
    void onUpdate() override;
    void OnTapped();

private:
    engine::Handle<engine::Camera> _cam;
};

}  // namespace game
