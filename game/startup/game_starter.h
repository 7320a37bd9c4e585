#pragma once
// Starts the first transition of the run: behind the fader, the current level scene opens.

#include "engine/object/component.h"

namespace game {

class GameStarter : public engine::Component {
public:
    void onFirstFrame() override;
};

}  // namespace game
