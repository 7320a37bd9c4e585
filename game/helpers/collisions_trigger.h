#pragma once
// Relays one kind of contact of its object's collider, with objects of one tag, to
// `triggerEvents`. The three trigger kinds make the collider a trigger, the three collision
// kinds a solid one.

#include "engine/enum_table/enum_table.h"
#include "engine/event/event.h"
#include "engine/object/component.h"

#include <string>

namespace game {

enum class CollisionType {
    TriggerEnter = 0,
    TriggerStay = 1,
    TriggerExit = 2,
    CollisionEnter = 3,
    CollisionStay = 4,
    CollisionExit = 5,
};

constexpr auto enumTable(CollisionType) {
    return engine::makeEnumTable<CollisionType>(
        "CollisionType", {
        {"TriggerEnter", CollisionType::TriggerEnter},
        {"TriggerStay", CollisionType::TriggerStay},
        {"TriggerExit", CollisionType::TriggerExit},
        {"CollisionEnter", CollisionType::CollisionEnter},
        {"CollisionStay", CollisionType::CollisionStay},
        {"CollisionExit", CollisionType::CollisionExit}});
}

class CollisionsTrigger : public engine::Component {
public:
    engine::Event<> triggerEvents;
    CollisionType _type = CollisionType::TriggerEnter;
    std::string _tag;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override { relay(CollisionType::TriggerEnter, other); }
    void onTriggerStay(engine::Collider& other) override { relay(CollisionType::TriggerStay, other); }
    void onTriggerExit(engine::Collider& other) override { relay(CollisionType::TriggerExit, other); }
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionStay(const engine::Collision& c) override;
    void onCollisionExit(const engine::Collision& c) override;

private:
    void relay(CollisionType kind, engine::Collider& other);
};

}  // namespace game
