#pragma once
// A stacking grid: objects handed to AddToStack jump into the next cell, filling a row along
// z first, then the columns along x, then the layers upward. GenerateStack fills the whole
// grid with clones of a template (those are not counted as stacked).

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct StackCell {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const StackCell&, const StackCell&) = default;
};

class StackController : public engine::Component {
public:
    static constexpr float kPlaceSeconds = 0.3f;

    int stackWidth = 1;   // cells along x
    int stackHeight = 1;  // layers along y
    int stackDepth = 1;   // cells along z
    engine::Vec3 scale{1, 1, 1};
    engine::Vec3 offset{0, 0, 0};
    engine::TemplateRef objectToStack;

    int StackCount() const { return int(_stack.size()); }
    bool IsEmpty() const { return _stack.empty(); }

    // The cell of the n-th stacked object (0 first). Width and depth below 1 count as 1.
    StackCell CellOf(int n) const;
    engine::Vec3 LocalPositionOf(StackCell cell) const;

    void GenerateStack();
    void AddToStack(engine::GameObject& objToStack);
    // The newest stacked object, taken off the stack; null when empty.
    engine::GameObject* CollectLastObject();
    void RemoveManual(engine::GameObject& objToRemove);

private:
    std::vector<engine::Handle<engine::GameObject>> _stack;  // oldest first
};

}  // namespace game
