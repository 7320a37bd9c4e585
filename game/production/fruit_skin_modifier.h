#pragma once
// The base of the components that change one aspect of a fruit object's look (shown
// children, colour, mesh, particle colour) from the skin manager on the same object.

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace game {

class FruitSkinManager;

class FruitSkinModifier : public engine::Component {
public:
    // Applies the manager's current fruit kind and golden state.
    virtual void RefreshModifier() = 0;

    // The manager on the same object, looked up on first use; null without one.
    FruitSkinManager* skinManager();

private:
    engine::Handle<FruitSkinManager> _skinManager;
};

}  // namespace game
