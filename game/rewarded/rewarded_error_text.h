#pragma once
// The red error text an offer shows at its button or icon when a video fails.

#include <string>

namespace engine {
class GameObject;
}

namespace game {

void ShowRewardedError(engine::GameObject& at, const std::string& text);

}  // namespace game
