#pragma once
// How the shop asks for a rewarded video, by the offer's name ("RewardedChest"). The ad manager
// installs its show operation here; until one has, every request is answered at once with
// "not available".

#include <functional>
#include <string_view>

namespace game {

class ShopRewardedVideo {
public:
    using Done = std::function<void(bool watched)>;

    static void Show(std::string_view rewardedId, Done done) {
        if (_show)
            _show(rewardedId, std::move(done));
        else if (done)
            done(false);
    }
    static void setShow(std::function<void(std::string_view, Done)> show) { _show = std::move(show); }
    static void reset() { _show = nullptr; }

private:
    static inline std::function<void(std::string_view, Done)> _show;
};

}  // namespace game
