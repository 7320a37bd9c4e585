#pragma once
// Our stand-in for the attribution service: records every call in "events/appsflyer.jsonl" of
// the data folder. After startSDK, a receiver given to initSDK gets the conversion answer the
// settings steer (`attribution.conversion`: success with `attribution.conversion_data`, fail
// with `attribution.error`, or none) and the app-open answer (`attribution.app_open`: none,
// success with `attribution.app_open_data`, or fail with `attribution.error`).

#include "services/appsflyer/appsflyer_service.h"
#include "services/records/service_record.h"
#include "services/settings/service_settings.h"

#include <optional>
#include <vector>

namespace services {

DeclaredSettings appsFlyerSettings();

class AppsFlyerStandIn : public AppsFlyerService {
public:
    explicit AppsFlyerStandIn(const std::filesystem::path& dataDir);

    void initSDK(const std::string& devKey, const std::string& appId,
                 const AppsFlyerConversionReceiver* receiver) override;
    void setIsDebug(bool debug) override;
    void setCustomerUserId(const std::string& userId) override;
    void anonymizeUser(bool anonymize) override;
    void startSDK() override;
    void sendEvent(const std::string& eventName, const AppsFlyerParameters& values) override;
    void startAdRevenue() override;
    void setAdRevenueDebug(bool debug) override;
    void logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork, double eventRevenue,
                      const std::string& revenueCurrency, const AppsFlyerParameters& additionalParameters) override;
    void update() override;

    // What the next startSDK answers (tests): "success" with data, "fail" with an error, or "none".
    void setConversionAnswer(std::string kind, std::string text) {
        _conversion = std::move(kind);
        _conversionText = std::move(text);
    }
    void setAppOpenAnswer(std::string kind, std::string text) {
        _appOpen = std::move(kind);
        _appOpenText = std::move(text);
    }

private:
    ServiceRecord _record;
    std::optional<AppsFlyerConversionReceiver> _receiver;
    std::string _conversion, _conversionText;
    std::string _appOpen, _appOpenText;
    std::vector<std::function<void()>> _due;
};

}  // namespace services
