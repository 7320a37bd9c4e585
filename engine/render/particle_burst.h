#pragma once
// A burst of small particles flying out of its object: the engine's particle effect. play()
// sends `count` particles outward from the object's position, each along its own fixed
// direction at `speed`, for `duration` seconds (pass after pass while `loop`); stop() ends
// them at once. The window renderer draws the particles of every playing burst as small
// cubes of `startColor` and `size`; headless runs keep the state only.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

#include <vector>

namespace engine {

class ParticleBurst : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ParticleBurst>& fields);
    ParticleBurst() = default;
    ParticleBurst(const ParticleBurst& other);  // settings only: a clone starts stopped
    ~ParticleBurst() override;

    int count = 12;
    float duration = 1;  // seconds of one pass
    float speed = 1;     // units per second outward
    float size = 0.1f;   // edge of one particle's cube
    Color startColor = Color::white();
    bool loop = false;
    bool playOnEnable = false;

    // Restarts the burst from its first moment.
    void play();
    void stop();
    bool isPlaying() const { return _playing; }
    float passTime() const { return _time; }  // seconds into the current pass

    // World positions of the particles now; nothing when stopped.
    void particlePositions(std::vector<Vec3>& out) const;

    // Every playing burst of every world, in no particular order.
    static const std::vector<ParticleBurst*>& playingBursts();

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void leaveList();

    bool _playing = false;
    float _time = 0;
    int _listIndex = -1;
};

}  // namespace engine
