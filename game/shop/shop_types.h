#pragma once
// Registers the shop's components and their fields.

namespace game {
void registerShopComponents();
}
