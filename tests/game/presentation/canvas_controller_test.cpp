/*
 * Drives a UI panel through opening and closing and checks its three effects: the open and close
 * signals, the fade of its canvas group, and the hold it puts on interstitial ads. The flag and
 * the signals change at once, while the alpha and the switching off of the canvas need time to
 * pass through advance(). The ad manager is registered globally, and a panel must release only a
 * hold that it really placed.
 */
#include "game/presentation/canvas_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/presentation/interstitial_pause.h"
#include "presentation_fixture.h"

namespace game {
namespace {

// Pausing adds one and resuming takes one away, so the number is the holds still in force and
// drops below zero if a resume comes without a pause.
struct FakeAdManager : engine::Component {
    int _interPauseCount = 0;
    void PauseInter() { ++_interPauseCount; }
    void ResumeInter() { --_interPauseCount; }
};

struct CanvasControllerTest : PresentationFixture {
    // Members are built in this order, so the canvas and the group are already on the object when
    // the controller is added.
    engine::GameObject& panelObject = world.createObject("Panel");
    engine::Canvas& canvas = panelObject.addComponent<engine::Canvas>();
    engine::CanvasGroup& group = panelObject.addComponent<engine::CanvasGroup>();
    CanvasController& panel = panelObject.addComponent<CanvasController>();
    int opens = 0;
    int closes = 0;
    engine::ScopedConnection openCount, closeCount;

    CanvasControllerTest() {
        // Starts transparent, matching a panel that is closed.
        group.setAlpha(0);
        openCount = panel.onOpen.connect([this] { ++opens; });
        closeCount = panel.onClose.connect([this] { ++closes; });
    }
    // The registration is global while the fake lives in this fixture's world. This body runs
    // before the base class is torn down, so the link goes first.
    ~CanvasControllerTest() override { InterstitialPause::clearAdManager(); }
    FakeAdManager& adManager() {
        auto& ads = world.createObject("ADManager").addComponent<FakeAdManager>();
        InterstitialPause::setAdManager(ads);
        return ads;
    }
};

TEST_F(CanvasControllerTest, OpeningAnOpenPanelOrClosingAClosedOneChangesNothing) {
    FakeAdManager& ads = adManager();
    struct Step {
        bool open;
        int pauses, opens, closes;
    };
    // Each row gives the call and the totals expected after it. Repeated calls leave the row
    // unchanged, and the last open brings the holds back to 1 and the opens to 2.
    const Step steps[] = {{false, 0, 0, 0}, {true, 1, 1, 0},  {true, 1, 1, 0},
                          {false, 0, 1, 1}, {false, 0, 1, 1}, {true, 1, 2, 1}};
    for (const Step& step : steps) {
        step.open ? panel.Open() : panel.Close();
        EXPECT_EQ(panel.isOpen, step.open);
        EXPECT_EQ(ads._interPauseCount, step.pauses);
        EXPECT_EQ(opens, step.opens);
        EXPECT_EQ(closes, step.closes);
    }
}

// Holds are counted, not switched: closing the first panel takes 2 down to 1, and ads stay paused
// until the second one closes.
TEST_F(CanvasControllerTest, TwoOpenPanelsHoldInterstitialsUntilBothAreClosed) {
    FakeAdManager& ads = adManager();
    auto& other = world.createObject("Other");
    other.addComponent<engine::CanvasGroup>();
    auto& second = other.addComponent<CanvasController>();
    panel.Open();
    second.Open();
    EXPECT_EQ(ads._interPauseCount, 2);
    panel.Close();
    EXPECT_EQ(ads._interPauseCount, 1);
    second.Close();
    EXPECT_EQ(ads._interPauseCount, 0);
}

TEST_F(CanvasControllerTest, OpenFadesInAndTakesInputCloseFadesOutAndSwitchesTheCanvasOff) {
    panel.Open();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);
    // Samples the fade partway, then at 0.11 seconds in total, when it must be complete.
    advance(0.05f);
    EXPECT_GT(group.alpha(), 0.f);
    EXPECT_LT(group.alpha(), 1.f);
    advance(0.06f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);

    panel.Close();
    // Input is dropped as soon as closing starts, so a fading panel can no longer be clicked.
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_TRUE(canvas.enabled()) << "the canvas stays on while fading out";
    advance(0.11f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.f);
    EXPECT_FALSE(canvas.enabled());
}

TEST_F(CanvasControllerTest, OpeningDuringTheCloseFadeKeepsTheCanvasOn) {
    panel.Open();
    advance(0.11f);
    panel.Close();
    advance(0.05f);
    panel.Open();
    // Long enough for the interrupted close to have finished. If it were still pending, it would
    // switch the canvas off under the open panel.
    advance(0.2f);
    EXPECT_TRUE(canvas.enabled());
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);
}

// Sampled at 0.9 and 1.1 seconds, on either side of the one second mark. The panel opened in the
// meantime must be passed over.
TEST_F(CanvasControllerTest, AClosedPanelsCanvasIsSwitchedOffOneSecondAfterCreationAndAnOpenOneIsNot) {
    auto& openObject = world.createObject("OpenPanel");
    auto& openCanvas = openObject.addComponent<engine::Canvas>();
    openObject.addComponent<engine::CanvasGroup>();
    openObject.addComponent<CanvasController>().Open();
    advance(0.9f);
    EXPECT_TRUE(canvas.enabled());
    advance(0.2f);
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(openCanvas.enabled());
}

TEST_F(CanvasControllerTest, WithoutAnAdManagerPanelsOpenAndCloseQuietly) {
    engine::LogCapture log;
    panel.Open();
    EXPECT_TRUE(panel.isOpen);
    // An ad manager that appears while the panel is open gets no resume for a pause it never gave.
    FakeAdManager& ads = adManager();
    panel.Close();
    // A resume without its pause would give -1 here.
    EXPECT_EQ(ads._interPauseCount, 0);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Warning), 0);

    // The manager is destroyed without being unregistered, so opening and closing must also cope
    // with a registration whose object is gone.
    world.destroy(ads.gameObject());
    frame();
    panel.Open();
    panel.Close();
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(closes, 2);
}

TEST_F(CanvasControllerTest, APanelWithoutACanvasOpensAndClosesByItsGroup) {
    auto& bare = world.createObject("Bare");
    auto& bareGroup = bare.addComponent<engine::CanvasGroup>();
    auto& barePanel = bare.addComponent<CanvasController>();
    barePanel.Open();
    advance(0.11f);
    EXPECT_FLOAT_EQ(bareGroup.alpha(), 1.f);
    barePanel.Close();
    advance(0.11f);
    EXPECT_FLOAT_EQ(bareGroup.alpha(), 0.f);
    EXPECT_FALSE(barePanel.isOpen);
}

}  // namespace
}  // namespace game
