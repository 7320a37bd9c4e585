/*
 * Runs the SDK start as one routine with a fixed order of stages: privacy, analytics, socials,
 * attribution, mediation, remote config. Privacy comes first because later adapters receive
 * functions that read its answers. Adapters plug in through slots and tables of callables, which
 * must be filled before their stage is reached. Each stage raises its start and end events even
 * when no adapter is present or in editor play, so listeners see the same sequence either way.
 */
#include "game/sdk/zelk.h"

#include "game/sdk/zelk_run_mode.h"

#include "engine/log/log.h"

namespace zelk {
namespace {

// The privacy functions handed to adapters read the consent adapter's slots at call time, so
// an adapter that keeps them sees the adapter's answers; without one they say "no consent".
std::string privacyUserId() {
    // An unfilled slot gives an empty id, the same answer the consent adapter gives when it has no
    // service.
    return Zelk::hooks().FuncPrivacyGetUserId ? Zelk::hooks().FuncPrivacyGetUserId() : std::string();
}
bool privacyConsent(const std::string& dpsTemplateIdOrName) {
    return Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName &&
           Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName(dpsTemplateIdOrName);
}
bool privacyCcpa() {
    // False here means not opted out, so a missing adapter does not count as an opt-out.
    return Zelk::hooks().FuncPrivacyGetCcpaFlag && Zelk::hooks().FuncPrivacyGetCcpaFlag();
}
bool privacyCoppa() {
    return Zelk::hooks().FuncPrivacyGetCoppaFlag && Zelk::hooks().FuncPrivacyGetCoppaFlag();
}
bool privacyAtt() {
    return Zelk::hooks().FuncPrivacyGetAttFlag && Zelk::hooks().FuncPrivacyGetAttFlag();
}

// Returns whatever the callable returns: nothing for a plain initializer, a routine for an
// asynchronous one, which the caller must await. The arguments are positional and the last three
// functions share the type FuncFlag, so swapping CCPA, COPPA and tracking would still compile.
template <class F>
auto withPrivacy(const F& init, engine::Transform& zelkTransform) {
    return init(FuncText(&privacyUserId), FuncConsent(&privacyConsent), FuncFlag(&privacyCcpa),
                FuncFlag(&privacyCoppa), FuncFlag(&privacyAtt), zelkTransform);
}

}  // namespace

void Zelk::AwakeImpl() {
    engine::log::info("ZelSdk.AwakeImpl Initializing Zelk SDK");
}

void Zelk::onFirstFrame() {
    // Starting here rather than in AwakeImpl gives components that fill their slots in onCreate
    // the chance to do so first.
    startRoutine(Start());
}

// Each slot is copied before it is called: an adapter may add to the table meanwhile, and the
// copy keeps the callable alive for as long as the routine it returned runs.
engine::Routine Zelk::Start() {
    engine::log::info("ZelSdk.Start start");
    onSdkInitializationStart.invoke();
    // A waiting stage hands over to the next one on the following frame, so listeners added
    // on the first frame, like the initializer's, hear the end of the sequence.
    co_await HandlePrivacy();
    co_await engine::nextFrame();
    co_await HandleAnalytics();
    co_await engine::nextFrame();
    // Socials and attribution do not wait, so both finish in the frame in which mediation begins.
    // Attribution precedes mediation because the mediation adapter reports paid impressions
    // through the attribution adapter's slot.
    HandleSocials();
    HandleAttribution();
    co_await HandleMediation();
    co_await engine::nextFrame();
    co_await HandleRemoteConfig();
    co_await engine::nextFrame();
    // Reached only after every awaited stage has finished; an adapter routine that never ends
    // holds back this event and all stages after its own.
    onSdkInitializationEnd.invoke();
    engine::log::info("ZelSdk.Start end");
}

engine::Routine Zelk::HandlePrivacy() {
    engine::log::info("ZelSdk.HandlePrivacy start");
    onPrivacyInitializationStart.invoke();
    // The popup events are nested inside the privacy events: privacy start, popup start, popup
    // end, privacy end.
    co_await HandlePrivacyGdprPopup();
    onPrivacyInitializationEnd.invoke();
    engine::log::info("ZelSdk.HandlePrivacy end");
}

engine::Routine Zelk::HandlePrivacyGdprPopup() {
    engine::log::info("ZelSdk.HandlePrivacyGdprPopup start");
    onPrivacyGdprPopupStart.invoke();
    if (!ZelkRunMode::editorPlay()) {
        // A missing consent adapter is logged but does not stop the start; later consent lookups
        // then answer false.
        if (ZelkPopup popup = FuncPrivacyGdprPopup)
            co_await popup(transform());
        else
            engine::log::error(
                "ZelSdk.HandlePrivacyGdprPopup no consent adapter is present: the services start without "
                "consent");
    }
    onPrivacyGdprPopupEnd.invoke();
    engine::log::info("ZelSdk.HandlePrivacyGdprPopup end");
}

engine::Routine Zelk::HandleAnalytics() {
    engine::log::info("ZelSdk.HandleAnalytics start");
    onAnalyticsInitializationStart.invoke();
    if (!ZelkRunMode::editorPlay()) {
        // The size is read again on each pass and entries are reached by index, because an
        // initializer may add to the table. If the first of two entries appends a third, the loop
        // still reaches it, whereas iterators could be invalidated by the growth.
        for (size_t i = 0; i < ActionsAnalyticsInit.size(); ++i)
            if (ZelkPrivacyInit init = ActionsAnalyticsInit[i]) withPrivacy(init, transform());
        // Asynchronous entries start after all the plain ones and run one at a time, so their
        // durations add up: one of 1 second and one of 2 seconds hold the stage for about 3.
        for (size_t i = 0; i < ActionsAnalyticsInitAsync.size(); ++i)
            if (ZelkPrivacyInitAsync init = ActionsAnalyticsInitAsync[i])
                co_await withPrivacy(init, transform());
    }
    onAnalyticsInitializationEnd.invoke();
    engine::log::info("ZelSdk.HandleAnalytics end");
}

void Zelk::HandleSocials() {
    engine::log::info("ZelSdk.HandleSocials start");
    onSocialsInitializationStart.invoke();
    if (!ZelkRunMode::editorPlay())
        for (size_t i = 0; i < ActionsSocialsInit.size(); ++i)
            if (ZelkPrivacyInit init = ActionsSocialsInit[i]) withPrivacy(init, transform());
    onSocialsInitializationEnd.invoke();
    engine::log::info("ZelSdk.HandleSocials end");
}

void Zelk::HandleAttribution() {
    engine::log::info("ZelSdk.HandleAttribution start");
    onAttributionInitializationStart.invoke();
    // There is one slot rather than a table, so a second adapter that assigns it replaces the
    // first.
    if (!ZelkRunMode::editorPlay())
        if (ZelkPrivacyInit init = ActionAttributionInit) withPrivacy(init, transform());
    onAttributionInitializationEnd.invoke();
    engine::log::info("ZelSdk.HandleAttribution end");
}

engine::Routine Zelk::HandleMediation() {
    engine::log::info("ZelSdk.HandleMediation start");
    onMediationInitializationStart.invoke();
    if (!ZelkRunMode::editorPlay()) {
        // The plain initializer takes precedence: if both slots are filled, the asynchronous one
        // is not called.
        if (ZelkPrivacyInit init = ActionMediationInit)
            withPrivacy(init, transform());
        else if (ZelkPrivacyInitAsync initAsync = ActionMediationInitAsync)
            co_await withPrivacy(initAsync, transform());
    }
    onMediationInitializationEnd.invoke();
    engine::log::info("ZelSdk.HandleMediation end");
}

engine::Routine Zelk::HandleRemoteConfig() {
    engine::log::info("ZelSdk.HandleRemoteConfig start");
    onRemoteConfigInitializationStart.invoke();
    // The refresh gets no privacy functions, unlike the adapters' initializers, and an empty slot
    // simply ends the stage.
    if (!ZelkRunMode::editorPlay())
        if (std::function<engine::Routine()> refresh = FunctionRemoteConfigsRefresh) co_await refresh();
    onRemoteConfigInitializationEnd.invoke();
    engine::log::info("ZelSdk.HandleRemoteConfig end");
}

}  // namespace zelk
