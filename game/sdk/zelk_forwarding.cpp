/*
 * Forwards the game's static calls to the handlers in the live facade's hook table. Each call
 * fetches its slot or list through hooks(), then passes it to a helper for its kind, which checks
 * editor play, logs a start line, runs the handlers and logs an end line. Without a facade the
 * lookup yields an empty table, so the log lines still appear but no handler runs. Analytics calls
 * go to a list of handlers, mediation and banner calls to a single slot.
 */
#include "game/sdk/zelk.h"

#include "game/sdk/zelk_run_mode.h"
#include "game/sdk/zelk_text.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace zelk {
namespace {

// Entries are copied before the call: a handler may add to the list it is called from.
template <class List, class... Args>
void callEach(const List& list, const Args&... args) {
    // Walks by index and reads the size again on each turn, since growth may move the vector's
    // storage and invalidate iterators. If the first of two handlers adds a third, index 1 still
    // finds the second and index 2 runs the new one in the same pass.
    for (size_t i = 0; i < list.size(); ++i)
        if (auto handler = list[i]) handler(args...);
}

// For level 3 started, the log reads "ZelSdk.ANALYTICS_LevelStart start level: 3" and then
// "ZelSdk.ANALYTICS_LevelStart end".
void forwardLevel(std::string_view call, const std::vector<std::function<void(int)>>& list, int level) {
    if (ZelkRunMode::editorPlay()) return;
    std::string name = "ZelSdk." + std::string(call);
    engine::log::info(name + " start level: " + std::to_string(level));
    callEach(list, level);
    engine::log::info(name + " end");
}

void forwardMediation(std::string_view call, const ZelkMediationCall& slot, ZelkOnSuccess onSuccess,
                      ZelkOnFail onFail) {
    // Answered before the slot is looked at, so onFail does not run in editor play, whether or not
    // an adapter is registered.
    if (ZelkRunMode::editorPlay()) {
        if (onSuccess) onSuccess();
        return;
    }
    std::string name = "ZelSdk." + std::string(call);
    engine::log::info(name + " start");
    // Calls a copy, so a handler that replaces its own slot does not destroy the function being
    // run. With an empty slot neither action runs, so a caller must not count on an answer.
    if (ZelkMediationCall mediation = slot) mediation(std::move(onSuccess), std::move(onFail));
    // Marks the return of the adapter's call, not the end of an ad: the action may still run on a
    // later frame.
    engine::log::info(name + " end");
}

void forwardBanner(std::string_view call, const std::function<void()>& slot) {
    if (ZelkRunMode::editorPlay()) return;
    std::string name = "ZelSdk." + std::string(call);
    engine::log::info(name + " start");
    if (std::function<void()> banner = slot) banner();
    engine::log::info(name + " end");
}

}  // namespace

const ZelkHooks& Zelk::hooks() {
    // Static because the function returns a reference, which has to outlive the call.
    static const ZelkHooks none;
    if (const Zelk* zelk = Existing()) return *zelk;
    return none;
}

void Zelk::ANALYTICS_LevelStart(int level) {
    forwardLevel("ANALYTICS_LevelStart", hooks().ActionsAnalyticsLevelStart, level);
}

void Zelk::ANALYTICS_LevelComplete(int level) {
    forwardLevel("ANALYTICS_LevelComplete", hooks().ActionsAnalyticsLevelComplete, level);
}

void Zelk::ANALYTICS_LevelFail(int level) {
    forwardLevel("ANALYTICS_LevelFail", hooks().ActionsAnalyticsLevelFail, level);
}

void Zelk::ANALYTICS_CustomEvent(const std::string& key, float value) {
    if (ZelkRunMode::editorPlay()) return;
    engine::log::info("ZelSdk.ANALYTICS_CustomEvent start key: " + key + " , value: " + floatText(value));
    // A call without a value passes NaN on unchanged, so each handler has to test for it before
    // using the number.
    callEach(hooks().ActionsAnalyticsCustomEvent, key, value);
    engine::log::info("ZelSdk.ANALYTICS_CustomEvent end");
}

void Zelk::ANALYTICS_CustomEvent(const std::string& key, const ZelkParameters& parameters) {
    if (ZelkRunMode::editorPlay()) return;
    engine::log::info("ZelSdk.ANALYTICS_CustomEvent start key: " + key +
                      " , parameters: " + parametersText(parameters));
    // This is a separate list from the float overload's: an adapter that registered just the float
    // form does not receive this event.
    callEach(hooks().ActionsAnalyticsCustomEventDictionary, key, parameters);
    engine::log::info("ZelSdk.ANALYTICS_CustomEvent end");
}

void Zelk::MEDIATION_ShowBanner() {
    forwardBanner("MEDIATION_ShowBanner", hooks().ActionMediationShowBanner);
}

void Zelk::MEDIATION_DestroyBanner() {
    forwardBanner("MEDIATION_DestroyBanner", hooks().ActionMediationDestroyBanner);
}

void Zelk::MEDIATION_HasInterstitial(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    forwardMediation("MEDIATION_HasInterstitial", hooks().ActionMediationHasInterstitial, std::move(onSuccess),
                     std::move(onFail));
}

void Zelk::MEDIATION_ShowInterstitial(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    forwardMediation("MEDIATION_ShowInterstitial", hooks().ActionMediationShowInterstitial, std::move(onSuccess),
                     std::move(onFail));
}

void Zelk::MEDIATION_HasRewarded(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    forwardMediation("MEDIATION_HasRewarded", hooks().ActionMediationHasRewarded, std::move(onSuccess),
                     std::move(onFail));
}

void Zelk::MEDIATION_ShowRewarded(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    forwardMediation("MEDIATION_ShowRewarded", hooks().ActionMediationShowRewarded, std::move(onSuccess),
                     std::move(onFail));
}

}  // namespace zelk
