// The SDK's test screen, headless: its widgets go to a recording stand-in of the immediate-mode
// interface, which can click a button by its label and type into a field.

#include "game/sdk/demo/zelk_demo_script.h"
#include "game/sdk/zovuvododo/zelk_zovuvododo.h"

#include "tests/game/sdk/sdk_fixture.h"

#include "engine/assets/assets_root.h"
#include "engine/object/world.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>

namespace zelk {
namespace {

// One control as it was drawn. The background is copied at that moment, because the interface
// holds it as state that can change between two controls.
struct Widget {
    std::string kind;  // "button" or "field"
    engine::GuiRect rect;
    std::string text;  // the label, or the field's text when drawn
    int fontSize = 0;
    engine::Color background;
};

// Plays both screen and player. Each control drawn during a pass is recorded in order, and its
// return value comes from click and typing, which a test sets before the pass.
class RecordingGui : public engine::ImmediateGui {
public:
    explicit RecordingGui(engine::Vec2 size) : _size(size) {}

    engine::Vec2 screenSize() const override { return _size; }
    void setBackgroundColor(const engine::Color& color) override { _background = color; }
    bool button(const engine::GuiRect& rect, const std::string& label, int fontSize) override {
        widgets.push_back({"button", rect, label, fontSize, _background});
        // Every button with the chosen label counts as pressed in that pass. While click is empty,
        // no labelled button is.
        return click == label;
    }
    bool textField(const engine::GuiRect& rect, std::string& text, int fontSize) override {
        widgets.push_back({"field", rect, text, fontSize, _background});
        // Fields are told apart by drawing order, so on the demo screen 0 is the key and 1 is the
        // result.
        const size_t field = fields++;
        // Reports an edit only when the text really changes. With typing[0] = "Greeting" over
        // "key", the first pass replaces the text and returns true, and later passes find it equal
        // and return false.
        if (auto typed = typing.find(field); typed != typing.end() && typed->second != text) {
            text = typed->second;
            return true;
        }
        return false;
    }

    // One pass of every registered client, as the window renderer runs it each frame.
    void pass() {
        // Both are reset so that widgets holds one pass only and field numbers start again at 0.
        widgets.clear();
        fields = 0;
        engine::runGuiPass(*this);
    }
    // The label is cleared after a single pass, otherwise the next pass would press the button
    // again.
    void clickOnce(const std::string& label) {
        click = label;
        pass();
        click.clear();
    }

    std::vector<Widget> widgets;
    std::string click;
    std::map<size_t, std::string> typing;  // field index → the text the player leaves in it
    size_t fields = 0;

private:
    engine::Vec2 _size;
    engine::Color _background{1, 1, 1, 1};
};

// Mediation answered at once, ready or not, with counts of what was called.
struct FakeMediation {
    std::optional<std::string> notReady, showFails;  // the reason, when it fails
    std::map<std::string, int> calls;

    // The hooks capture this object, so it has to stay alive for as long as they may be called.
    void install() {
        ZelkHooks& hooks = *Zelk::Instance();
        // Makes the hook for one call. The name and kind are copied because the hook outlives this
        // function, while the reasons are reached through this, so a test can change them without
        // installing again.
        auto answer = [this](std::string name, bool isShow) {
            return [this, name, isShow](ZelkOnSuccess ok, ZelkOnFail fail) {
                // Counted before the callback runs, since a callback may itself call the next
                // hook, as when a ready ad is shown at once.
                ++calls[name];
                const std::optional<std::string>& failure = isShow ? showFails : notReady;
                failure ? fail(*failure) : ok();
            };
        };
        hooks.ActionMediationHasRewarded = answer("HasRewarded", false);
        hooks.ActionMediationShowRewarded = answer("ShowRewarded", true);
        hooks.ActionMediationHasInterstitial = answer("HasInterstitial", false);
        hooks.ActionMediationShowInterstitial = answer("ShowInterstitial", true);
        hooks.ActionMediationShowBanner = [this] { ++calls["ShowBanner"]; };
        hooks.ActionMediationDestroyBanner = [this] { ++calls["DestroyBanner"]; };
    }
};

class DemoScreen : public testing::SdkFixture {
protected:
    explicit DemoScreen(bool editorPlay = false) : SdkFixture(editorPlay) {}

    // Runs one frame before returning, so the first pass meets a script that has already been
    // through the loop.
    ZelkDemoScript& addScript() {
        script = &world.createObject("ZelkDemoScript").addComponent<ZelkDemoScript>();
        loop.runFrame();
        return *script;
    }
    // Keeps only the script's own lines, in order, so tests can compare the full list whatever
    // else the SDK logs.
    std::vector<std::string> demoLines() const {
        std::vector<std::string> out;
        for (const std::string& line : log.texts())
            if (line.rfind("ZelkDemoScript ", 0) == 0) out.push_back(line);
        return out;
    }

    // The expected positions are shares of this size: x 0.1 is 1080 × 0.1 = 108 and y 0.15 is 1920
    // × 0.15 = 288.
    RecordingGui gui{{1080, 1920}};
    ZelkDemoScript* script = nullptr;
};

TEST_F(DemoScreen, TheControlsSitAtTheirSharesOfTheScreenWithTheirDefaultTexts) {
    addScript();
    gui.pass();

    // Width 1080: buttons in 1080 × 0.035 = 37.8, cut to 37.
    struct Expected {
        const char* kind;
        const char* text;
        float x, y, width, height;
        int fontSize;
    };
    const Expected expected[] = {
        {"button", "Show Rewarded", 0.1f, 0.15f, 0.8f, 0.08f, 37},
        {"button", "Show Interstitial", 0.1f, 0.25f, 0.8f, 0.08f, 37},
        {"button", "Load Banner", 0.1f, 0.35f, 0.35f, 0.08f, 37},
        {"button", "Destroy Banner", 0.55f, 0.35f, 0.35f, 0.08f, 37},
        {"field", "key", 0.1f, 0.45f, 0.8f, 0.08f, 48},
        {"button", "Get Remote Config", 0.1f, 0.55f, 0.8f, 0.08f, 37},
        {"field", "...", 0.1f, 0.65f, 0.8f, 0.08f, 48},
    };
    // The loop below indexes the widgets by the expected list, so a different count has to stop
    // the test first.
    ASSERT_EQ(gui.widgets.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Widget& w = gui.widgets[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(w.kind, e.kind);
        EXPECT_EQ(w.text, e.text);
        EXPECT_FLOAT_EQ(w.rect.x, e.x * 1080);
        EXPECT_FLOAT_EQ(w.rect.y, e.y * 1920);
        EXPECT_FLOAT_EQ(w.rect.width, e.width * 1080);
        EXPECT_FLOAT_EQ(w.rect.height, e.height * 1920);
        EXPECT_EQ(w.fontSize, e.fontSize);
        // Fields are held to the same opaque blue as the buttons, since the colour is checked for
        // each widget.
        EXPECT_EQ(w.background.r, 0.f);
        EXPECT_EQ(w.background.g, 0.f);
        EXPECT_EQ(w.background.b, 1.f);
        EXPECT_EQ(w.background.a, 1.f);
    }
}

TEST_F(DemoScreen, EachButtonMakesItsFacadeCallsAndLogsTheClickAndTheOutcome) {
    FakeMediation mediation;
    mediation.install();
    addScript();

    // An empty notReady or showFails means that step succeeds. The lines are given without the
    // script's prefix, which is added before they are compared.
    struct Case {
        const char* button;
        std::optional<std::string> notReady, showFails;
        std::map<std::string, int> calls;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Show Rewarded", {}, {}, {{"HasRewarded", 1}, {"ShowRewarded", 1}},
         {"Show Rewarded clicked", "rewarded ready", "rewarded shown"}},
        {"Show Rewarded", "no fill", {}, {{"HasRewarded", 1}},
         {"Show Rewarded clicked", "rewarded not ready: no fill"}},
        {"Show Rewarded", {}, "closed early", {{"HasRewarded", 1}, {"ShowRewarded", 1}},
         {"Show Rewarded clicked", "rewarded ready", "rewarded not shown: closed early"}},
        {"Show Interstitial", {}, {}, {{"HasInterstitial", 1}, {"ShowInterstitial", 1}},
         {"Show Interstitial clicked", "interstitial ready", "interstitial shown"}},
        {"Show Interstitial", "no fill", {}, {{"HasInterstitial", 1}},
         {"Show Interstitial clicked", "interstitial not ready: no fill"}},
        {"Show Interstitial", {}, "display failed", {{"HasInterstitial", 1}, {"ShowInterstitial", 1}},
         {"Show Interstitial clicked", "interstitial ready", "interstitial not shown: display failed"}},
        {"Load Banner", {}, {}, {{"ShowBanner", 1}}, {"Load Banner clicked"}},
        {"Destroy Banner", {}, {}, {{"DestroyBanner", 1}}, {"Destroy Banner clicked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.notReady.value_or("") + c.showFails.value_or(""));
        // All cases share one script and one fake, so counts, reasons and log are set anew before
        // each click.
        mediation.calls.clear();
        mediation.notReady = c.notReady;
        mediation.showFails = c.showFails;
        log.clear();
        gui.clickOnce(c.button);
        // The whole map is compared, so a call that should not happen fails too: with "no fill"
        // the map holds HasRewarded alone, and a ShowRewarded entry would break the match.
        EXPECT_EQ(mediation.calls, c.calls);
        std::vector<std::string> lines;
        for (const std::string& line : c.lines) lines.push_back("ZelkDemoScript " + line);
        EXPECT_EQ(demoLines(), lines);
    }
    log.clear();
    gui.pass();  // a pass without a click calls nothing
    EXPECT_TRUE(demoLines().empty());
}

TEST_F(DemoScreen, GetRemoteConfigShowsTheValueHeldUnderTheTypedKey) {
    addScript();
    ZelkHooks& hooks = *Zelk::Instance();
    // Covers text, a whole number, a fraction and a stored null. "Absent" is deliberately left out
    // of the map, so it takes the path of the default.
    const std::map<std::string, ZelkAny> held = {
        {"Greeting", "hello"}, {"InterDelay", int64_t(30)}, {"Ratio", 2.5}, {"Nothing", nullptr}};
    hooks.FunctionRemoteConfigsGet = [&held](const std::string& key, const ZelkAny& defaultValue) {
        auto it = held.find(key);
        // The default is returned only for a key that is not held. "Nothing" is held as null and
        // so shows "null", while "Absent" shows "value".
        return it == held.end() ? defaultValue : it->second;
    };
    struct Case {
        const char* key;
        const char* shown;
    };
    for (const Case& c : {Case{"Greeting", "hello"}, Case{"InterDelay", "30"}, Case{"Ratio", "2.5"},
                          Case{"Nothing", "null"}, Case{"Absent", "value"}}) {
        SCOPED_TRACE(c.key);
        gui.typing[0] = c.key;
        // A pass of its own enters the key, so that remoteConfigKey can be checked before the
        // button is pressed.
        gui.pass();
        EXPECT_EQ(script->remoteConfigKey, c.key);
        log.clear();
        gui.clickOnce("Get Remote Config");
        EXPECT_EQ(script->remoteConfigValue, c.shown);
        EXPECT_EQ(demoLines(), (std::vector<std::string>{"ZelkDemoScript Get Remote Config clicked",
                                                         std::string("ZelkDemoScript remote config ") + c.key +
                                                             ": " + c.shown}));
        // The checks above read the script's member, this one reads what is drawn. The result
        // field is the last control, hence back(), and typing has no entry for it, so its text is
        // left as the script set it.
        gui.pass();
        EXPECT_EQ(gui.widgets.back().text, c.shown) << "the second field shows the value";
    }
}

TEST_F(DemoScreen, WithTheBackendClientOffEveryKeyReadsAsValue) {
    // Switched off before the component is added, so the client never sees itself enabled.
    config->set_zovuvododo_isEnabled(false);
    Zelk::Instance()->ZelkConfigObject = config;
    world.createObject("ZelkZovuvododo").addComponent<ZelkZovuvododo>();
    addScript();
    // This has to hold for the case to mean anything: a filled slot would supply the values
    // instead of the default.
    ASSERT_FALSE(Zelk::hooks().FunctionRemoteConfigsGet) << "a client switched off fills no slot";
    // "key" is also the field's default text, so the first round makes no edit, and the empty key
    // checks that clearing the field gives the same result.
    for (const char* key : {"key", "InterDelay", ""}) {
        gui.typing[0] = key;
        gui.pass();
        gui.clickOnce("Get Remote Config");
        EXPECT_EQ(script->remoteConfigValue, "value") << key;
    }
}

TEST_F(DemoScreen, OnlyAnEnabledScriptIsAsked) {
    addScript();
    gui.pass();
    EXPECT_EQ(gui.widgets.size(), 7u);
    // Deactivating the object is enough to take the controls off the screen, and activating it
    // again brings back all seven.
    script->gameObject().setActive(false);
    gui.pass();
    EXPECT_TRUE(gui.widgets.empty());
    script->gameObject().setActive(true);
    gui.pass();
    EXPECT_EQ(gui.widgets.size(), 7u);
    world.destroy(script->gameObject());
    // A frame runs before the checks, so they do not depend on the destroy taking effect at once.
    loop.runFrame();
    gui.pass();
    EXPECT_TRUE(gui.widgets.empty());
    // An empty pass would look the same for a client that is registered but draws nothing, so the
    // registration itself is checked as well.
    EXPECT_FALSE(engine::hasGuiClients());
}

// Starts the fixture in editor play. No fake mediation is installed here, so the answers come from
// what the SDK's own start sets up.
class DemoScreenInEditorPlay : public DemoScreen {
protected:
    DemoScreenInEditorPlay() : DemoScreen(true) {}
};

TEST_F(DemoScreenInEditorPlay, ShowRewardedRunsStraightThroughToSuccess) {
    startSdk();
    ASSERT_GT(runUntilStartScene(600), 0);
    // Added once the start scene is reached, so the scene changes of the start are already over.
    addScript();
    gui.clickOnce("Show Rewarded");
    // No frame runs after the click, so all three lines have to be logged within that single pass.
    EXPECT_EQ(demoLines(), (std::vector<std::string>{"ZelkDemoScript Show Rewarded clicked",
                                                     "ZelkDemoScript rewarded ready",
                                                     "ZelkDemoScript rewarded shown"}));
}

TEST(DemoScene, CarriesTheSameAdaptersAsTheSdkSceneAndKeepsItselfOnceTheSdkStarted) {
    auto read = [](const char* path) {
        auto file = engine::assetFile(path);
        EXPECT_TRUE(file) << path;
        std::ifstream in(file.value_or(""));
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // the assertions below turn into a test failure.
        return nlohmann::json::parse(in, nullptr, false);
    };
    const nlohmann::json sdk = read("scenes/sdk.scene.json");
    const nlohmann::json demo = read("scenes/sdk-demo.scene.json");
    ASSERT_FALSE(sdk.is_discarded());
    ASSERT_FALSE(demo.is_discarded());
    const nlohmann::json& initializer = demo["objects"][0];
    // The children are compared as a whole, so an adapter added, removed or configured in one
    // scene alone fails here until the other scene matches.
    EXPECT_EQ(initializer["children"], sdk["objects"][0]["children"]);
    EXPECT_EQ(initializer["components"][0]["loadStartScene"], false);
    // The script must be the first component of the second object, because the check goes by
    // position.
    EXPECT_EQ(demo["objects"][1]["components"][0]["$type"], "ZelkDemoScript");
}

}  // namespace
}  // namespace zelk
