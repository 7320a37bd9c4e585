#pragma once
// The item views of the shop's content lists (a bundle's items, a chest's entries): clones of
// a view template whose first child is the item's image and which holds one text.

#include "engine/scene_files/template_ref.h"
#include "game/ids/manager_types.h"
#include "game/resources/resource_types.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// The icon of a content item: its tier's icon for manager cards, else its resource's icon.
std::string ItemIcon(bool isManagerCard, ManagerTier tier, ResourceSaveId resource);

// Removes every view under `parent` (each is detached before it is destroyed).
void RemoveItemViews(engine::GameObject& parent);

// A new view under `parent` showing `sprite` and `text`; the text is hidden when not shown.
// Null when the template is missing.
engine::GameObject* AddItemView(const engine::TemplateRef& view, engine::GameObject& parent, const std::string& sprite,
                                std::string_view text, bool textShown = true);

}  // namespace game
