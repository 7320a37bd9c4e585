/*
 * Combines the state of nested canvas groups and reports their changes. combine() goes one step
 * down, from the state above to the state under this group, while stateOf() walks up from an
 * object and multiplies as it goes. setAlpha() reports a fade at once; the flags are plain fields,
 * so noteFlagChanges() compares them with a remembered copy, over a list that onEnable() and
 * onDisable() keep.
 */
#include "engine/ui/canvas_group.h"

#include "engine/assets/field_list.h"
#include "engine/assets/asset_file_path.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"

#include <vector>

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    alpha = clamp01(alpha);
    // Compared after clamping, so setting 1.5 on a group already at 1 notes nothing.
    if (alpha != _alpha) UiChanges::noteFade(*this);
    _alpha = alpha;
}

GroupState CanvasGroup::combine(GroupState above) const {
    // With 0.5 above and 0.5 here the result is 0.25; a group that ignores its parents gives 0.5.
    if (ignoreParentGroups) above = GroupState{};
    return {above.alpha * _alpha, above.interactable && interactable, above.blocksRaycasts && blocksRaycasts};
}

GroupState CanvasGroup::stateOf(const GameObject& object) {
    // Collected bottom-up, so ignoreParentGroups cuts off everything above the group that has it.
    float alpha = 1;
    bool interactable = true, blocks = true;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* g = dynamic_cast<const CanvasGroup*>(&o->component(i));
            if (!g || !g->enabled() || g->isDestroying()) continue;
            alpha *= g->_alpha;
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
            // Stops the walk only after this object's remaining components, so a second group
            // beside this one still counts.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
        if (auto* c = o->getComponent<Canvas>(); c && c->isRoot()) break;
    }
    return {alpha, interactable, blocks};
}

namespace {
std::vector<Handle<CanvasGroup>>& enabledGroups() {
    static std::vector<Handle<CanvasGroup>> groups;
    return groups;
}
}  // namespace

void CanvasGroup::noteFlagChanges() {
    for (const Handle<CanvasGroup>& h : enabledGroups())
        if (CanvasGroup* g = h.get(); g && g->flags() != g->_seenFlags) {
            g->_seenFlags = g->flags();
            UiChanges::note(*g);
        }
}

void CanvasGroup::onEnable() {
    RectTransform::registerPart(&UiParts::group, *this, true);
    // The flags at enabling count as seen, so noteFlagChanges() reports only writes made after
    // this.
    _seenFlags = flags();
    enabledGroups().emplace_back(this);
}

void CanvasGroup::onDisable() {
    RectTransform::registerPart(&UiParts::group, *this, false);
    std::erase(enabledGroups(), Handle<CanvasGroup>(this));
}

void CanvasGroup::bindFields(engine::FieldBinder<CanvasGroup>& fields) {
    fields.property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
