/*
 * Opens and closes the shop panel and keeps its open button out of sight meanwhile. A press on the
 * open button goes to the panel's Open(), whose event hides the button, and the close event shows
 * it again. Both directions are guarded by isOpen, so a repeated call changes nothing and is not
 * reported twice.
 */
#include "game/shop/iap_shop_panel.h"

#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/analytics/iap_events.h"

namespace game {

namespace {
}

IAP_ShopPanel* IAP_ShopPanel::Ins() {
    return engine::sceneInstance<IAP_ShopPanel>();
}

void IAP_ShopPanel::onCreate() {
    CanvasController::onCreate();
    if (engine::Button* close = _closeButton.get()) close->onClick.add(this, &IAP_ShopPanel::Close);
}

void IAP_ShopPanel::Open() {
    if (isOpen) return;
    CanvasController::Open();
    IAP_Events::Ins()->IAP_Open();
}

void IAP_ShopPanel::Close() {
    if (!isOpen) return;
    CanvasController::Close();
    IAP_Events::Ins()->IAP_Close();
}

void IAP_ShopPanelOpenButton::onCreate() {
    if (IAP_ShopPanel* panel = IAP_ShopPanel::Ins()) {
        // Kept so that onDestroy() unsubscribes from the very panel subscribed to here.
        _panel = panel;
        panel->onOpen.add(this, &IAP_ShopPanelOpenButton::hide);
        panel->onClose.add(this, &IAP_ShopPanelOpenButton::show);
    }
    if (auto* button = getComponent<engine::Button>()) button->onClick.add(this, &IAP_ShopPanelOpenButton::open);
}

void IAP_ShopPanelOpenButton::onDestroy() {
    if (IAP_ShopPanel* panel = _panel.get()) {
        panel->onOpen.remove(this, &IAP_ShopPanelOpenButton::hide);
        panel->onClose.remove(this, &IAP_ShopPanelOpenButton::show);
    }
}

void IAP_ShopPanelOpenButton::hide() {
    // The subscription to onClose stays in place while the object is inactive; it is what brings
    // the button back through show().
    gameObject().setActive(false);
}

void IAP_ShopPanelOpenButton::show() {
    gameObject().setActive(true);
}

void IAP_ShopPanelOpenButton::open() {
    if (IAP_ShopPanel* panel = _panel.get()) panel->Open();
}

}  // namespace game
