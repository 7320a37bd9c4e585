#include "service_stand_ins.h"

ServiceStandIns::ServiceStandIns(const std::filesystem::path& dataDir)
    : _gameAnalytics(dataDir), _firebase(dataDir), _appsFlyer(dataDir), _facebook(dataDir) {
    services::GameAnalyticsService::setCurrent(&_gameAnalytics);
    services::FirebaseService::setCurrent(&_firebase);
    services::AppsFlyerService::setCurrent(&_appsFlyer);
    services::FacebookService::setCurrent(&_facebook);
}

ServiceStandIns::~ServiceStandIns() {
    services::GameAnalyticsService::setCurrent(nullptr);
    services::FirebaseService::setCurrent(nullptr);
    services::AppsFlyerService::setCurrent(nullptr);
    services::FacebookService::setCurrent(nullptr);
}

void ServiceStandIns::update() {
    _firebase.update();
    _appsFlyer.update();
    _facebook.update();
}

services::SettingSpecs ServiceStandIns::settingSpecs() {
    services::SettingSpecs all = services::firebaseSettingSpecs();
    for (auto specs : {services::appsFlyerSettingSpecs(), services::facebookSettingSpecs()})
        all.insert(all.end(), specs.begin(), specs.end());
    return all;
}
