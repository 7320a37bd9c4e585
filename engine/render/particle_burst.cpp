/*
 * Plays bursts from a clock instead of simulating particles. play() zeroes _time and lists the
 * burst, onUpdate advances the clock, and particlePositions works out each place from _time and
 * the particle's index alone. stop(), reached also from onDisable and at the end of an unlooped
 * pass, resets the clock and leaves the shared list.
 */
#include "engine/render/particle_burst.h"

#include "engine/presentation/presentation.h"
#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <cmath>

namespace engine {
namespace {

std::vector<ParticleBurst*>& playingList() {
    static std::vector<ParticleBurst*> list;
    return list;
}

// Directions spread evenly over the sphere (a golden-angle spiral), the same for every pass.
Vec3 directionOf(int index, int count) {
    constexpr float kGoldenAngle = 2.39996323f;
    // Heights are the midpoints of `count` equal slices from pole to pole: 4 particles get 0.75,
    // 0.25, -0.25 and -0.75. A single particle goes straight up.
    float y = count > 1 ? 1 - 2 * (float(index) + 0.5f) / float(count) : 1;
    float ring = std::sqrt(std::max(0.f, 1 - y * y));
    float angle = kGoldenAngle * float(index);
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

}  // namespace

ParticleBurst::ParticleBurst(const ParticleBurst& other)
    : Component(other),
      count(other.count),
      duration(other.duration),
      speed(other.speed),
      size(other.size),
      startColor(other.startColor),
      loop(other.loop),
      playOnEnable(other.playOnEnable) {}

ParticleBurst::~ParticleBurst() {
    leaveList();
}

const std::vector<ParticleBurst*>& ParticleBurst::playingBursts() {
    return playingList();
}

void ParticleBurst::play() {
    // While presentation is skipped, the call changes nothing, so a stopped burst stays stopped
    // and unlisted.
    if (Presentation::skipped()) return;
    _time = 0;
    _playing = true;
    // Replaying a listed burst only rewinds its clock; a second entry would outlive leaveList,
    // which removes one slot.
    if (_listIndex >= 0) return;
    _listIndex = int(playingList().size());
    playingList().push_back(this);
}

void ParticleBurst::stop() {
    _playing = false;
    _time = 0;
    leaveList();
}

void ParticleBurst::particlePositions(std::vector<Vec3>& out) const {
    out.clear();
    if (!_playing) return;
    Vec3 origin = transform().position();
    float travelled = speed * _time;
    for (int i = 0; i < count; ++i) out.push_back(origin + directionOf(i, count) * travelled);
}

void ParticleBurst::onEnable() {
    if (playOnEnable) play();
}

void ParticleBurst::onUpdate() {
    if (!_playing) return;
    _time += world().time().deltaTime;
    if (_time < duration) return;
    // The overshoot carries into the next pass: at duration 1, a time of 1.25 becomes 0.25. A
    // duration of zero stops even a looping burst, since fmod by zero gives NaN.
    if (loop && duration > 0)
        _time = std::fmod(_time, duration);
    else
        stop();
}

void ParticleBurst::onDisable() {
    stop();
}

void ParticleBurst::leaveList() {
    if (_listIndex < 0) return;
    auto& list = playingList();
    ParticleBurst* last = list.back();
    list[size_t(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    // Must come last: when this burst is itself the final entry, the line through `last` has just
    // rewritten its index.
    _listIndex = -1;
}

void ParticleBurst::bindFields(engine::FieldBinder<ParticleBurst>& fields) {
    fields.field("count", &ParticleBurst::count)
        .field("duration", &ParticleBurst::duration)
        .field("speed", &ParticleBurst::speed)
        .field("size", &ParticleBurst::size)
        .field("startColor", &ParticleBurst::startColor)
        .field("loop", &ParticleBurst::loop)
        .field("playOnEnable", &ParticleBurst::playOnEnable);
}

}  // namespace engine
