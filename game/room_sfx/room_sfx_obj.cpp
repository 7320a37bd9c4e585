/*
 * Plays one clip per use of a pooled emitter and times its end with a delayed call. PlaySFX_AtPos
 * stores the record, callback and multiplier, starts the clip and schedules finish; StopManuel
 * reaches the same finish early. _curSFX_SO marks the emitter as in use: playing sets it, finish
 * and ResetObj clear it, and both isPlaying and the target volume depend on it.
 */
#include "game/room_sfx/room_sfx_obj.h"

#include "game/audio/audio_manager.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_instantiate.h"
#include "game/room_sfx/room_sfx_so.h"

#include <utility>

namespace game {
namespace {

constexpr float kMuteFadeSeconds = 0.3f;

}  // namespace

void RoomSFX_Obj::onCreate() {
    _audioSource = getComponent<engine::AudioSource>();
    if (_audioSource) _startPitch = _audioSource->pitch();
}

engine::AudioSource* RoomSFX_Obj::audioSource() const {
    return _audioSource.get();
}

// The player's sound-effects switch silences room sounds started while it is off (they are
// short, so the ones playing when it goes off end soon); a scene without an audio pool plays them.
float RoomSFX_Obj::_curTargtVolume() const {
    const AudioManager* audio = AudioManager::Ins();
    if (audio && !audio->isSfxActive()) return 0.f;
    // A record volume of 0.8 with a multiplier of 0.5 gives 0.4.
    return _curSFX_SO ? _curSFX_SO->volume * _curVolumeMultiplier : 0.f;
}

bool RoomSFX_Obj::PlaySFX_AtPos(RoomSFX_Id id, engine::Vec3 pos, OnFinish onAudioFinish,
                                float volumeMultiplier) {
    const RoomSFX_SO* record = RoomSFX_SO_Finder::GetSFX_SO(id);
    if (!record) return false;
    if (!_audioSource) {
        engine::log::error(
            engine::formatText("RoomSFX_Obj without an AudioSource cannot play {0}", roomSfxIdName(id)),
            name());
        return false;
    }
    transform().setPosition(pos);
    _curSFX_SO = record;
    // A RoomSFX_Use taken while the count was 4 stops matching once it becomes 5, so an old holder
    // cannot stop the new sound.
    ++_use;
    _curOnFinishEvent = std::move(onAudioFinish);
    _curVolumeMultiplier = volumeMultiplier;
    // The target volume reads the record and the multiplier, so both must be stored before this
    // line.
    _audioSource->setVolume(_curTargtVolume());
    _audioSource->clip = record->clip.path;
    _audioSource->play();

    const auto length = float(_audioSource->clipLength());
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        engine::log::error("RoomSFX_Obj needs a tween runner to time its sound; it ends at once", name());
        // The callback runs inside this call, so a caller that gets true must still ask isPlaying
        // before keeping the emitter.
        finish();
        return true;
    }
    _finishCall = tweens
                      ->delayedCall(
                          length,
                          [self = engine::Handle<RoomSFX_Obj>(this)] {
                              if (self) self->finish();
                          },
                          engine::TimeMode::Real)
                      .setTarget(*this);
    return true;
}

RoomSFX_Use RoomSFX_Obj::currentUse() {
    return isPlaying() ? RoomSFX_Use{this, _use} : RoomSFX_Use{};
}

bool RoomSFX_Use::isPlaying() const {
    const RoomSFX_Obj* o = obj.get();
    return o && o->isPlaying() && o->_use == use;
}

void RoomSFX_Use::StopManuel() const {
    if (isPlaying()) obj->StopManuel();
}

void RoomSFX_Obj::StopManuel() {
    if (gameObject().activeInHierarchy() && _curSFX_SO) finish();
}

void RoomSFX_Obj::finish() {
    // An early stop must cancel the pending call, or it would finish the emitter again during a
    // later use.
    _finishCall.kill();
    // The callback and the id are taken out before the object goes back to the pool, because
    // ResetObj clears both of their sources. The callback runs last, when the emitter no longer
    // counts as playing.
    OnFinish onFinish = std::move(_curOnFinishEvent);
    const RoomSFX_Id id = _curSFX_SO ? _curSFX_SO->id : RoomSFX_Id::FruitPull;
    _curSFX_SO = nullptr;
    PoolDestroy(gameObject());
    if (onFinish) onFinish(id);
}

void RoomSFX_Obj::killVolumeTweens() {
    if (engine::Tweens* tweens = engine::Tweens::current(); tweens && _audioSource)
        tweens->kill(*_audioSource);
}

void RoomSFX_Obj::SetMute(bool mute) {
    // A fade still running would overwrite the volume set here on its next step.
    killVolumeTweens();
    if (_audioSource) _audioSource->setVolume(mute ? 0.f : _curTargtVolume());
}

void RoomSFX_Obj::TweenMute(bool mute) {
    killVolumeTweens();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens || !_audioSource) {
        SetMute(mute);
        return;
    }
    tweens->to(*_audioSource, &engine::AudioSource::volume, &engine::AudioSource::setVolume,
               mute ? 0.f : _curTargtVolume(), kMuteFadeSeconds);
}

void RoomSFX_Obj::ResetObj() {
    PoolObj::ResetObj();
    _finishCall.kill();
    killVolumeTweens();
    if (_audioSource) {
        _audioSource->stop();
        // Restores the pitch read at creation, so a change made during one use does not carry over
        // to the next sound.
        _audioSource->setPitch(_startPitch);
    }
    _curSFX_SO = nullptr;
    _curOnFinishEvent = nullptr;
}

}  // namespace game
