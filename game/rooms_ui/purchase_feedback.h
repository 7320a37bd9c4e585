#pragma once
// What the room interface shows around a purchase: the cash icon next to prices, and the red
// floating text at the pressed button when a purchase or a rewarded video fails.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

inline constexpr std::string_view kNotEnoughMoney = "Not Enough Money";
inline constexpr std::string_view kRewardedFailed = "Something Went Wrong\nTry Again Later";

// The sprite of the cash resource record, or empty when there is none.
std::string cashIconSprite();
// `text` rises 100 units over 1 s from the button, in red, parented to it.
void SpawnFailText(engine::GameObject& button, std::string_view text);

}  // namespace game
