// The tutorial module: the click-tutorial chain once per installation, in index order, with
// targets that count button presses or presses anywhere; the gesture hints.

#include "tests/game/managers/level_fixture.h"

#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/stored_preferences.h"
#include "game/tutorial/module/click_tutorial_chain.h"
#include "game/tutorial/module/gesture_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

namespace tm = TutorialModule;
using engine::GameObject;
using engine::Vec2;

// Builds its scene inactive: targets and the chain manager are added to it first, and start() then
// activates them together, so the manager meets a complete set whatever the order of the calls.
struct ModuleLevel {
    explicit ModuleLevel(const std::string& name, Folder folder = Folder::Fresh) : level(name, 0, folder) {
        // The screen is exactly half the canvas's reference resolution on both axes (540 of 1080,
        // 960 of 1920), so the canvas keeps its proportions and is not stretched one way.
        engine::Screen::setSize(540, 960);
        engine::attachToFrameLoop(level.loop, tweens);
        // The callback captures `this`, so the fixture must stay where it was built. Queued input
        // reaches the UI only when a frame runs.
        level.loop.addSystem(engine::FramePhase::Input, "ui events", [this] { events.process(level.input); });
        scene = &level.world.createScene("module", -1, engine::World::Live::No);
        ui = &level.world.createObjectIn(*scene, "UI");
        auto& canvas = ui->addComponent<engine::Canvas>();
        canvas.referenceResolution = {1080, 1920};
        engine::RectTransform::on(*ui);
    }

    // A chain target; with a button when `pressable`.
    tm::ClickTutorial& target(const std::string& name, int index, int clickAmount, bool pressable, Vec2 at) {
        engine::RectTransform& rect = engine::RectTransform::create(*ui, name);
        rect.setAnchoredPosition(at);
        rect.setSizeDelta({300, 120});
        rect.gameObject().addComponent<engine::Image>();
        if (pressable) rect.gameObject().addComponent<engine::Button>();
        auto& t = rect.gameObject().addComponent<tm::ClickTutorial>();
        // `index` decides the place in the chain and `clickAmount` the number of presses that end
        // the target. Both must be set before start(), because the manager starts its first target
        // then.
        t._tutorialIndex = index;
        t._clickAmount = clickAmount;
        return t;
    }
    // The manager sits on a canvas object of its own, to which it lifts the target in progress. It
    // destroys itself at the end of the chain, so a test that looks at it later needs a Handle and
    // not this reference.
    tm::ClickTutorialsManager& chain() {
        engine::RectTransform& rect = engine::RectTransform::create(*ui, "Chain");
        engine::RectTransform& hand = engine::RectTransform::create(rect.gameObject(), "Hand");
        auto& manager = rect.gameObject().addComponent<tm::ClickTutorialsManager>();
        manager._hand = &hand.gameObject();
        return manager;
    }
    void start() {
        level.world.activateScene(*scene);
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) level.loop.runFrame();
    }
    // Press and release go into separate frames, so the event system sees the button go down and
    // come up as two states. The tap is complete when this returns.
    void tap(Vec2 at) {
        level.input.queuePointerMove(at);
        level.input.queuePointerButton(engine::PointerButton::Primary, true);
        frames(1);
        level.input.queuePointerButton(engine::PointerButton::Primary, false);
        frames(1);
    }
    // Both the lookup and the position are dereferenced unchecked: `c` must have a RectTransform
    // that has a place on the screen.
    static Vec2 centre(const engine::Component& c) { return *c.getComponent<engine::RectTransform>()->screenPosition(); }

    // Members are destroyed in reverse order, so `level` goes first, while the tweens and the
    // event system its frame loop calls still exist. Keep these two above it.
    engine::Tweens tweens;
    engine::EventSystem events;
    Level level;
    engine::Scene* scene = nullptr;
    GameObject* ui = nullptr;
};

// Plays the chain to its end on a fresh folder, then starts a second level on the same folder to
// see that the saved end mark stops it.
TEST(ClickTutorialChain, runs_its_targets_in_index_order_counting_presses_and_never_again_after_its_end) {
    const std::string name = "module-chain";
    {
        // The inner scope destroys the first level before the second opens the same folder, as a
        // restart of the game would.
        ModuleLevel m(name);
        // Targets are added as 3, 2, 1, the reverse of their indices, so a chain that followed the
        // scene order would fail at once.
        tm::ClickTutorial& third = m.target("Third", 3, 1, true, {0, 300});
        tm::ClickTutorial& anywhere = m.target("Anywhere", 2, 2, false, {0, 0});
        tm::ClickTutorial& first = m.target("First", 1, 1, true, {0, -300});
        // Read before start(), since the manager moves the running target under itself and the old
        // parent could not be read afterwards.
        GameObject* home = first.gameObject().parent();
        tm::ClickTutorialsManager& chain = m.chain();
        engine::Handle<tm::ClickTutorialsManager> live(&chain);
        m.start();
        EXPECT_TRUE(first._isStarted) << "index 1 runs first, whatever the order in the scene";
        EXPECT_FALSE(third._isStarted);
        EXPECT_EQ(first.gameObject().parent(), &chain.gameObject()) << "lifted under the manager";

        m.tap(ModuleLevel::centre(third));
        EXPECT_TRUE(first._isStarted) << "a press elsewhere is not a press of the button";
        m.tap(ModuleLevel::centre(first));
        EXPECT_FALSE(first._isStarted);
        EXPECT_EQ(first.gameObject().parent(), home) << "back where it was";
        EXPECT_TRUE(anywhere._isStarted);

        // This target has no button and counts presses at any point: two taps in opposite corners,
        // neither near it, make up its amount of 2.
        m.tap({10, 10});
        EXPECT_TRUE(anywhere._isStarted) << "one press of the two it needs";
        m.tap({500, 900});
        EXPECT_FALSE(anywhere._isStarted);
        EXPECT_TRUE(third._isStarted);
        m.tap(ModuleLevel::centre(third));
        // One more frame lets the destruction set off by the last press complete before the handle
        // is read.
        m.frames(1);
        EXPECT_FALSE(live) << "the manager is gone after the last target";
        EXPECT_EQ(StoredPreferences::Ins().getInt(tm::kClickTutorialEndedKey), 1);
        EXPECT_EQ(m.ui->getComponentInChildren<tm::ClickTutorial>(engine::IncludeInactive::Yes), nullptr)
            << "the targets' components are destroyed";
    }
    // `Folder::Kept` opens what the first level saved, the end mark included. One target is enough
    // here, as none may start.
    ModuleLevel m(name, Folder::Kept);
    tm::ClickTutorial& first = m.target("First", 1, 1, true, {0, -300});
    engine::Handle<tm::ClickTutorialsManager> live(&m.chain());
    GameObject* home = first.gameObject().parent();
    m.start();
    EXPECT_FALSE(live) << "the second start destroys the chain at once";
    EXPECT_EQ(m.ui->getComponentInChildren<tm::ClickTutorial>(engine::IncludeInactive::Yes), nullptr);
    // The object is looked up by name because `first` refers to a component that has just been
    // destroyed; its object stays in the scene.
    EXPECT_EQ(m.ui->find("First")->parent(), home) << "nothing was lifted";
}

TEST(GestureHints, open_one_hint_at_a_time_and_a_type_no_item_has_closes_them_all) {
    ModuleLevel m("module-hints");
    GameObject& panelObject = engine::RectTransform::create(*m.ui, "Hints").gameObject();
    auto& panel = panelObject.addComponent<tm::TutorialPanel>();
    std::vector<engine::CanvasGroup*> groups;
    // The order of this list is the order of the values alphas() returns: tap and hold, slide,
    // release. All start at 0, so an alpha of 1 can only come from an opened hint.
    for (tm::TutorialType type : {tm::TutorialType::TapAndHold, tm::TutorialType::Slide, tm::TutorialType::Release}) {
        GameObject& item = engine::RectTransform::create(panelObject, std::string(engine::enumName(type))).gameObject();
        groups.push_back(&item.addComponent<engine::CanvasGroup>());
        groups.back()->setAlpha(0);
        item.addComponent<tm::TutorialItem>().tutorialType = type;
    }
    GameObject& managerObject = m.level.world.createObjectIn(*m.scene, "Tutorials");
    managerObject.addComponent<tm::TutorialManager>();
    m.start();
    auto alphas = [&] {
        std::vector<float> out;
        for (engine::CanvasGroup* g : groups) out.push_back(g->alpha());
        return out;
    };
    tm::TutorialManager::Ins()->OpenTutorial(tm::TutorialType::Slide, true);
    // Moves the tweens on by hand, without a frame. The exact 0 and 1 expected below hold only
    // because a fade is over within 0.31 s.
    m.tweens.update(0.31f, 0.31f);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));
    // Opened on the panel itself this time, while Slide is still shown: a single call must raise
    // one hint and lower the other.
    panel.OpenTutorial(tm::TutorialType::TapAndHold);
    m.tweens.update(0.31f, 0.31f);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0}));
    // No item was given the type Eight, so nothing opens, yet the hint that was open still has to
    // close.
    panel.OpenTutorial(tm::TutorialType::Eight);
    m.tweens.update(0.31f, 0.31f);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0}));
}

// Needs no frame loop: the test steps the physics and the tweens itself, so each position of the
// walker gives exactly one reading of the hint's alpha.
TEST(GestureHints, a_trigger_shows_its_hint_while_a_player_stands_in_it_and_ignores_others) {
    engine::World world;
    world.createScene("hints");
    engine::Tweens tweens;
    engine::PhysicsWorld physics(world);
    GameObject& panelObject = world.createObject("Hints");
    auto& panel = panelObject.addComponent<tm::TutorialPanel>();
    GameObject& item = panelObject.createChild("Slide");
    auto& group = item.addComponent<engine::CanvasGroup>();
    group.setAlpha(0);
    item.addComponent<tm::TutorialItem>().tutorialType = tm::TutorialType::Slide;
    GameObject& zone = world.createObject("Zone");
    zone.addComponent<engine::BoxCollider>().isTrigger = true;
    auto& trigger = zone.addComponent<tm::TutorialTrigger>();
    trigger.tutorialType = tm::TutorialType::Slide;
    trigger.compTutorialPanel = &panel;

    auto walkThrough = [&](const char* tag) {
        GameObject& walker = world.createObject(tag);
        walker.setTag(tag);
        walker.addComponent<engine::SphereCollider>().radius = 0.5f;
        std::vector<float> alphas;
        // The walker stands before the zone, in it and past it. The order in the loop matters: the
        // physics step notices the entry or exit, the tween update finishes the fade it began, and
        // only then is the alpha read.
        for (float x : {-3.f, 0.f, 3.f}) {
            walker.transform().setPosition({x, 0, 0});
            physics.step();
            tweens.update(0.31f, 0.31f);
            alphas.push_back(group.alpha());
        }
        // Removed so that the next walker enters a zone with nobody left from the walk before.
        world.destroy(walker);
        return alphas;
    };
    EXPECT_EQ(walkThrough("Player"), (std::vector<float>{0, 1, 0})) << "open inside, closed once it left";
    EXPECT_EQ(walkThrough("Untagged"), (std::vector<float>{0, 0, 0}));
}

}  // namespace
}  // namespace game::test
