/*
 * Places objects in a grid of cells, either by filling it with clones or by taking objects one at
 * a time. AddToStack uses the current count as the index of the next cell, and CollectLastObject
 * and RemoveManual lower that count. The list holds handles, so an object destroyed elsewhere
 * still counts until its entry is removed.
 */
#include "game/helpers/stack_controller.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"

#include <algorithm>

namespace game {

// Height is no limit here; layers go on upward. With width 2 and depth 3, n = 7 gives x = (7 / 3)
// % 2 = 0, y = 7 / 6 = 1 and z = 7 % 3 = 1.
StackCell StackController::CellOf(int n) const {
    int width = std::max(stackWidth, 1);
    int depth = std::max(stackDepth, 1);
    return {(n / depth) % width, n / (depth * width), n % depth};
}

engine::Vec3 StackController::LocalPositionOf(StackCell cell) const {
    return {offset.x * float(cell.x), offset.y * float(cell.y), offset.z * float(cell.z)};
}

void StackController::GenerateStack() {
    const engine::GameObject* original = objectToStack.get();
    if (!original) {
        engine::log::error("StackController: no object to stack on " + gameObject().name());
        return;
    }
    engine::Vec3 origin = transform().position();
    // A dimension of 0 or below makes no clones, whereas CellOf counts a width or depth below 1 as
    // 1.
    for (int i = 0; i < stackHeight; ++i)
        for (int j = 0; j < stackWidth; ++j)
            for (int k = 0; k < stackDepth; ++k) {
                engine::GameObject& clone = world().instantiate(*original, &gameObject());
                clone.transform().setPositionAndRotation(
                    origin + engine::Vec3(offset.x * float(j), offset.y * float(i), offset.z * float(k)),
                    engine::Quat(1, 0, 0, 0));
                clone.transform().setLocalScale(scale);
            }
}

void StackController::AddToStack(engine::GameObject& obj) {
    // The cell is taken before the object joins the list, so the first object gets index 0.
    StackCell cell = CellOf(StackCount());
    obj.setParent(&gameObject());
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        tweens->localJump(obj.transform(), LocalPositionOf(cell), 1, 1, kPlaceSeconds);
        tweens->localRotate(obj.transform(), engine::Quat(1, 0, 0, 0), kPlaceSeconds);
        tweens->scale(obj.transform(), scale, kPlaceSeconds);
    } else {
        // Without a tween system the object is put in its final pose at once.
        obj.transform().setLocalPosition(LocalPositionOf(cell));
        obj.transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
        obj.transform().setLocalScale(scale);
    }
    _stack.emplace_back(&obj);
}

engine::GameObject* StackController::CollectLastObject() {
    while (!_stack.empty()) {
        engine::GameObject* last = _stack.back().get();
        _stack.pop_back();
        if (last) return last;  // one destroyed meanwhile is skipped
    }
    return nullptr;
}

void StackController::RemoveManual(engine::GameObject& obj) {
    // An object that is not in the stack leaves it unchanged.
    auto it = std::find_if(_stack.begin(), _stack.end(), [&](const auto& h) { return h.get() == &obj; });
    if (it != _stack.end()) _stack.erase(it);
}

}  // namespace game
