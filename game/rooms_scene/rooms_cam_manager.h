#pragma once
// The camera rig of the level scene: it glides to look at the current room from `_offset`.
// The camera on the rig's own object is the main one of the level (`Camera()`).

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Camera;
}

namespace game {

class RoomsCamManager : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RoomsCamManager>& fields);
    // The rig of the loaded scenes, found on first use; null when there is none.
    static RoomsCamManager* Ins();

    engine::Vec3 _offset{0, 12, -12};  // from the focused point to the rig
    float _focusDur = 0.2f;            // seconds (scaled)

    // The camera on the rig's object, or null.
    engine::Camera* Camera() const;
    // Stops the rig's running tweens and moves it to `position` + `_offset` over `_focusDur`.
    void FocusAtPos(engine::Vec3 position);

    void onCreate() override;

private:
    mutable engine::Handle<engine::Camera> mainCam;
};

}  // namespace game
