/*
 * Builds the ad's screen and rewrites its countdown on each update from the time the service
 * reports. A press on the close button goes to the service, which ends the ad and destroys this
 * panel's object.
 */
#include "services/mediation/ad_panel.h"

#include "services/mediation/mediation_stand_in.h"
#include "services/ui/overlay.h"

#include "engine/object/game_object.h"

#include <cmath>

namespace services {

void AdPanel::onCreate() {
    engine::GameObject& root = gameObject();
    overlay::makeScreen(root, {0.07f, 0.07f, 0.12f, 1});
    bool rewarded = _service->shownIsRewarded();
    overlay::text(root, "Kind", {0, 520}, {1000, 90}, rewarded ? "Rewarded video" : "Advertisement", 60,
                  {1, 1, 1, 1});
    overlay::box(root, "Screen", {0, 80}, {900, 560}, {0.22f, 0.36f, 0.62f, 1});
    overlay::text(root, "Brand", {0, 80}, {860, 200}, "Sweet Games Studio\npresents its next game", 52,
                  {1, 1, 1, 1});
    _countdown = overlay::text(root, "Countdown", {0, -340}, {1000, 90}, "", 50, {1, 0.85f, 0.3f, 1});
    engine::Button& close =
        overlay::button(root, "Close", {420, 800}, {150, 150}, "X", {0.3f, 0.3f, 0.35f, 1}, 64);
    close.onClick.add(this, &AdPanel::BTN_Close);
    _closeLabel = close.gameObject().child(0).getComponent<engine::Text>();
    // The countdown was created with empty text; this fills it at once.
    onUpdate();
}

void AdPanel::onUpdate() {
    float left = _service->secondsLeft();
    engine::Text* countdown = _countdown.get();
    if (!countdown) return;
    // Rounding up keeps "0 s" from showing while time remains: 4.2 shows as 5 and 0.3 as 1.
    int seconds = int(std::ceil(left));
    if (_service->shownIsRewarded())
        countdown->setText(left > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned! Close the ad");
    else
        countdown->setText(left > 0 ? "Ad ends in " + std::to_string(seconds) + " s" : "You can close the ad");
}

// Closing goes through the service because it holds the ad's state and raises the hidden callback.
void AdPanel::BTN_Close() { _service->closeShownAd(); }

}  // namespace services
