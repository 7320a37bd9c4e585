#pragma once
// The pools of the scene, one per pooled template name, each on a child object named after
// the template with "_Pool" appended. A scene starts with no pools; they go with the scene.

#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class Pool;

class PoolsManager : public engine::Component {
public:
    // The scene's manager: the one seen last, else the first in the loaded scenes, else a new
    // object "PoolsManager" with the component.
    static PoolsManager* Ins();

    // The pool of `obj`'s name, made on first request; null when the name is not pooled.
    Pool* GetPool(const engine::GameObject& obj);

private:
    std::map<std::string, engine::Handle<Pool>, std::less<>> _pools;
};

}  // namespace game
