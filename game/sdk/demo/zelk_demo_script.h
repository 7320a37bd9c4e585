#pragma once
// The SDK's test screen: every interface pass it draws buttons that show a rewarded video or an
// interstitial, show and remove the banner, and read a remote-configuration value by the key
// typed into its first text field into the second. Everything goes through the facade, and
// every click and outcome is logged. It is no screen of the game's own; the scene "sdk-demo"
// carries it beside the SDK's initializer.

#include "engine/object/component.h"
#include "engine/render/immediate_gui.h"

#include <string>
#include <string_view>

namespace zelk {

class ZelkDemoScript : public engine::Component, public engine::ImmediateGuiClient {
public:
    static constexpr std::string_view TypeName = "ZelkDemoScript";

    std::string remoteConfigKey = "key";
    std::string remoteConfigValue = "...";

    void onEnable() override { engine::addGuiClient(*this); }
    void onDisable() override { engine::removeGuiClient(*this); }
    void onDestroy() override { engine::removeGuiClient(*this); }
    void onGui(engine::ImmediateGui& gui) override;

    // What the buttons do.
    void ShowRewarded();
    void ShowInterstitial();
    void LoadBanner();
    void DestroyBanner();
    void GetRemoteConfig();
};

void registerDemoTypes();

}  // namespace zelk
