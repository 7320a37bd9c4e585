#pragma once
// Keeps an idle harvester busy: it walks to a random point within `range` of its pivot, waits
// `delay` seconds, and walks on, until its job finds work and stops it.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/routine/routine.h"

namespace game {

class AI_Mover;

class AI_WonderAround : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_WonderAround>& fields);
    engine::Handle<engine::GameObject> walkAroundPivot;
    float delay = 2;
    float range = 3;

    void WonderAround();
    void StopWonderAround();
    bool IsWondering() const { return _isWondering; }

    void onCreate() override;

private:
    void walkToRandomPoint();
    void WaitAndWalkAgain();
    engine::Routine waitThenWalk();

    engine::Handle<AI_Mover> _aiMover;
    bool _isWondering = false;
};

}  // namespace game
