#pragma once
// The overlay's level list: one button per level scene of the build list (build index 2 on),
// labelled with the scene's name (its file name without extension); a click loads that scene and closes the overlay.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

class LevelsPanel : public engine::Component {
public:
    static constexpr int kFirstLevelIndex = 2;

    // The stored instance, else the first one in the loaded scenes; null when there is none.
    static LevelsPanel* Ins();

    engine::Handle<engine::Button> levelButtonPref;  // inactive; its Text child takes the name
    engine::Handle<engine::RectTransform> levelButtonParent;

    // Kills every running tween without completing it, loads the scene at `buildIndex` at the
    // next frame switch and closes the overlay.
    static void LoadScene(int buildIndex);

    void onCreate() override;
};

}  // namespace game
