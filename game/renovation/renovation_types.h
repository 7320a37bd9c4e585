#pragma once
// Registers the renovation panel and its open button.

namespace game {
void registerRenovationComponents();
}
