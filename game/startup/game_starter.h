#pragma once
// Starts the first transition of the run: behind the fader, the current level scene opens.
// It also makes the network time fetcher, whose one request of the run starts with it.

#include "engine/object/component.h"

namespace game {

class GameStarter : public engine::Component {
public:
    void onFirstFrame() override;
};

}  // namespace game
