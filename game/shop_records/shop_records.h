#pragma once
// Registers the shop's record types (chests and their items) with the asset library.

namespace game {
void registerShopRecords();
}
