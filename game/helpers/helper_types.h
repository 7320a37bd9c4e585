#pragma once
// Registers the helper components and their fields.

namespace game {
void registerHelperComponents();
}
