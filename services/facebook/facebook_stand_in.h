#pragma once
// Our stand-in for the social service: records every call in "events/facebook.jsonl" of the
// data folder. Init completes on the next update, initialised unless `facebook.init_fails` is
// set; showScreen() plays the service's own screen covering the game and going away again.

#include "services/facebook/facebook_service.h"
#include "services/records/service_record.h"
#include "services/settings/service_settings.h"

namespace services {

DeclaredSettings facebookSettings();

class FacebookStandIn : public FacebookService {
public:
    explicit FacebookStandIn(const std::filesystem::path& dataDir);

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity) override;
    void ActivateApp() override;
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;
    void update() override;

    // The service's screen comes up over the game (shown = false) or goes away (shown = true).
    void showScreen(bool gameShown);
    void setInitFails(bool fails) { _initFails = fails; }

private:
    ServiceRecord _record;
    bool _initialized = false;
    bool _initFails = false;
    std::function<void()> _onInit;
    std::function<void(bool)> _onHide;
};

}  // namespace services
