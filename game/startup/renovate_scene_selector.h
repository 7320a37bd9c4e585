#pragma once
// Picks the level scene from the saved renovation count: build index RenovateIndex + 2.

namespace game {

class RenovateSceneSelector {
public:
    static constexpr int StartIndex = 2;

    static int CurrentLevelBuildIndex();
    // Loads the current level scene at the next frame switch, replacing the current scene.
    static void OpenCurrentLevel();
};

}  // namespace game
