/*
 * Drives the debug overlay through real frames of a small running game: the game speed slider, the
 * gestures that open the panel, the switch between tabs and the list of level scenes. An
 * OverlayGame supplies world, input and scenes, and a helper struct builds the overlay's object
 * tree by hand beside it. Both helpers build their root inactive and wire the component fields
 * before it is activated, because the panels set themselves up from those fields. Input is queued
 * first and takes effect in the frames run after it, so the checks follow a call to frames.
 */
#include "game/debug_overlay/levels_panel.h"
#include "game/debug_overlay/settings_panel.h"
#include "game/debug_overlay/test_panel.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/debug_overlay/overlay_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using test::OverlayGame;
using test::testName;

// Holds handles to the parts the checks read; the objects themselves belong to the world passed
// in, which must outlive this struct.
struct Overlay {
    engine::Handle<TestPanel> panel;
    engine::Handle<engine::CanvasGroup> main, levels, settings;

    explicit Overlay(engine::World& world) {
        engine::GameObject& root = world.createObject("DebugOverlay");
        root.setActive(false);
        main = &root.addComponent<engine::CanvasGroup>();
        engine::RectTransform& holderRect = engine::RectTransform::create(root, "Panels");
        engine::GameObject& holder = holderRect.gameObject();
        levels = &holder.createChild("Levels").addComponent<engine::CanvasGroup>();
        settings = &holder.createChild("Settings").addComponent<engine::CanvasGroup>();
        // The tab groups already exist under the holder when the panel is added, so it can find
        // them once the root goes active.
        auto& p = root.addComponent<TestPanel>();
        p.mainCanvas = main;
        p.panelHolder = &holderRect;
        panel = &p;
        p.OpenTestPanel(false);
        root.setActive(true);
    }
};

TEST(DebugOverlay, game_speed_rounds_to_one_decimal_half_to_even) {
    // Ties go to the even digit: 1.25 is 12.5 tenths and becomes 12, so 1.2, while 1.75 is 17.5
    // tenths and becomes 18, so 1.8. Both are exact in binary, so these really are ties. A whole
    // result loses its decimal in the text: 2.0 shows as "2".
    struct Case {
        float slider;
        double speed;
        const char* text;
    } cases[] = {{1.25f, 1.2, "Game Speed: 1.2"}, {1.75f, 1.8, "Game Speed: 1.8"}, {0.25f, 0.2, "Game Speed: 0.2"},
                 {2.f, 2.0, "Game Speed: 2"},     {1.04f, 1.0, "Game Speed: 1"},   {3.96f, 4.0, "Game Speed: 4"}};
    OverlayGame game(testName(), 2);
    engine::GameObject& object = game.world.createObject("Settings");
    object.setActive(false);
    auto& slider = object.createChild("Slider").addComponent<engine::Slider>();
    slider.setRange(0, 4);
    auto& text = object.createChild("Text").addComponent<engine::Text>();
    auto& settings = object.addComponent<SettingsPanel>();
    settings.gameSpeedSlider = &slider;
    settings.gameSpeedText = &text;
    // Sets the start value without raising the change event, so the text checked after activation
    // comes from the panel's own set-up and not from a slider notification.
    slider.setValueWithoutNotify(1);
    object.setActive(true);
    EXPECT_EQ(text.text(), "Game Speed: 1") << "set on creation";
    for (const Case& c : cases) {
        // One notified change has to reach both the label and the world's time scale; the panel is
        // not called directly.
        slider.setValue(c.slider);
        EXPECT_DOUBLE_EQ(SettingsPanel::RoundGameSpeed(c.slider), c.speed) << c.slider;
        EXPECT_EQ(text.text(), c.text) << c.slider;
        EXPECT_FLOAT_EQ(game.world.time().timeScale, float(c.speed)) << c.slider;
    }
}

TEST(DebugOverlay, five_fingers_open_it_once_per_hold_and_the_a_key_once_per_press) {
    OverlayGame game(testName(), 2);
    Overlay overlay(game.world);
    game.frames(1);
    EXPECT_FALSE(overlay.panel->isOpen());

    for (int f = 0; f < 4; ++f) game.input.queueTouch(f, {100.f + 50 * f, 300}, true);
    // Four fingers stay down for two frames, so a count that builds up over frames instead of over
    // fingers would show here.
    game.frames(2);
    EXPECT_FALSE(overlay.panel->isOpen()) << "four fingers are not enough";
    game.input.queueTouch(4, {400, 300}, true);
    game.frames(1);
    EXPECT_TRUE(overlay.panel->isOpen());
    EXPECT_EQ(overlay.main->alpha(), 1.f);
    EXPECT_TRUE(overlay.main->blocksRaycasts);

    overlay.panel->BTN_CloseTestPanel();
    // The five touches are still down while these frames run, so an opening tied to the finger
    // count alone would bring the panel back at once.
    game.frames(3);
    EXPECT_FALSE(overlay.panel->isOpen()) << "the same hold does not open it again";
    for (int f = 0; f < 5; ++f) game.input.queueTouch(f, {100.f + 50 * f, 300}, false);
    // A frame between release and new press lets the panel see fewer than five fingers; queued
    // together, the two could pass as one unbroken hold.
    game.frames(1);
    for (int f = 0; f < 5; ++f) game.input.queueTouch(f, {100.f + 50 * f, 300}, true);
    game.frames(1);
    EXPECT_TRUE(overlay.panel->isOpen()) << "released and repeated, it opens again";
    // The fingers are lifted before the key is tried, so the next opening can come from the key
    // alone.
    for (int f = 0; f < 5; ++f) game.input.queueTouch(f, {100.f + 50 * f, 300}, false);
    overlay.panel->BTN_CloseTestPanel();
    game.frames(1);

    game.input.queueKey(engine::Key('a'), true);
    game.frames(1);
    EXPECT_TRUE(overlay.panel->isOpen()) << "the A key opens it";
}

TEST(DebugOverlay, a_tab_shows_its_panel_and_hides_the_others) {
    OverlayGame game(testName(), 2);
    Overlay overlay(game.world);
    game.frames(1);
    // Two groups are the children of the holder, Levels and Settings; the main canvas group on the
    // root is not a tab and is not counted.
    ASSERT_EQ(overlay.panel->_canvasGroups.size(), 2u);
    overlay.panel->BTN_OpenPanel(*overlay.settings);
    EXPECT_EQ(overlay.settings->alpha(), 1.f);
    EXPECT_TRUE(overlay.settings->interactable);
    EXPECT_EQ(overlay.levels->alpha(), 0.f);
    EXPECT_FALSE(overlay.levels->blocksRaycasts);
}

// Builds a level list with its button template beside the button parent, not below it, so that
// buttons() never counts the template as a level.
struct LevelList {
    engine::Handle<engine::GameObject> parent;
    explicit LevelList(engine::World& world) {
        engine::GameObject& root = world.createObject("Levels");
        root.setActive(false);
        engine::GameObject& templ = root.createChild("LevelButton");
        auto& button = templ.addComponent<engine::Button>();
        templ.createChild("Label").addComponent<engine::Text>();
        auto& panel = root.addComponent<LevelsPanel>();
        panel.levelButtonPref = &button;
        panel.levelButtonParent = &engine::RectTransform::create(root, "ButtonsRect");
        parent = &panel.levelButtonParent->gameObject();
        root.setActive(true);
    }
    // Looks at direct children alone and skips those without a Button, keeping their order, which
    // the checks by index rely on.
    std::vector<engine::Button*> buttons() const {
        std::vector<engine::Button*> out;
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (auto* b = parent->child(i).getComponent<engine::Button>()) out.push_back(b);
        return out;
    }
};

TEST(DebugOverlay, the_level_list_holds_the_level_scenes_and_loads_the_one_clicked) {
    // Four scenes are "sdk", "start", "level1" and "level2"; the list leaves out the first two, so
    // two buttons remain.
    OverlayGame game(testName(), 4);
    LevelList list(game.world);
    auto buttons = list.buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->gameObject().getComponentInChildren<engine::Text>()->text(), "level1");
    EXPECT_EQ(buttons[1]->gameObject().getComponentInChildren<engine::Text>()->text(), "level2");
    buttons[1]->onClick.invoke();
    // The scene name is read after a frame, which gives the requested load its chance to run.
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "level2");
}

TEST(DebugOverlay, with_only_two_scenes_the_level_list_is_empty) {
    OverlayGame game(testName(), 2);
    LevelList list(game.world);
    EXPECT_TRUE(list.buttons().empty());
}

}  // namespace
}  // namespace game
