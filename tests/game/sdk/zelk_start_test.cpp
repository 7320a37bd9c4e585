/*
 * Runs the SDK start sequence frame by frame and checks its order through log lines, events and
 * the calls adapters receive. The stages are privacy, analytics, socials, attribution, mediation
 * and remote config, and the start scene loads after the last of them. Adapters are built as scene
 * objects whose callbacks fill the facade's hooks, so a test describes them first, calls
 * startSdk() and then runs frames. In editor play the same stages pass without calling adapters,
 * while on a device the sequence waits for each routine a hook returns.
 */
#include "sdk_fixture.h"

#include "game/sdk/zelk_initializer.h"

#include <algorithm>

namespace zelk::testing {
namespace {

// The twelve lines expected after the privacy stage when no adapter writes lines of its own. They
// are shared by the editor play run and the device run without a consent adapter, which must go
// through the same stages.
const std::vector<std::string> kStageLinesAfterPrivacy = {
    "ZelSdk.HandleAnalytics start", "ZelSdk.HandleAnalytics end", "ZelSdk.HandleSocials start",
    "ZelSdk.HandleSocials end", "ZelSdk.HandleAttribution start", "ZelSdk.HandleAttribution end",
    "ZelSdk.HandleMediation start", "ZelSdk.HandleMediation end", "ZelSdk.HandleRemoteConfig start",
    "ZelSdk.HandleRemoteConfig end",
    // The initializer hears the end event, which is raised just before the routine's last line.
    "ZelSdkOnSdkInitializationEnd", "ZelSdk.Start end"};

// The flag passed to the fixture chooses the run mode: true here for editor play, false below for
// a device.
struct EditorPlayStart : SdkFixture {
    EditorPlayStart() : SdkFixture(true) {}
};

struct DeviceStart : SdkFixture {
    DeviceStart() : SdkFixture(false) {}
};

// Works on its own copy of the lines, so the caller's list is unchanged. Searching backwards from
// position 0 can only match at the very start, which makes this a test for a prefix.
std::vector<std::string> without(std::vector<std::string> lines, std::string_view prefix) {
    std::erase_if(lines, [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return lines;
}

TEST_F(EditorPlayStart, TheStartSequenceLogsEveryStageInOrderAndLoadsTheStartSceneWithinAFewFrames) {
    // Set by both hooks below, one for analytics and one for the consent dialog, so it stays false
    // only if neither of the two was called.
    bool adapterCalled = false;
    startSdk({adapter("ZelkGameAnalytics", [&](HookRegistrar&) {
        Zelk::Instance()->ActionsAnalyticsInit.push_back([&](auto&&...) { adapterCalled = true; });
        Zelk::Instance()->FuncPrivacyGdprPopup = [&](engine::Transform&) {
            adapterCalled = true;
            return engine::Routine();
        };
    })});

    // A result above zero means that the start scene was loaded within the given number of frames.
    int frames = runUntilStartScene(10);
    ASSERT_GT(frames, 0) << "the start scene was not loaded within 10 frames";

    // These six lines cover the privacy stage, which writes its popup lines in editor play too,
    // although the popup hook is not called. With the twelve shared lines the whole run has 18.
    std::vector<std::string> expected = {"ZelSdk.AwakeImpl Initializing Zelk SDK",
                                         "ZelSdk.Start start",
                                         "ZelSdk.HandlePrivacy start",
                                         "ZelSdk.HandlePrivacyGdprPopup start",
                                         "ZelSdk.HandlePrivacyGdprPopup end",
                                         "ZelSdk.HandlePrivacy end"};
    expected.insert(expected.end(), kStageLinesAfterPrivacy.begin(), kStageLinesAfterPrivacy.end());
    EXPECT_EQ(sdkLines(), expected);
    EXPECT_TRUE(log.contains("Zelk (singleton)")) << "the initializer logs the facade's object name";
    EXPECT_FALSE(adapterCalled) << "editor play calls no adapter";
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0);
}

TEST_F(EditorPlayStart, TheStartSequenceRaisesEveryEventButTheAppTrackingOnesInOrder) {
    // The facade exists once this returns, but the sequence has not raised its first event yet.
    // Listeners added now therefore still hear onSdkInitializationStart.
    startSdk();
    Zelk* zelk = Zelk::Instance();
    ASSERT_NE(zelk, nullptr);
    std::vector<std::string> raised;
    // The name is copied into the listener because it is a parameter of this helper and would be
    // gone when the event is raised.
    auto listen = [&](engine::Event<>& event, std::string name) {
        event.add(zelk, [&raised, name] { raised.push_back(name); });
    };
    listen(zelk->onSdkInitializationStart, "SdkStart");
    listen(zelk->onPrivacyInitializationStart, "PrivacyStart");
    listen(zelk->onPrivacyGdprPopupStart, "GdprStart");
    listen(zelk->onPrivacyGdprPopupEnd, "GdprEnd");
    // The two app tracking events are listened to although they must not occur, since otherwise
    // their absence from the result would prove nothing. Of the 18 events listened to, 16 are
    // expected.
    listen(zelk->onPrivacyAttPopupStart, "AttStart");
    listen(zelk->onPrivacyAttPopupEnd, "AttEnd");
    listen(zelk->onPrivacyInitializationEnd, "PrivacyEnd");
    listen(zelk->onAttributionInitializationStart, "AttributionStart");
    listen(zelk->onAttributionInitializationEnd, "AttributionEnd");
    listen(zelk->onSocialsInitializationStart, "SocialsStart");
    listen(zelk->onSocialsInitializationEnd, "SocialsEnd");
    listen(zelk->onMediationInitializationStart, "MediationStart");
    listen(zelk->onMediationInitializationEnd, "MediationEnd");
    listen(zelk->onRemoteConfigInitializationStart, "RemoteConfigStart");
    listen(zelk->onRemoteConfigInitializationEnd, "RemoteConfigEnd");
    listen(zelk->onAnalyticsInitializationStart, "AnalyticsStart");
    listen(zelk->onAnalyticsInitializationEnd, "AnalyticsEnd");
    listen(zelk->onSdkInitializationEnd, "SdkEnd");

    ASSERT_GT(runUntilStartScene(10), 0);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"SdkStart", "PrivacyStart", "GdprStart", "GdprEnd", "PrivacyEnd",
                                        "AnalyticsStart", "AnalyticsEnd", "SocialsStart", "SocialsEnd",
                                        "AttributionStart", "AttributionEnd", "MediationStart",
                                        "MediationEnd", "RemoteConfigStart", "RemoteConfigEnd", "SdkEnd"}));
}

TEST_F(EditorPlayStart, TheAdaptersMoveUnderTheFacadeAndSurviveTheLoadOfTheStartScene) {
    startSdk({adapter("ZelkFirebase", [](HookRegistrar&) {}), adapter("ZelkMaxSdk", [](HookRegistrar&) {})});
    // Held through a handle rather than a plain pointer, so that after the scene change the test
    // can ask whether the facade still exists before using it.
    engine::Handle<Zelk> zelk(Zelk::Instance());
    ASSERT_GT(runUntilStartScene(10), 0);

    ASSERT_TRUE(zelk);
    engine::GameObject& facade = zelk->gameObject();
    EXPECT_EQ(facade.name(), "Zelk (singleton)");
    EXPECT_EQ(facade.scene(), &world.persistentScene());
    // The count is asserted before the children are read by index. Their order must match the
    // order in which the adapters were given to startSdk().
    ASSERT_EQ(facade.childCount(), 2u);
    EXPECT_EQ(facade.child(0).name(), "ZelkFirebase");
    EXPECT_EQ(facade.child(1).name(), "ZelkMaxSdk");
    // The initializer was not moved under the facade, so it goes away with the SDK scene, while
    // the adapters stay.
    EXPECT_EQ(world.findObject("ZelkInitializer"), nullptr) << "the SDK scene itself is gone";
    EXPECT_NE(world.findObject("StartSceneMarker"), nullptr);
}

TEST_F(EditorPlayStart, TheInitializerSetsTheFrameRateAndHandsTheConfigurationToTheFacade) {
    // Set before the start, and read back below through the facade to show that it received this
    // configuration.
    config->SetZovuvododoGameId("game-1");
    startSdk();
    EXPECT_EQ(app.targetFrameRate(), 60);
    EXPECT_EQ(app.vSyncCount(), 0);
    // Asserted first because the next line reads through the pointer.
    ASSERT_NE(Zelk::Instance()->ZelkConfigObject, nullptr);
    EXPECT_EQ(Zelk::Instance()->ZelkConfigObject->zovuvododo_gameId(), "game-1");
}

// A device run with one fake of every kind of adapter, in scene order.
struct DeviceRun : DeviceStart {
    // Stands for the player's answer. The consent routine keeps checking it, so a test holds the
    // sequence in the privacy stage until it sets this to true.
    bool consentAnswered = false;

    std::vector<ZelkAdapterObject> adapters() {
        // Asks each privacy hook at the moment analytics starts and writes the answers into one
        // line. The expected "user user-1 consent yes ccpa no" thus shows that the consent
        // adapter's hooks arrive there.
        auto privacyLine = [](std::string who, FuncText userId, FuncConsent consent, FuncFlag ccpa) {
            engine::log::info("Fake " + who + " init user " + userId() + " consent " +
                              (consent("Zovuvododo") ? "yes" : "no") + " ccpa " + (ccpa() ? "yes" : "no"));
        };
        return {
            adapter("ZelkUsercentrics",
                    [this](HookRegistrar&) {
                        Zelk::Instance()->FuncPrivacyGdprPopup = [this](engine::Transform&) -> engine::Routine {
                            // Written when the hook is called, before the routine it returns has
                            // waited for anything.
                            engine::log::info("Fake consent dialog shown");
                            // The pointer is a parameter and not a capture because a coroutine
                            // keeps its parameters alive but not the lambda object it was started
                            // from. That object is a temporary here and is gone while the routine
                            // still waits, so a captured pointer would dangle.
                            return [](bool* answered) -> engine::Routine {
                                co_await engine::until([answered] { return *answered; });
                                engine::log::info("Fake consent dialog answered");
                            }(&consentAnswered);
                        };
                        Zelk::Instance()->FuncPrivacyGetUserId = [] { return std::string("user-1"); };
                        // Consent depends on the name asked for: it is given for "Zovuvododo", the
                        // name privacyLine uses, and refused for any other.
                        Zelk::Instance()->FuncPrivacyGetConsentByDpsTemplateIdOrName = [](const std::string& name) {
                            return name == "Zovuvododo";
                        };
                        Zelk::Instance()->FuncPrivacyGetCcpaFlag = [] { return false; };
                    }),
            adapter("ZelkGameAnalytics",
                    [privacyLine](HookRegistrar&) {
                        Zelk::Instance()->ActionsAnalyticsInit.push_back(
                            [privacyLine](FuncText u, FuncConsent c, FuncFlag ccpa, FuncFlag, FuncFlag,
                                          engine::Transform&) { privacyLine("GameAnalytics", u, c, ccpa); });
                    }),
            adapter("ZelkFirebase",
                    [](HookRegistrar&) {
                        // Takes any arguments and ignores them, as only the waiting matters here.
                        // This routine and the session routine below share one list, which lets
                        // the test see whether the first is finished before the second starts.
                        Zelk::Instance()->ActionsAnalyticsInitAsync.push_back(
                            [](auto&&...) { return takeFrames("Firebase", 3); });
                    }),
            adapter("ZelkZovuvododo",
                    [](HookRegistrar&) {
                        Zelk::Instance()->ActionsAnalyticsInitAsync.push_back(
                            [](auto&&...) { return takeFrames("Zovuvododo session", 2); });
                        // The same adapter fills hooks for two stages: its session runs with
                        // analytics, its refresh only at the end with remote config.
                        Zelk::Instance()->FunctionRemoteConfigsRefresh = [] { return takeFrames("remote config", 2); };
                    }),
            adapter("ZelkFacebookSDK",
                    [](HookRegistrar&) {
                        Zelk::Instance()->ActionsSocialsInit.push_back(
                            [](auto&&...) { engine::log::info("Fake Facebook init"); });
                    }),
            adapter("ZelkAppsFlyer",
                    [](HookRegistrar&) {
                        Zelk::Instance()->ActionAttributionInit = [](auto&&...) {
                            engine::log::info("Fake AppsFlyer init");
                        };
                    }),
            adapter("ZelkMaxSdk",
                    [](HookRegistrar&) {
                        // Only the asynchronous mediation slot is filled, so the sequence has to
                        // use it and wait for it.
                        Zelk::Instance()->ActionMediationInitAsync = [](auto&&...) { return takeFrames("MAX", 2); };
                    }),
        };
    }
};

TEST_F(DeviceRun, AdaptersStartInRegistrationOrderAndEachAsynchronousOneIsAwaited) {
    startSdk(adapters());
    // These frames pass with the dialog open and must not move the sequence on. The answer given
    // afterwards lets it continue.
    for (int i = 0; i < 5; ++i) loop.runFrame();
    consentAnswered = true;
    // The fakes ask for 3, 2, 2 and 2 frames, nine together, so a limit of 60 leaves plenty of
    // room for the frames the sequence itself uses.
    ASSERT_GT(runUntilStartScene(60), 0);

    // "Fake Firebase end" stands before "Fake Zovuvododo session start", so the routines of one
    // list run one after another and not side by side. A stage's end line comes only after its
    // last routine is done, as the mediation and remote config lines also show.
    std::vector<std::string> expected = {"ZelSdk.AwakeImpl Initializing Zelk SDK",
                                         "ZelSdk.Start start",
                                         "ZelSdk.HandlePrivacy start",
                                         "ZelSdk.HandlePrivacyGdprPopup start",
                                         "Fake consent dialog shown",
                                         "Fake consent dialog answered",
                                         "ZelSdk.HandlePrivacyGdprPopup end",
                                         "ZelSdk.HandlePrivacy end",
                                         "ZelSdk.HandleAnalytics start",
                                         "Fake GameAnalytics init user user-1 consent yes ccpa no",
                                         "Fake Firebase start",
                                         "Fake Firebase end",
                                         "Fake Zovuvododo session start",
                                         "Fake Zovuvododo session end",
                                         "ZelSdk.HandleAnalytics end",
                                         "ZelSdk.HandleSocials start",
                                         "Fake Facebook init",
                                         "ZelSdk.HandleSocials end",
                                         "ZelSdk.HandleAttribution start",
                                         "Fake AppsFlyer init",
                                         "ZelSdk.HandleAttribution end",
                                         "ZelSdk.HandleMediation start",
                                         "Fake MAX start",
                                         "Fake MAX end",
                                         "ZelSdk.HandleMediation end",
                                         "ZelSdk.HandleRemoteConfig start",
                                         "Fake remote config start",
                                         "Fake remote config end",
                                         "ZelSdk.HandleRemoteConfig end",
                                         "ZelSdkOnSdkInitializationEnd",
                                         "ZelSdk.Start end"};
    EXPECT_EQ(sdkLines(), expected);
}

TEST_F(DeviceRun, TheStartSceneLoadsOnlyAfterTheStartSequenceHasEnded) {
    startSdk(adapters());
    // Far more frames than a complete run may take in these tests, so standing still here means
    // the sequence is waiting and is not merely slow.
    for (int i = 0; i < 100; ++i) loop.runFrame();
    EXPECT_EQ(currentBuildIndex(), 0) << "an unanswered consent dialog keeps the SDK scene";
    EXPECT_FALSE(log.contains("ZelSdk.HandleAnalytics start"));

    consentAnswered = true;
    ASSERT_GT(runUntilStartScene(60), 0);
    std::vector<std::string> texts = log.texts();
    auto end = std::find(texts.begin(), texts.end(), "ZelSdk.Start end");
    // The position is used in arithmetic below, which would mean nothing if the line had not been
    // found.
    ASSERT_NE(end, texts.end());
    // Compares a number of lines with an index. If the end line has index 30, at least 31 lines
    // must have been written when the scene loaded, so the count has to be strictly greater.
    EXPECT_GT(logLinesWhenStartSceneLoaded, int(end - texts.begin()));
}

TEST_F(DeviceStart, WithoutAConsentAdapterTheStartLogsOneErrorAndGoesOnWithoutConsent) {
    // Starts with a text the hook cannot produce, so a hook that never ran is told apart from one
    // that saw no consent.
    std::string consentSeen = "not asked";
    startSdk({adapter("ZelkGameAnalytics", [&](HookRegistrar&) {
        Zelk::Instance()->ActionsAnalyticsInit.push_back([&](FuncText userId, FuncConsent consent, FuncFlag ccpa,
                                                 FuncFlag coppa, FuncFlag att, engine::Transform&) {
            // Folds all five privacy answers into one text. Only an empty user id together with
            // four refusals gives exactly "no"; an id would appear in front of it, and a single
            // granted answer would turn it into "yes".
            consentSeen = userId() + (consent("GameAnalytics") || ccpa() || coppa() || att() ? "yes" : "no");
        });
    })});
    ASSERT_GT(runUntilStartScene(20), 0);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(consentSeen, "no");
    // The line about missing consent is left out before the comparison, so that what remains can
    // be held against the ordinary stages.
    std::vector<std::string> lines = without(sdkLines(), "ZelSdk.HandlePrivacyGdprPopup no consent");
    auto afterPrivacy = std::find(lines.begin(), lines.end(), "ZelSdk.HandlePrivacy end");
    // Needed because the next line steps one past this position, which is not allowed at the end
    // of the list.
    ASSERT_NE(afterPrivacy, lines.end());
    EXPECT_EQ(std::vector<std::string>(afterPrivacy + 1, lines.end()), kStageLinesAfterPrivacy);
}

TEST_F(DeviceStart, AConsentRoutineThatEndsAtOnceLetsTheSequenceGoOn) {
    startSdk({adapter("ZelkUsercentrics", [](HookRegistrar&) {
        // A routine without a body counts as finished at once. Unlike a missing consent hook it
        // causes no error, so an adapter with nothing to ask can return this.
        Zelk::Instance()->FuncPrivacyGdprPopup = [](engine::Transform&) { return engine::Routine(); };
    })});
    ASSERT_GT(runUntilStartScene(20), 0);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0);
}

TEST_F(DeviceStart, MediationInitWithoutWaitingIsPreferredOverTheAsynchronousOne) {
    std::vector<std::string> calls;
    startSdk({adapter("ZelkMaxSdk", [&](HookRegistrar&) {
        // Both mediation slots are filled by one adapter. The result must hold "sync" alone, so
        // the asynchronous slot is not run in addition, and mediation is not initialised twice.
        Zelk::Instance()->ActionMediationInit = [&](auto&&...) { calls.push_back("sync"); };
        Zelk::Instance()->ActionMediationInitAsync = [&](auto&&...) {
            calls.push_back("async");
            return engine::Routine();
        };
    })});
    ASSERT_GT(runUntilStartScene(20), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"sync"});
}

}  // namespace
}  // namespace zelk::testing
