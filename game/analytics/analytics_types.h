#pragma once
// The game event reporters that scenes author: ProgressionEvents with its `Verison`.

namespace game {
void registerAnalyticsTypes();
}
