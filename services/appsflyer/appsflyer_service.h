#pragma once
// The attribution service and its ad-revenue module, with the operations the SDK's adapter
// calls. The conversion callbacks, when a receiver was given to initSDK, are handed to the main
// thread in update(). One service is current at a time; with none, the adapter skips its calls.

#include <functional>
#include <map>
#include <string>

namespace services {

// The receiver of the conversion callbacks; each takes the service's text (data or error).
struct AppsFlyerConversionReceiver {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

// The mediation network kinds in the service's own numbering.
enum class MediationNetwork { IronSource = 2, ApplovinMax = 3 };

using AppsFlyerParameters = std::map<std::string, std::string>;

class AppsFlyerService {
public:
    virtual ~AppsFlyerService() = default;

    // No receiver: the conversion callbacks are not delivered.
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         const AppsFlyerConversionReceiver* receiver) = 0;
    virtual void setIsDebug(bool debug) = 0;
    virtual void setCustomerUserId(const std::string& userId) = 0;
    virtual void anonymizeUser(bool anonymize) = 0;
    virtual void startSDK() = 0;
    virtual void sendEvent(const std::string& eventName, const AppsFlyerParameters& values) = 0;

    // The ad-revenue module.
    virtual void startAdRevenue() = 0;
    virtual void setAdRevenueDebug(bool debug) = 0;
    virtual void logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                              double eventRevenue, const std::string& revenueCurrency,
                              const AppsFlyerParameters& additionalParameters) = 0;

    // Delivers the callbacks that are due, on the caller's (main) thread. Once a frame.
    virtual void update() = 0;

    static AppsFlyerService* current() { return _current; }
    static void setCurrent(AppsFlyerService* service) { _current = service; }

private:
    static inline AppsFlyerService* _current = nullptr;
};

}  // namespace services
