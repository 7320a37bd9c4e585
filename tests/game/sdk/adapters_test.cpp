#include "tests/game/sdk/sdk_fixture.h"

#include "game/sdk/maxsdk/zelk_max_sdk.h"
#include "game/sdk/usercentrics/zelk_usercentrics.h"
#include "services/consent/consent_stand_in.h"
#include "services/mediation/mediation_stand_in.h"
#include "tests/support/test_folder.h"

#include <algorithm>
#include <fstream>

namespace zelk::testing {
namespace {

// The SDK started on device with both adapters and our stand-ins for their services.
class AdaptersTest : public SdkFixture {
protected:
    AdaptersTest() : SdkFixture(false) {}

    void start(const std::string& folder, services::ServiceSettings settings) {
        engine::GameObject& consentObject = world.createObject("ConsentService");
        world.keepAcrossLoads(consentObject);
        consent = &consentObject.addComponent<services::ConsentStandIn>();
        consent->configure(settings, false);
        engine::GameObject& mediationObject = world.createObject("MediationService");
        world.keepAcrossLoads(mediationObject);
        mediation = &mediationObject.addComponent<services::MediationStandIn>();
        mediation->configure(settings, false);
        (void)folder;
        startSdk({{"ZelkUsercentrics", [this](engine::GameObject& o) { usercentrics = &o.addComponent<ZelkUsercentrics>(); }},
                  {"ZelkMaxSdk", [this](engine::GameObject& o) { max = &o.addComponent<ZelkMaxSdk>(); }}});
        ASSERT_GT(runUntilStartScene(2000), 0);
    }
    services::ServiceSettings settingsIn(const std::string& name, bool fresh = true) {
        std::filesystem::path dir = fresh ? freshTestFolder(name) : testScratchRoot() / name;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "services.json") << R"({"mediation": {"latency": 0.5, "adSeconds": 1}})";
        return services::ServiceSettings::load(dir);
    }
    bool logged(const std::string& line) const {
        std::vector<std::string> texts = log.texts();
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.runFrame();
    }

    services::ConsentStandIn* consent = nullptr;
    services::MediationStandIn* mediation = nullptr;
    ZelkUsercentrics* usercentrics = nullptr;
    ZelkMaxSdk* max = nullptr;
};

TEST_F(AdaptersTest, AnAcceptedDialogReachesEveryConsentLookupAndTheMediationService) {
    services::ServiceSettings settings = settingsIn("adapters-accept");
    settings.set("consent", "answer", "accept");
    start("", settings);
    EXPECT_TRUE(logged("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from UI"));
    EXPECT_TRUE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName("fHczTMzX8"));
    EXPECT_TRUE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName("Zovuvododo")) << "found by its data-processor name";
    EXPECT_FALSE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName("unknown"));
    EXPECT_TRUE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName(""));
    EXPECT_TRUE(max->hasConsent());
    EXPECT_TRUE(mediation->hasUserConsent());
    EXPECT_EQ(mediation->userId(), consent->GetControllerId());
    EXPECT_FALSE(mediation->userId().empty());
    EXPECT_TRUE(logged("dataProcessor: AppLovin , templateId: fHczTMzX8 , status: True , version: 1.0.0 , "
                       "isEssential: False"));
}

TEST_F(AdaptersTest, ADeniedDialogLeavesTheMediationWithoutConsentOrUserId) {
    services::ServiceSettings settings = settingsIn("adapters-deny");
    settings.set("consent", "answer", "deny");
    start("", settings);
    EXPECT_FALSE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName("fHczTMzX8"));
    EXPECT_FALSE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName("Zovuvododo"));
    EXPECT_TRUE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName("H1Vl5NidjWX")) << "essential";
    EXPECT_FALSE(mediation->hasUserConsent());
    EXPECT_TRUE(mediation->userId().empty());
    EXPECT_TRUE(logged("ZelkMaxSdk.Initialize end"));
}

TEST_F(AdaptersTest, AStoredAnswerIsUsedWithoutADialog) {
    services::ServiceSettings settings = settingsIn("adapters-cache");
    std::filesystem::create_directories(settings.dataDir() / "services");
    std::ofstream(settings.dataDir() / "services" / "consent.json")
        << R"({"controllerId": "abc", "consents": [{"dataProcessor": "AppLovin", "templateId": "fHczTMzX8",
              "status": true, "version": "1.0.0", "isEssential": false}]})";
    settings.set("consent", "answer", "deny");  // no dialog is shown, so this answer is never given
    start("", settings);
    EXPECT_TRUE(logged("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from cache"));
    EXPECT_FALSE(logged("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from UI"));
    EXPECT_TRUE(mediation->hasUserConsent());
    EXPECT_EQ(mediation->userId(), "abc");
}

TEST_F(AdaptersTest, AFailingConsentServiceEndsTheConsentStepWithoutConsent) {
    services::ServiceSettings settings = settingsIn("adapters-error");
    settings.set("consent", "initError", "no network");
    start("", settings);
    EXPECT_TRUE(usercentrics->initializedGdpr());
    EXPECT_FALSE(Zelk::FuncPrivacyGetConsentByDpsTemplateIdOrName("fHczTMzX8"));
    EXPECT_FALSE(mediation->hasUserConsent());
}

TEST_F(AdaptersTest, PendingActionsAreReplacedByANewerCallAndRunAtMostOnce) {
    start("", settingsIn("adapters-pending"));
    std::vector<std::string> ran;
    auto record = [&](std::string name) {
        return std::make_pair([&ran, name] { ran.push_back(name + " ok"); },
                              [&ran, name](const std::string&) { ran.push_back(name + " fail"); });
    };
    auto [ok1, fail1] = record("first");
    auto [ok2, fail2] = record("second");
    Zelk::MEDIATION_HasInterstitial(ok1, fail1);
    Zelk::MEDIATION_HasInterstitial(ok2, fail2);
    frames(60);
    EXPECT_EQ(ran, std::vector<std::string>{"second ok"});

    ran.clear();
    auto [okShow, failShow] = record("nothing loaded");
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
    EXPECT_EQ(mediation->stats().rewardsGranted, 1);
}

TEST_F(AdaptersTest, AVideoClosedBeforeItsRewardFails) {
    services::ServiceSettings settings = settingsIn("adapters-close");
    settings.set("mediation", "outcome", "close");
    start("", settings);
    std::vector<std::string> ran;
    Zelk::MEDIATION_HasRewarded([&] { ran.push_back("loaded"); }, [&](const std::string&) { ran.push_back("no"); });
    frames(60);
    Zelk::MEDIATION_ShowRewarded([&] { ran.push_back("reward"); },
                                 [&](const std::string& why) { ran.push_back("closed: " + why); });
    frames(120);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].rfind("closed: Manually failing as a failsafe", 0), 0u);
}

TEST_F(AdaptersTest, ANoFillFailsTheLoadWithTheCodeAndText) {
    services::ServiceSettings settings = settingsIn("adapters-nofill");
    settings.set("mediation", "fill", 0.0);
    start("", settings);
    std::vector<std::string> ran;
    Zelk::MEDIATION_HasInterstitial([&] { ran.push_back("loaded"); }, [&](const std::string& why) { ran.push_back(why); });
    frames(60);
    EXPECT_EQ(ran, std::vector<std::string>{"NoFill : no network had an ad for this request"});
    EXPECT_EQ(mediation->stats().loadsUnfilled, 1);
}

}  // namespace
}  // namespace zelk::testing
