/*
 * Alternates random walks and pauses for as long as `_isWondering` is set. WonderAround sets the
 * flag and starts a walk, arrival starts the waiting routine, and the end of the wait picks the
 * next point. StopWonderAround clears the flag and stops the routines, but leaves a walk in
 * progress to the mover.
 */
#include "game/jobs/ai_wonder_around.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "game/ai/ai_mover.h"
#include "game/core/run_random.h"

namespace game {

void AI_WonderAround::onCreate() {
    _aiMover = getComponent<AI_Mover>();
    if (!_aiMover) engine::log::error("AI_WonderAround found no AI_Mover on the worker", name());
}

void AI_WonderAround::WonderAround() {
    // The harvesting job calls this on every idle update; only the first call may start a walk.
    if (_isWondering) return;
    _isWondering = true;
    walkToRandomPoint();
}

void AI_WonderAround::StopWonderAround() {
    if (!_isWondering) return;
    _isWondering = false;
    stopAllRoutines();
}

void AI_WonderAround::walkToRandomPoint() {
    AI_Mover* mover = _aiMover.get();
    if (!mover) return;
    const engine::GameObject* pivotObj = walkAroundPivot.get();
    // Without a pivot each round is centred on where the worker stands, so it can drift away over
    // time.
    const engine::Vec3 pivot = pivotObj ? pivotObj->transform().position() : transform().position();
    const engine::Vec3 p = RandomInsideUnitSphere();
    // The sphere's x and y become ground x and z. With range 3 and pivot (10, 0, 20), a point with
    // x 0.5 and y -0.4 gives (11.5, 0, 18.8).
    mover->WalkToPos({pivot.x + p.x * range, pivot.y, pivot.z + p.y * range},
                     [self = engine::Handle<AI_WonderAround>(this)] {
                         if (AI_WonderAround* s = self.get()) s->WaitAndWalkAgain();
                     });
}

void AI_WonderAround::WaitAndWalkAgain() {
    // A walk begun before the stop may still arrive; it must not start a new round.
    if (_isWondering) startRoutine(waitThenWalk());
}

engine::Routine AI_WonderAround::waitThenWalk() {
    co_await engine::seconds(delay);
    if (_isWondering) walkToRandomPoint();
}

void AI_WonderAround::bindFields(engine::FieldBinder<AI_WonderAround>& fields) {
    fields.field("walkAroundPivot", &AI_WonderAround::walkAroundPivot)
        .field("delay", &AI_WonderAround::delay)
        .field("range", &AI_WonderAround::range);
}

}  // namespace game
