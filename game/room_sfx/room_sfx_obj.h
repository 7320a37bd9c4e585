#pragma once
// A pooled emitter of one room sound. It plays its record's clip at a position and, when the
// clip's length has passed in real time (or on an early stop), goes back to its pool and
// reports the finished id. Its volume is the record's volume times a multiplier, or 0 while
// its room is out of focus.

#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "engine/tween/tween_handle.h"
#include "game/pools/pool_obj.h"
#include "game/ids/room_sfx_id.h"

#include <cstdint>
#include <functional>

namespace engine {
class AudioSource;
}

namespace game {

class RoomSFX_Obj;
class RoomSFX_SO;

// One use of a pooled emitter. The emitter is reused for other sounds once this one ends, so
// code that may stop a sound later keeps this rather than the emitter: stopping a use that
// has ended leaves the emitter's next sound alone.
struct RoomSFX_Use {
    engine::Handle<RoomSFX_Obj> obj;
    uint32_t use = 0;

    bool isPlaying() const;
    void StopManuel() const;
};

class RoomSFX_Obj : public PoolObj {
public:
    using OnFinish = std::function<void(RoomSFX_Id)>;

    // False, with nothing played, when the id has no record or the object no audio source.
    bool PlaySFX_AtPos(RoomSFX_Id id, engine::Vec3 pos, OnFinish onAudioFinish, float volumeMultiplier = 1);
    // Finishes now when the object is in use; the finish due at the clip's end is dropped.
    void StopManuel();
    // At once: volume 0, or back to the target volume.
    void SetMute(bool mute);
    // The same over 0.3 s.
    void TweenMute(bool mute);
    void ResetObj() override;

    float _curTargtVolume() const;
    bool isPlaying() const { return _curSFX_SO != nullptr; }
    // The current use, to stop later; empty when nothing plays.
    RoomSFX_Use currentUse();
    engine::AudioSource* audioSource() const;

    void onCreate() override;

private:
    friend struct RoomSFX_Use;
    void finish();
    void killVolumeTweens();

    engine::Handle<engine::AudioSource> _audioSource;
    float _startPitch = 1;
    OnFinish _curOnFinishEvent;
    const RoomSFX_SO* _curSFX_SO = nullptr;
    float _curVolumeMultiplier = 1;
    engine::TweenHandle _finishCall;
    uint32_t _use = 0;  // counts the plays of this emitter
};

}  // namespace game
