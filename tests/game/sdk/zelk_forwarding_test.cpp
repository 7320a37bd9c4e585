/*
 * Checks how the static calls of the SDK facade reach the hooks that adapters register on its
 * instance. A call writes a start line, runs the matching list or slot, and writes an end line; in
 * editor play analytics calls and banners do nothing and ad calls succeed without an adapter.
 * Remote config reads go through one hook and fall back to the caller's default when the answer is
 * of the wrong kind. Hooks live as long as the facade, which lives as long as its world, so a test
 * must have a world with a scene before it registers anything.
 */
#include "game/sdk/zelk.h"
#include "game/sdk/zelk_run_mode.h"

#include "engine/log/log.h"
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace zelk {
namespace {

// Each test's world gets a facade of its own, with an empty hook table; the log is captured
// from after its creation.
class Forwarding : public ::testing::Test {
protected:
    // The run mode is set through a static call and is not tied to the world, so it is switched
    // back here or a test that turned it on would affect the next one.
    ~Forwarding() override { ZelkRunMode::setEditorPlay(false); }
    // Static because it runs while the fixture's members are still being initialised. The scene is
    // created before the first call to Instance().
    static Zelk* makeFacade(engine::World& world) {
        world.createScene("SDK");
        return Zelk::Instance();
    }
    // The order of these three members matters, as C++ initialises them in declaration order. The
    // facade needs the world, and the log comes last so that the facade's own initialisation line
    // stays out of the exact comparisons in the tests.
    engine::World world;
    Zelk* facade = makeFacade(world);
    engine::LogCapture log;
};

TEST_F(Forwarding, ALevelReachesEveryRegisteredAdapterUnchangedInRegistrationOrder) {
    std::vector<std::string> calls;
    // The name is captured by value because the loop variable is gone by the time the hook runs.
    for (std::string who : {"GameAnalytics", "Firebase", "Zovuvododo"})
        Zelk::Instance()->ActionsAnalyticsLevelStart.push_back(
            [&calls, who](int level) { calls.push_back(who + " " + std::to_string(level)); });
    // Calling an empty std::function throws, so the facade has to test each entry before it runs
    // it.
    Zelk::Instance()->ActionsAnalyticsLevelStart.push_back({});  // an empty entry is skipped

    Zelk::ANALYTICS_LevelStart(7);

    EXPECT_EQ(calls, (std::vector<std::string>{"GameAnalytics 7", "Firebase 7", "Zovuvododo 7"}));
    // Comparing the whole log shows that the pair of lines is written once per call, not once per
    // adapter, and that the empty entry adds no line.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"ZelSdk.ANALYTICS_LevelStart start level: 7",
                                                     "ZelSdk.ANALYTICS_LevelStart end"}));
}

TEST_F(Forwarding, EachLevelCallGoesToItsOwnListWithItsOwnLines) {
    std::vector<std::string> calls;
    // The two hooks tag their level with different words, so a call sent to the wrong list would
    // show up as "complete 3" or "fail 2".
    Zelk::Instance()->ActionsAnalyticsLevelComplete.push_back(
        [&](int l) { calls.push_back("complete " + std::to_string(l)); });
    Zelk::Instance()->ActionsAnalyticsLevelFail.push_back([&](int l) { calls.push_back("fail " + std::to_string(l)); });
    Zelk::ANALYTICS_LevelComplete(2);
    Zelk::ANALYTICS_LevelFail(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete 2", "fail 3"}));
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "ZelSdk.ANALYTICS_LevelComplete start level: 2", "ZelSdk.ANALYTICS_LevelComplete end",
                  "ZelSdk.ANALYTICS_LevelFail start level: 3", "ZelSdk.ANALYTICS_LevelFail end"}));
}

TEST_F(Forwarding, ACustomEventWithoutAValueReachesEveryAdapterAsNaN) {
    std::vector<float> values;
    for (int i = 0; i < 2; ++i)
        Zelk::Instance()->ActionsAnalyticsCustomEvent.push_back([&](const std::string& key, float v) {
            EXPECT_EQ(key, "shop:open");
            values.push_back(v);
        });
    Zelk::ANALYTICS_CustomEvent("shop:open");
    // The size is asserted first because the two reads that follow would be out of range if an
    // adapter had been left out.
    ASSERT_EQ(values.size(), 2u);
    // NaN is not equal to itself, so an equality check could not succeed here. An adapter likewise
    // has to use isnan to recognise an event without a value.
    EXPECT_TRUE(std::isnan(values[0]));
    EXPECT_TRUE(std::isnan(values[1]));
    EXPECT_TRUE(log.contains("ZelSdk.ANALYTICS_CustomEvent start key: shop:open , value: NaN"));
    EXPECT_TRUE(log.contains("ZelSdk.ANALYTICS_CustomEvent end"));
}

TEST_F(Forwarding, ACustomEventValueIsLoggedAsItsShortestText) {
    struct Case {
        float value;
        const char* text;
    };
    // The value 0.1f is really about 0.100000001, yet the log must show "0.1", the shortest text
    // that still identifies that float. Whole numbers lose their decimal point: 7.f becomes "7".
    for (Case c : {Case{7.f, "7"}, Case{1.5f, "1.5"}, Case{0.1f, "0.1"}, Case{-250.25f, "-250.25"},
                   Case{INFINITY, "Infinity"}}) {
        // Without this a line left from an earlier case could satisfy the check for the current
        // one.
        log.clear();
        Zelk::ANALYTICS_CustomEvent("k", c.value);
        EXPECT_TRUE(log.contains(std::string("ZelSdk.ANALYTICS_CustomEvent start key: k , value: ") + c.text))
            << c.text;
    }
}

TEST_F(Forwarding, AParameterMapIsPassedOnUnchangedAndLoggedAsJson) {
    // The hook receives its parameters by reference, so they are copied into this variable to be
    // compared after the call has returned.
    ZelkAny received;
    Zelk::Instance()->ActionsAnalyticsCustomEventDictionary.push_back(
        [&](const std::string&, const ZelkParameters& p) { received = ZelkAny(p); });
    ZelkParameters parameters;
    // The key "b" is added before "a" on purpose: the expected log keeps that order, which a map
    // sorted by key would reverse.
    parameters["b"] = 2;
    parameters["a"] = "text";
    Zelk::ANALYTICS_CustomEvent("z_event", parameters);
    EXPECT_EQ(received, ZelkAny(parameters));
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "ZelSdk.ANALYTICS_CustomEvent start key: z_event , parameters: {\"b\":2,\"a\":\"text\"}",
                  "ZelSdk.ANALYTICS_CustomEvent end"}));
}

TEST_F(Forwarding, InEditorPlayAnalyticsCallsLogNothingAndReachNoAdapter) {
    ZelkRunMode::setEditorPlay(true);
    int calls = 0;
    // The lists are filled so that a count of zero means the facade held the calls back, not that
    // there was nothing to run.
    Zelk::Instance()->ActionsAnalyticsLevelStart.push_back([&](int) { ++calls; });
    Zelk::Instance()->ActionsAnalyticsLevelComplete.push_back([&](int) { ++calls; });
    Zelk::Instance()->ActionsAnalyticsLevelFail.push_back([&](int) { ++calls; });
    Zelk::Instance()->ActionsAnalyticsCustomEvent.push_back([&](const std::string&, float) { ++calls; });
    Zelk::Instance()->ActionsAnalyticsCustomEventDictionary.push_back(
        [&](const std::string&, const ZelkParameters&) { ++calls; });

    Zelk::ANALYTICS_LevelStart(1);
    Zelk::ANALYTICS_LevelComplete(1);
    Zelk::ANALYTICS_LevelFail(1);
    Zelk::ANALYTICS_CustomEvent("k", 1.f);
    // The explicit type selects the overload that takes a parameter map, which has a hook list
    // separate from the one for single values.
    Zelk::ANALYTICS_CustomEvent("k", ZelkParameters{});

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(Forwarding, InEditorPlayEveryAdCallSucceedsAtOnceAndBannersDoNothing) {
    ZelkRunMode::setEditorPlay(true);
    int slotCalls = 0;
    auto slot = [&](ZelkOnSuccess, ZelkOnFail) { ++slotCalls; };
    Zelk::Instance()->ActionMediationHasInterstitial = slot;
    Zelk::Instance()->ActionMediationShowInterstitial = slot;
    Zelk::Instance()->ActionMediationHasRewarded = slot;
    Zelk::Instance()->ActionMediationShowRewarded = slot;
    Zelk::Instance()->ActionMediationShowBanner = [&] { ++slotCalls; };
    Zelk::Instance()->ActionMediationDestroyBanner = [&] { ++slotCalls; };

    int successes = 0;
    int failures = 0;
    auto onSuccess = [&] { ++successes; };
    auto onFail = [&](const std::string&) { ++failures; };
    Zelk::MEDIATION_HasRewarded(onSuccess, onFail);
    // Checked straight after the call, before any other, to show that the action runs inside the
    // call and not at some later time.
    EXPECT_EQ(successes, 1) << "HasRewarded succeeds at once";
    Zelk::MEDIATION_ShowRewarded(onSuccess, onFail);
    Zelk::MEDIATION_HasInterstitial(onSuccess, onFail);
    Zelk::MEDIATION_ShowInterstitial(onSuccess, onFail);
    Zelk::MEDIATION_ShowInterstitial();  // no actions given
    Zelk::MEDIATION_ShowBanner();
    Zelk::MEDIATION_DestroyBanner();

    // Four of the five ad calls were given actions, and each ran its success once. The fifth had
    // none and must pass without trying to run an empty one.
    EXPECT_EQ(successes, 4);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(slotCalls, 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(Forwarding, OnADeviceAShowWithOnlyOnFailRunsItOnceWithTheAdaptersReason) {
    Zelk::Instance()->ActionMediationShowInterstitial = [](ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
        // An action the caller leaves out arrives here as an empty function, so an adapter has to
        // test it before running it, as the next line does for onFail.
        EXPECT_FALSE(onSuccess) << "the caller left onSuccess out";
        if (onFail) onFail("no interstitial loaded");
    };
    std::vector<std::string> reasons;
    Zelk::MEDIATION_ShowInterstitial({}, [&](const std::string& reason) { reasons.push_back(reason); });
    EXPECT_EQ(reasons, std::vector<std::string>{"no interstitial loaded"});
    // The failure reason goes to the caller's action only; the facade adds no line for it.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"ZelSdk.MEDIATION_ShowInterstitial start",
                                                     "ZelSdk.MEDIATION_ShowInterstitial end"}));
}

TEST_F(Forwarding, OnADeviceEveryMediationCallLogsItsPairAndAnEmptySlotRunsNoAction) {
    int actions = 0;
    Zelk::MEDIATION_ShowBanner();
    Zelk::MEDIATION_DestroyBanner();
    Zelk::MEDIATION_HasInterstitial([&] { ++actions; }, [&](const std::string&) { ++actions; });
    Zelk::MEDIATION_HasRewarded([&] { ++actions; });
    Zelk::MEDIATION_ShowRewarded([&] { ++actions; });
    // With no adapter in the slot neither success nor failure is reported, so a caller on a device
    // cannot rely on getting an answer.
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "ZelSdk.MEDIATION_ShowBanner start", "ZelSdk.MEDIATION_ShowBanner end",
                  "ZelSdk.MEDIATION_DestroyBanner start", "ZelSdk.MEDIATION_DestroyBanner end",
                  "ZelSdk.MEDIATION_HasInterstitial start", "ZelSdk.MEDIATION_HasInterstitial end",
                  "ZelSdk.MEDIATION_HasRewarded start", "ZelSdk.MEDIATION_HasRewarded end",
                  "ZelSdk.MEDIATION_ShowRewarded start", "ZelSdk.MEDIATION_ShowRewarded end"}));
}

TEST_F(Forwarding, RemoteConfigReadsReturnTheDefaultWhenNoClientIsAttached) {
    // Editor play is on here, yet the read still returns a value: the default of the caller, with
    // nothing logged.
    ZelkRunMode::setEditorPlay(true);
    EXPECT_EQ(Zelk::REMOTECONFIG_Get("welcome_text", "hello"), "hello");
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("inter_delay", 130), 130);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(Forwarding, RemoteConfigReadsReturnTheHeldValueOrTheDefaultWhenItIsOfAnotherKind) {
    ZelkAny held = {{"count", 5}, {"ratio", 0.25}, {"title", "Candy"}, {"on", true}, {"none", nullptr}};
    // The hook is handed the default as well and returns it for an unknown key, so a missing key
    // looks like an ordinary answer of the right kind and causes no warning.
    Zelk::Instance()->FunctionRemoteConfigsGet = [held](const std::string& key, const ZelkAny& defaultValue) {
        return held.contains(key) ? held[key] : defaultValue;
    };
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("count", 1), 5);
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int64_t>("count", 1), 5);
    EXPECT_DOUBLE_EQ(Zelk::REMOTECONFIG_Get<double>("ratio", 1), 0.25);
    EXPECT_FLOAT_EQ(Zelk::REMOTECONFIG_Get<float>("count", 1), 5.f) << "a whole number reads as a fraction";
    EXPECT_EQ(Zelk::REMOTECONFIG_Get("title", "x"), "Candy");
    EXPECT_TRUE(Zelk::REMOTECONFIG_Get<bool>("on", false));
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("missing", 9), 9);
    // A null that is present differs from a missing key: read as text it gives an empty text, not
    // the default "x".
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<std::string>("none", "x"), "") << "null text comes back empty";
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Warning), 0);

    // These three answers exist but are of another kind, so each gives the caller's default and
    // one warning. The number 5 is not taken as true, and 0.25 is not cut down to 0.
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("title", 3), 3);
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<bool>("count", false), false);
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("ratio", 4), 4) << "a fraction is not a whole number";
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Warning), 3);
}

TEST(ZelkHookTable, TheSlotsBelongToTheFacadeSoANewFacadeStartsEmptyAndNoFacadeReachesNoAdapter) {
    // Declared outside the block because the count is still read after the first world and its
    // hooks are gone.
    int calls = 0;
    {
        engine::World world;
        world.createScene("SDK");
        Zelk::Instance()->ActionsAnalyticsLevelStart.push_back([&](int) { ++calls; });
        // This slot sits in a nested group of the facade, and it has to start empty in the next
        // world just like the lists directly on it.
        Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAdRevenueEarnedMax = [&](const ZelkAdRevenue&) { ++calls; };
        Zelk::ANALYTICS_LevelStart(1);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(Zelk::Existing(), nullptr) << "the facade went with its world";
    // The static calls must also work when there is no instance, for example after the world has
    // been destroyed.
    Zelk::ANALYTICS_LevelStart(2);
    EXPECT_EQ(calls, 1) << "without a facade a call reaches no adapter";

    engine::World next;
    next.createScene("SDK");
    Zelk* fresh = Zelk::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActionsAnalyticsLevelStart.empty());
    EXPECT_FALSE(fresh->Zovuvododo.ActionZovuvododoOnAdRevenueEarnedMax);
    Zelk::ANALYTICS_LevelStart(3);
    EXPECT_EQ(calls, 1);
}

TEST(ZelkSingleton, TheInstanceIsMadeOnceOnAnObjectThatSurvivesSceneLoads) {
    // Created before the world, unlike in the fixture above, because this test counts the
    // initialisation lines of both facades.
    engine::LogCapture log;
    engine::World world;
    world.createScene("SDK");
    Zelk& byHand = world.createObject("Zelk").addComponent<Zelk>();

    std::vector<Zelk*> seen(4);
    std::vector<std::thread> threads;
    // Each thread writes its own element, so the vector needs no lock. The index is captured by
    // value because the loop changes it while threads are running.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = Zelk::Instance(); });
    // The results may be read only after all threads have been joined.
    for (auto& t : threads) t.join();

    ASSERT_NE(seen[0], nullptr);
    for (Zelk* z : seen) EXPECT_EQ(z, seen[0]);
    EXPECT_NE(seen[0], &byHand) << "a facade placed by hand is not the instance";
    EXPECT_EQ(seen[0]->gameObject().name(), "Zelk (singleton)");
    EXPECT_EQ(seen[0]->gameObject().scene(), &world.persistentScene());
    EXPECT_EQ(Zelk::Instance(), seen[0]);
    // Exactly two lines means that the four threads together caused a single creation. A race that
    // built a second instance would add a third line even if one of them were thrown away.
    EXPECT_EQ(log.count("ZelSdk.AwakeImpl Initializing Zelk SDK"), 2)
        << "once by hand, once for the instance";
}

}  // namespace
}  // namespace zelk
