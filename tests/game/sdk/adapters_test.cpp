#include "tests/game/sdk/sdk_fixture.h"

#include "game/sdk/maxsdk/zelk_max_sdk.h"
#include "game/sdk/usercentrics/zelk_usercentrics.h"
#include "services/consent/consent_stand_in.h"
#include "services/mediation/mediation_stand_in.h"
#include "tests/support/test_folder.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace zelk::testing {
namespace {

// The SDK started on device with both adapters and our stand-ins for their services.
class AdaptersTest : public SdkFixture {
protected:
    AdaptersTest() : SdkFixture(false) {}

    // The stand-ins' settings: short loads and ads, then the case's own values.
    void start(const std::string& folder, std::vector<services::SettingOverride> values = {}) {
        dataDir = freshTestFolder(folder);
        if (!consentFile.empty()) {
            std::filesystem::create_directories(dataDir / "services");
            std::ofstream(dataDir / "services" / "consent.json") << consentFile;
        }
        // Put at the front so a case's own values come later in the list: with ads.fill the order
        // is ads.latency, ads.adSeconds, ads.fill.
        values.insert(values.begin(), {{"ads.latency", "0.5"}, {"ads.adSeconds", "1"}});
        // One list of overrides serves both services, so the declarations of both are joined
        // before the values are read against them.
        services::DeclaredSettings declaredSettings = services::consentSettings();
        services::DeclaredSettings ads = services::mediationSettings();
        declaredSettings.insert(declaredSettings.end(), ads.begin(), ads.end());
        std::string error;
        std::optional<services::ServiceSettings> read = services::ServiceSettings::fromValues(declaredSettings, values, error);
        // Returns from start() on a bad setting, before the empty optional would be dereferenced
        // on the next line.
        ASSERT_TRUE(read) << error;
        services::ServiceSettings& settings = *read;
        engine::GameObject& consentObject = world.createObject("ConsentService");
        world.keepAcrossLoads(consentObject);
        consent = &consentObject.addComponent<services::ConsentStandIn>();
        consent->configure(settings, dataDir, false);
        engine::GameObject& mediationObject = world.createObject("MediationService");
        world.keepAcrossLoads(mediationObject);
        mediation = &mediationObject.addComponent<services::MediationStandIn>();
        mediation->configure(settings, false);
        // Each lambda adds its adapter to the object it is handed and notes the address. Until it
        // has run, usercentrics and max are null.
        startSdk({{"ZelkUsercentrics", [this](engine::GameObject& o) { usercentrics = &o.addComponent<ZelkUsercentrics>(); }},
                  {"ZelkMaxSdk", [this](engine::GameObject& o) { max = &o.addComponent<ZelkMaxSdk>(); }}});
        ASSERT_GT(runUntilStartScene(2000), 0);
    }
    // Compares whole lines, so a line that merely contains or begins with the text does not count.
    bool logged(const std::string& line) const {
        std::vector<std::string> texts = log.texts();
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.runFrame();
    }

    std::filesystem::path dataDir;
    std::string consentFile;  // stored answers the stand-in finds, when not empty
    services::ConsentStandIn* consent = nullptr;
    services::MediationStandIn* mediation = nullptr;
    ZelkUsercentrics* usercentrics = nullptr;
    ZelkMaxSdk* max = nullptr;
};

TEST_F(AdaptersTest, AnAcceptedDialogReachesEveryConsentLookupAndTheMediationService) {
    start("adapters-accept", {{"consent.answer", "accept"}});
    EXPECT_TRUE(logged("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from UI"));
    EXPECT_TRUE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName("fHczTMzX8"));
    EXPECT_TRUE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName("Zovuvododo")) << "found by its data-processor name";
    EXPECT_FALSE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName("unknown"));
    EXPECT_TRUE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName(""));
    EXPECT_TRUE(max->hasConsent());
    EXPECT_TRUE(mediation->hasUserConsent());
    // Two empty ids would also be equal, so the next line rules that out.
    EXPECT_EQ(mediation->userId(), consent->GetControllerId());
    EXPECT_FALSE(mediation->userId().empty());
    EXPECT_TRUE(logged("dataProcessor: AppLovin , templateId: fHczTMzX8 , status: True , version: 1.0.0 , "
                       "isEssential: False"));
}

TEST_F(AdaptersTest, ADeniedDialogLeavesTheMediationWithoutConsentOrUserId) {
    start("adapters-deny", {{"consent.answer", "deny"}});
    EXPECT_FALSE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName("fHczTMzX8"));
    EXPECT_FALSE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName("Zovuvododo"));
    EXPECT_TRUE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName("H1Vl5NidjWX")) << "essential";
    EXPECT_FALSE(mediation->hasUserConsent());
    EXPECT_TRUE(mediation->userId().empty());
    // A refusal does not stop the mediation adapter: its initialization still runs to the end.
    EXPECT_TRUE(logged("ZelkMaxSdk.Initialize end"));
}

TEST_F(AdaptersTest, AStoredAnswerIsUsedWithoutADialog) {
    // The stored status is true while the configured answer is deny, so the consent seen below can
    // only have come from the file.
    consentFile = R"({"controllerId": "abc", "consents": [{"dataProcessor": "AppLovin", "templateId": "fHczTMzX8",
                     "status": true, "version": "1.0.0", "isEssential": false}]})";
    start("adapters-cache", {{"consent.answer", "deny"}});  // no dialog is shown, so this answer is never given
    EXPECT_TRUE(logged("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from cache"));
    EXPECT_FALSE(logged("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from UI"));
    EXPECT_TRUE(mediation->hasUserConsent());
    EXPECT_EQ(mediation->userId(), "abc");
}

TEST_F(AdaptersTest, AFailingConsentServiceEndsTheConsentStepWithoutConsent) {
    start("adapters-error", {{"consent.initError", "no network"}});
    // An error still completes the step, which lets the start go on to the start scene without
    // consent.
    EXPECT_TRUE(usercentrics->initializedGdpr());
    EXPECT_FALSE(Zelk::hooks().FuncPrivacyGetConsentByDpsTemplateIdOrName("fHczTMzX8"));
    EXPECT_FALSE(mediation->hasUserConsent());
}

TEST_F(AdaptersTest, PendingActionsAreReplacedByANewerCallAndRunAtMostOnce) {
    start("adapters-pending");
    std::vector<std::string> ran;
    // Builds a success and a failure callback that append to ran. The name is captured by value
    // because the callbacks run after record has returned.
    auto record = [&](std::string name) {
        return std::make_pair([&ran, name] { ran.push_back(name + " ok"); },
                              [&ran, name](const std::string&) { ran.push_back(name + " fail"); });
    };
    auto [ok1, fail1] = record("first");
    auto [ok2, fail2] = record("second");
    Zelk::MEDIATION_HasInterstitial(ok1, fail1);
    // No frame runs between the two calls, so the first is still pending and its callbacks are
    // dropped: neither "first ok" nor "first fail" appears.
    Zelk::MEDIATION_HasInterstitial(ok2, fail2);
    frames(60);
    EXPECT_EQ(ran, std::vector<std::string>{"second ok"});

    ran.clear();
    auto [okShow, failShow] = record("nothing loaded");
    // Only an interstitial was loaded so far. The failure arrives inside the call, and the frames
    // after it show that it is not reported again.
    Zelk::MEDIATION_ShowRewarded(okShow, failShow);
    EXPECT_EQ(ran, std::vector<std::string>{"nothing loaded fail"}) << "fails at once";
    frames(120);
    EXPECT_EQ(ran.size(), 1u);

    ran.clear();
    auto [okLoad, failLoad] = record("load");
    Zelk::MEDIATION_HasRewarded(okLoad, failLoad);
    frames(60);
    ASSERT_EQ(ran, std::vector<std::string>{"load ok"});
    auto [okVideo, failVideo] = record("video");
    Zelk::MEDIATION_ShowRewarded(okVideo, failVideo);
    frames(120);  // watched to the end, then closed: the hidden callback finds nothing to run
    EXPECT_EQ(ran, (std::vector<std::string>{"load ok", "video ok"}));
    EXPECT_TRUE(logged("ZelkMaxSdk.OnAdHiddenEventRewarded"));
    // The earlier show with nothing loaded granted no reward, so the count is 1 and not 2.
    EXPECT_EQ(mediation->stats().rewardsGranted, 1);
}

TEST_F(AdaptersTest, AVideoClosedBeforeItsRewardFails) {
    start("adapters-close", {{"ads.outcome", "close"}});
    std::vector<std::string> ran;
    Zelk::MEDIATION_HasRewarded([&] { ran.push_back("loaded"); }, [&](const std::string&) { ran.push_back("no"); });
    frames(60);
    Zelk::MEDIATION_ShowRewarded([&] { ran.push_back("reward"); },
                                 [&](const std::string& why) { ran.push_back("closed: " + why); });
    frames(120);
    // Stops the test here if an entry is missing, since ran[1] is read next.
    ASSERT_EQ(ran.size(), 2u);
    // rfind from position 0 tests for a prefix, so the rest of the reason may vary.
    EXPECT_EQ(ran[1].rfind("closed: Manually failing as a failsafe", 0), 0u);
}

TEST_F(AdaptersTest, ANoFillFailsTheLoadWithTheCodeAndText) {
    start("adapters-nofill", {{"ads.fill", "0"}});
    std::vector<std::string> ran;
    Zelk::MEDIATION_HasInterstitial([&] { ran.push_back("loaded"); }, [&](const std::string& why) { ran.push_back(why); });
    frames(60);
    // The reason joins the code and the text with " : ".
    EXPECT_EQ(ran, std::vector<std::string>{"NoFill : no network had an ad for this request"});
    // A count of 1 also shows that no second load went unfilled within the 60 frames.
    EXPECT_EQ(mediation->stats().loadsUnfilled, 1);
}

}  // namespace
}  // namespace zelk::testing
