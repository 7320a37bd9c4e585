#pragma once
// The stand-ins of the analytics, attribution and social services for one run: made once the
// settings are read, current for the run, recording into the data folder's events/ folder, and
// given a turn once a frame to hand their callbacks to the game.

#include "services/appsflyer/appsflyer_stand_in.h"
#include "services/facebook/facebook_stand_in.h"
#include "services/firebase/firebase_stand_in.h"
#include "services/game_analytics/game_analytics_stand_in.h"

class ServiceStandIns {
public:
    explicit ServiceStandIns(const std::filesystem::path& dataDir);
    ~ServiceStandIns();
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;

    void update();

    static services::SettingSpecs settingSpecs();

private:
    services::GameAnalyticsStandIn _gameAnalytics;
    services::FirebaseStandIn _firebase;
    services::AppsFlyerStandIn _appsFlyer;
    services::FacebookStandIn _facebook;
};
