#pragma once
// How the room upgrade panel asks for a rewarded video. The ad manager installs its show
// operation here; until one has, every request is answered at once with "not available".
//
//   RoomRewardedVideo::setShow([](auto done) { ADManager::Ins().ShowRewarded(id, done); });

#include <functional>

namespace game {

class RoomRewardedVideo {
public:
    using Done = std::function<void(bool watched)>;

    static void Show(Done done) {
        if (_show)
            _show(std::move(done));
        else if (done)
            done(false);
    }
    static void setShow(std::function<void(Done)> show) { _show = std::move(show); }
    static void reset() { _show = nullptr; }

private:
    static inline std::function<void(Done)> _show;
};

}  // namespace game
