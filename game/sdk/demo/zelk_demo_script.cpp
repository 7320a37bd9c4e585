/*
 * Redraws the demo's controls on each pass and runs a button's method in the same pass that
 * reports its click. The layout is a table of screen shares that on() scales to the current
 * screen. Both video buttons go through readyThenShow, which starts the show call from the success
 * answer of the readiness question, while the banner and configuration buttons call the facade
 * directly.
 */
#include "game/sdk/demo/zelk_demo_script.h"

#include "game/sdk/zelk.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"

namespace zelk {
namespace {

constexpr engine::Color kBackground{0, 0, 1, 1};
constexpr float kButtonFontShare = 0.035f;  // of the screen width
constexpr int kFieldFontSize = 48;

// A control's place as shares of the screen: x and width of its width, y and height of its height.
struct Place {
    float x, y, width, height;
};

// Rows start 0.1 of the height apart and are 0.08 high, so 0.02 stays free between them. The two
// banner buttons share a row and end where the wide controls do: 0.55 + 0.35 = 0.1 + 0.8 = 0.9.
constexpr Place kShowRewarded{0.1f, 0.15f, 0.8f, 0.08f};
constexpr Place kShowInterstitial{0.1f, 0.25f, 0.8f, 0.08f};
constexpr Place kLoadBanner{0.1f, 0.35f, 0.35f, 0.08f};
constexpr Place kDestroyBanner{0.55f, 0.35f, 0.35f, 0.08f};
constexpr Place kKeyField{0.1f, 0.45f, 0.8f, 0.08f};
constexpr Place kGetRemoteConfig{0.1f, 0.55f, 0.8f, 0.08f};
constexpr Place kValueField{0.1f, 0.65f, 0.8f, 0.08f};

// On a 1000 by 2000 screen kShowRewarded becomes x 100, y 300, width 800, height 160.
engine::GuiRect on(engine::Vec2 screen, const Place& p) {
    return {p.x * screen.x, p.y * screen.y, p.width * screen.x, p.height * screen.y};
}

void say(const std::string& line) { engine::log::info("ZelkDemoScript " + line); }

// Asks whether an ad of `kind` is ready and shows it when it is, logging every outcome.
void readyThenShow(const std::string& kind, void (*has)(ZelkOnSuccess, ZelkOnFail),
                   void (*show)(ZelkOnSuccess, ZelkOnFail)) {
    // The answers may come after this function has returned, so the lambdas hold their own copies
    // of the kind text and the function pointer instead of references to the parameters.
    has(
        [kind, show] {
            say(kind + " ready");
            show([kind] { say(kind + " shown"); },
                 [kind](const std::string& reason) { say(kind + " not shown: " + reason); });
        },
        [kind](const std::string& reason) { say(kind + " not ready: " + reason); });
}

}  // namespace

void ZelkDemoScript::onGui(engine::ImmediateGui& gui) {
    const engine::Vec2 screen = gui.screenSize();
    gui.setBackgroundColor(kBackground);
    // The cast drops the fraction: a width of 1080 gives 37.8 and so font size 37.
    const int buttonFont = int(screen.x * kButtonFontShare);
    if (gui.button(on(screen, kShowRewarded), "Show Rewarded", buttonFont)) ShowRewarded();
    if (gui.button(on(screen, kShowInterstitial), "Show Interstitial", buttonFont)) ShowInterstitial();
    if (gui.button(on(screen, kLoadBanner), "Load Banner", buttonFont)) LoadBanner();
    if (gui.button(on(screen, kDestroyBanner), "Destroy Banner", buttonFont)) DestroyBanner();
    gui.textField(on(screen, kKeyField), remoteConfigKey, kFieldFontSize);
    // Placed between the two fields, so a value read in this pass is already the text the second
    // field draws below.
    if (gui.button(on(screen, kGetRemoteConfig), "Get Remote Config", buttonFont)) GetRemoteConfig();
    gui.textField(on(screen, kValueField), remoteConfigValue, kFieldFontSize);
}

void ZelkDemoScript::ShowRewarded() {
    say("Show Rewarded clicked");
    readyThenShow("rewarded", &Zelk::MEDIATION_HasRewarded, &Zelk::MEDIATION_ShowRewarded);
}

void ZelkDemoScript::ShowInterstitial() {
    say("Show Interstitial clicked");
    readyThenShow("interstitial", &Zelk::MEDIATION_HasInterstitial, &Zelk::MEDIATION_ShowInterstitial);
}

void ZelkDemoScript::LoadBanner() {
    say("Load Banner clicked");
    Zelk::MEDIATION_ShowBanner();
}

void ZelkDemoScript::DestroyBanner() {
    say("Destroy Banner clicked");
    Zelk::MEDIATION_DestroyBanner();
}

void ZelkDemoScript::GetRemoteConfig() {
    say("Get Remote Config clicked");
    // Text as it is held; a value of another kind (a number, a flag) as its JSON text.
    const ZelkAny value = Zelk::REMOTECONFIG_Get<ZelkAny>(remoteConfigKey, ZelkAny("value"));
    // dump() would put quotes around a text, so a held text is taken out directly; the number 5
    // becomes "5".
    remoteConfigValue = value.is_string() ? value.get<std::string>() : value.dump();
    say("remote config " + remoteConfigKey + ": " + remoteConfigValue);
}

void registerDemoTypes() { engine::registerComponent<ZelkDemoScript>("ZelkDemoScript"); }

}  // namespace zelk
