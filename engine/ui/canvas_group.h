#pragma once
// Fades a UI subtree and gates its input. Groups nest: alpha multiplies down the tree,
// interactable and blocksRaycasts hold only where every group above agrees, and a group with
// ignoreParentGroups starts the combination afresh.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"

namespace engine {

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<CanvasGroup>& fields);
    bool interactable = true;
    bool blocksRaycasts = true;  // false lets pointers pass through to what lies behind
    bool ignoreParentGroups = false;

    float alpha() const { return _alpha; }
    void setAlpha(float alpha);

    // The state under this group, given the state of the groups above it.
    GroupState combine(GroupState above) const;
    // The combined state of every enabled group from `object` up to the top of its UI tree.
    static GroupState stateOf(const GameObject& object);

    // Notes a UI change (ui_changes.h) for every enabled group whose flags were written since
    // the last call: they are plain fields.
    static void noteFlagChanges();

    void onEnable() override;
    void onDisable() override;

private:
    int flags() const { return int(interactable) | int(blocksRaycasts) << 1 | int(ignoreParentGroups) << 2; }

    float _alpha = 1;
    int _seenFlags = -1;
};

}  // namespace engine
