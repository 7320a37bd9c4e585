/*
 * Plays the attribution service locally: calls are written to a record, and the answers come from
 * settings. The constructor reads which answer to give and its text, initSDK keeps a copy of the
 * caller's receiver, and startSDK turns both into queued callbacks. Nothing reaches the receiver
 * until update() runs the queue, so a caller has to go through initSDK, startSDK and update in
 * that order to see an answer.
 */
#include "services/appsflyer/appsflyer_stand_in.h"

namespace services {
namespace {

const DeclaredSetting kConversion{.key = "attribution.conversion", .kind = SettingKind::Choice, .defaultValue = "success",
                              .choices = {"success", "fail", "none"}, .flag = "--attribution",
                              .help = "What the attribution service answers for the install's conversion"};
const DeclaredSetting kConversionData{
    .key = "attribution.conversion_data", .kind = SettingKind::Text,
    .defaultValue = R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})",
    .flag = "--attribution-data", .help = "The conversion data of a successful answer (JSON)",
    .check = [](std::string_view text) -> std::string {
        // Judges syntax alone: a bare 5 passes just as an object does, since accept() asks whether
        // the text parses and not what it holds.
        return nlohmann::json::accept(text) ? "" : "must be JSON";
    }};
const DeclaredSetting kError{.key = "attribution.error", .kind = SettingKind::Text, .defaultValue = "network error",
                         .help = "The error text of a failed conversion or app-open answer"};
const DeclaredSetting kAppOpen{.key = "attribution.app_open", .kind = SettingKind::Choice, .defaultValue = "none",
                           .choices = {"none", "success", "fail"},
                           .help = "Whether the service also answers with an app-open attribution (a deep link)"};
const DeclaredSetting kAppOpenData{.key = "attribution.app_open_data", .kind = SettingKind::Text,
                               .defaultValue = R"({"link":"candyfactory://open","media_source":"share"})",
                               .help = "The app-open attribution data (JSON)",
                               .check = [](std::string_view text) -> std::string {
                                   return nlohmann::json::accept(text) ? "" : "must be JSON";
                               }};

nlohmann::ordered_json jsonOf(const AppsFlyerParameters& values) {
    // Starting from an explicit object makes an empty parameter list record as {} and not as null.
    // The ordered type keeps the keys in the order the parameters are walked.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) out[key] = value;
    return out;
}

}  // namespace

DeclaredSettings appsFlyerSettings() { return {kConversion, kConversionData, kError, kAppOpen, kAppOpenData}; }

AppsFlyerStandIn::AppsFlyerStandIn(const std::filesystem::path& dataDir) : _record(dataDir, "appsflyer") {
    const ServiceSettings& settings = ServiceSettings::current();
    _conversion = settings.text(kConversion);
    // The kind decides which setting supplies the text, so it has to be read first. With "fail"
    // the error text is loaded; "success" and "none" both load the data, which "none" never
    // delivers.
    _conversionText = settings.text(_conversion == "fail" ? kError : kConversionData);
    _appOpen = settings.text(kAppOpen);
    _appOpenText = settings.text(_appOpen == "fail" ? kError : kAppOpenData);
}

void AppsFlyerStandIn::initSDK(const std::string& devKey, const std::string& appId,
                               const AppsFlyerConversionReceiver* receiver) {
    // Dropping the old receiver first means a second initSDK with a null pointer turns the answers
    // off. The receiver is copied, so the caller's pointer need not outlive this call; the record
    // notes just whether one was given.
    _receiver.reset();
    if (receiver) _receiver = *receiver;
    _record.write("initSDK", {{"devKey", devKey}, {"appId", appId}, {"conversionReceiver", receiver != nullptr}});
}

void AppsFlyerStandIn::setIsDebug(bool debug) { _record.write("setIsDebug", {{"debug", debug}}); }
void AppsFlyerStandIn::setCustomerUserId(const std::string& userId) {
    _record.write("setCustomerUserId", {{"id", userId}});
}
void AppsFlyerStandIn::anonymizeUser(bool anonymize) { _record.write("anonymizeUser", {{"anonymize", anonymize}}); }

// Queues at most one conversion answer and one app-open answer, in that order; a kind of "none" or
// an unset callback queues nothing. Each entry holds its own copy of the receiver and text, so a
// later initSDK or a changed answer does not alter what is already waiting. Calling it twice
// before update() queues the answers twice.
void AppsFlyerStandIn::startSDK() {
    _record.write("startSDK");
    if (!_receiver) return;
    const AppsFlyerConversionReceiver receiver = *_receiver;
    if (_conversion == "success" && receiver.onConversionDataSuccess)
        _due.push_back([receiver, text = _conversionText] { receiver.onConversionDataSuccess(text); });
    if (_conversion == "fail" && receiver.onConversionDataFail)
        _due.push_back([receiver, text = _conversionText] { receiver.onConversionDataFail(text); });
    if (_appOpen == "success" && receiver.onAppOpenAttribution)
        _due.push_back([receiver, text = _appOpenText] { receiver.onAppOpenAttribution(text); });
    if (_appOpen == "fail" && receiver.onAppOpenAttributionFailure)
        _due.push_back([receiver, text = _appOpenText] { receiver.onAppOpenAttributionFailure(text); });
}

void AppsFlyerStandIn::update() {
    // The queue is emptied before any callback runs. A callback that calls startSDK therefore adds
    // to a fresh _due, delivered by the next update(), and does not grow the vector this loop is
    // walking.
    auto due = std::move(_due);
    _due.clear();
    for (auto& deliver : due) deliver();
}

void AppsFlyerStandIn::sendEvent(const std::string& eventName, const AppsFlyerParameters& values) {
    _record.write("sendEvent", {{"eventName", eventName}, {"values", jsonOf(values)}});
}

void AppsFlyerStandIn::startAdRevenue() { _record.write("startAdRevenue"); }
void AppsFlyerStandIn::setAdRevenueDebug(bool debug) { _record.write("setAdRevenueDebug", {{"debug", debug}}); }

void AppsFlyerStandIn::logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                                    double eventRevenue, const std::string& revenueCurrency,
                                    const AppsFlyerParameters& additionalParameters) {
    // The mediation network is recorded as its enum number, so renumbering the enum changes what
    // the same call leaves in the record.
    _record.write("logAdRevenue", {{"monetizationNetwork", monetizationNetwork},
                                   {"mediationNetwork", int(mediationNetwork)},
                                   {"eventRevenue", eventRevenue},
                                   {"revenueCurrency", revenueCurrency},
                                   {"additionalParameters", jsonOf(additionalParameters)}});
}

}  // namespace services
