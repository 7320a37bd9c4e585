/*
 * Builds and clears the item views of the shop's content lists. A caller looks up an icon path,
 * empties the parent and adds a cloned view for each item, with the path placed on the clone's
 * image. Missing pieces do not stop it: an unknown tier or resource gives an empty path, and a
 * clone without an image or text is left as it is.
 */
#include "game/shop/shop_item_views.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/managers/manager_finders.h"
#include "game/resources/resource_so.h"

namespace game {

std::string ItemIcon(bool isManagerCard, ManagerTier tier, ResourceSaveId resource) {
    if (isManagerCard) {
        const ManagerTierSO* so = ManagerTierSO_Finder::GetTierSO(tier);
        return so ? so->tierIcon.path : std::string();
    }
    const ResourceSO* so = ResourceSO_Finder::GetResourceData(resource);
    return so ? so->icon.path : std::string();
}

void RemoveItemViews(engine::GameObject& parent) {
    engine::World* world = parent.world();
    if (!world) return;
    while (parent.childCount() > 0) {
        engine::GameObject& child = parent.child(parent.childCount() - 1);
        // Detaching is what lowers childCount() and lets the loop end; it does not rely on when
        // the world carries out the destruction.
        child.setParent(nullptr);
        world->destroy(child);
    }
}

engine::GameObject* AddItemView(const engine::TemplateRef& view, engine::GameObject& parent, const std::string& sprite,
                                std::string_view text, bool textShown) {
    const engine::GameObject* original = view.get();
    engine::World* world = parent.world();
    if (!original || !world) return nullptr;
    engine::GameObject& made = world->instantiate(*original, &parent);
    // The image is looked for only on the first child, so the order of children in the template
    // matters.
    if (made.childCount() > 0)
        if (auto* image = made.child(0).getComponent<engine::Image>()) image->sprite = sprite;
    // The search includes inactive objects, so a text that is switched off in the template is
    // still found and can be shown.
    if (auto* label = made.getComponentInChildren<engine::Text>(engine::IncludeInactive::Yes)) {
        label->setText(std::string(text));
        label->gameObject().setActive(textShown);
    }
    return &made;
}

}  // namespace game
