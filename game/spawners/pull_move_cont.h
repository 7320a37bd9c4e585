#pragma once
// What moves a worker while it pulls: the picker hands it the pulled object and switches it
// on and off. The worker's implementation lives with the worker jobs (AI_PullMoveCont).

#include "engine/object/component.h"

namespace game {

class BasePullObject;

class BasePullMoveCont : public engine::Component {
public:
    virtual bool IsMoving() const = 0;
    virtual void SetTarget(BasePullObject& pullObject) = 0;
    virtual BasePullObject* GetPullObject() const = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual float GetPullSpeed() const = 0;

    // The pull speed times the object's speed factor at its current pull rate; 0 without one.
    float CalculateTotalSpeed() const;
    // The object's current pull rate; 0 without one.
    float GetCurRate() const;
};

}  // namespace game
