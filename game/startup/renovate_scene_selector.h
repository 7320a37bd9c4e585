#pragma once
// Picks the level scene from the saved renovation count: build index RenovateIndex + 2.

namespace game {

class RenovateSceneSelector {
public:
    static constexpr int StartIndex = 2;

    // The saved level, or the one a run asked for with OverrideLevel.
    static int CurrentLevelBuildIndex();
    // Opens the level of `buildIndex` instead of the saved one for the rest of the run (a run
    // of one level alone); a negative index goes back to the saved one.
    static void OverrideLevel(int buildIndex) { _override = buildIndex; }
    // Loads the current level scene at the next frame switch, replacing the current scene.
    static void OpenCurrentLevel();

private:
    static inline int _override = -1;
};

}  // namespace game
