#pragma once
// The shop panel and its open button: opening and closing are reported (how long it stayed
// open); the open button hides while the panel is open.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "game/presentation/canvas_controller.h"

namespace game {

class IAP_ShopPanel : public CanvasController {
public:
    engine::Handle<engine::Button> _closeButton;

    // The panel of the loaded scenes, or null.
    static IAP_ShopPanel* Ins();

    void Open() override;
    void Close() override;
    void onCreate() override;
};

class IAP_ShopPanelOpenButton : public engine::Component {
public:
    void onCreate() override;
    void onDestroy() override;

private:
    void hide();
    void show();
    void open();
    engine::Handle<IAP_ShopPanel> _panel;
};

}  // namespace game
