/*
 * Stands in for the social service by recording each call and reporting the start as finished on a
 * later update. Init only stores its two callbacks; update() settles the outcome and runs the
 * first one once, while showScreen() can run the second repeatedly.
 */
#include "services/facebook/facebook_stand_in.h"

namespace services {
namespace {

const DeclaredSetting kInitFails{.key = "facebook.init_fails", .kind = SettingKind::Flag, .defaultValue = "false",
                             .help = "The social service's start fails"};

}  // namespace

DeclaredSettings facebookSettings() { return {kInitFails}; }

FacebookStandIn::FacebookStandIn(const std::filesystem::path& dataDir) : _record(dataDir, "facebook") {
    // Read once here, so later changes to the setting do not affect this instance.
    _initFails = ServiceSettings::current().flag(kInitFails);
}

void FacebookStandIn::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    _record.write("Init");
    _onInit = std::move(onInitComplete);
    _onHide = std::move(onHideUnity);
}

void FacebookStandIn::update() {
    // A stored callback doubles as the mark of a pending start, so Init with an empty one never
    // completes.
    if (!_onInit) return;
    auto onInit = std::move(_onInit);
    // Cleared before the call so that an Init made inside the callback stays pending for the next
    // update.
    _onInit = nullptr;
    // Set before the callback, which runs after a failed start too and finds the flag false.
    _initialized = !_initFails;
    _record.write("InitComplete", {{"initialized", _initialized}});
    onInit();
}

void FacebookStandIn::showScreen(bool gameShown) {
    _record.write("HideUnity", {{"isGameShown", gameShown}});
    if (_onHide) _onHide(gameShown);
}

void FacebookStandIn::ActivateApp() { _record.write("ActivateApp"); }

void FacebookStandIn::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    _record.write("SetDataProcessingOptions", {{"options", options}, {"country", country}, {"state", state}});
}

void FacebookStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
    _record.write("SetAutoLogAppEventsEnabled", {{"enabled", enabled}});
}

void FacebookStandIn::SetAdvertiserIDCollectionEnabled(bool enabled) {
    _record.write("SetAdvertiserIDCollectionEnabled", {{"enabled", enabled}});
}

}  // namespace services
