// The bot's finger: reading amounts off labels, finding the point where a tap would press a
// button, as the UI's event system hit-tests it, and its pace in game time.

#include "apps/factory/autoplay.h"

#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(AutoplayFinger, reads_amounts_in_the_game_format_and_their_least_value) {
    struct Case {
        const char* shown;
        std::optional<double> value;
        std::optional<double> atLeast;
    };
    const Case cases[] = {
        {"999", 999, 999},
        {"1.6K", 1600, 1550},  // 1550 is the least amount shown so
        {"2K", 2000, 1950},
        {"12.5M", 12.5e6, 12.45e6},
        {"", std::nullopt, std::nullopt},
        {"NEW ROOM!", std::nullopt, std::nullopt},
        {"3X", std::nullopt, std::nullopt},
    };
    engine::World world;
    engine::Text& text = world.createObject("Label").addComponent<engine::Text>();
    for (const Case& c : cases) {
        text.setText(c.shown);
        EXPECT_EQ(AutoplayFinger::readAmount(&text), c.value) << c.shown;
        auto least = AutoplayFinger::readAmount(&text, true);
        ASSERT_EQ(least.has_value(), c.atLeast.has_value()) << c.shown;
        if (least) {
            EXPECT_NEAR(*least, *c.atLeast, 1e-6) << c.shown;
        }
    }
}

TEST(AutoplayFinger, taps_only_buttons_a_finger_would_press) {
    engine::Screen::setSize(540, 960);
    engine::World world;
    world.createScene("ui");
    engine::EventSystem events;
    engine::Input input;
    AutoplayFinger finger(input);
    engine::GameObject& root = world.createObject("UI");
    root.addComponent<engine::Canvas>();
    engine::RectTransform::on(root);
    auto button = [&](const char* name, engine::Vec2 at) -> engine::Button& {
        engine::RectTransform& rect = engine::RectTransform::create(root, name);
        rect.setAnchoredPosition(at);
        rect.setSizeDelta({100, 100});
        rect.gameObject().addComponent<engine::Image>();
        return rect.gameObject().addComponent<engine::Button>();
    };
    engine::Button& open = button("Open", {-150, 0});
    engine::Button& covered = button("Covered", {150, 0});
    button("Cover", {150, 0});  // drawn after it, on top
    engine::Button& off = button("Off", {0, 300});
    off.setInteractable(false);
    events.process(input);  // lays the canvas out

    auto point = finger.tapPoint(open);
    ASSERT_TRUE(point.has_value());
    EXPECT_GT(point->x, 0);
    EXPECT_LT(point->x, 270) << "left of the centre, where the button sits";
    EXPECT_FALSE(finger.tapPoint(covered)) << "another button lies over it";
    EXPECT_FALSE(finger.tapPoint(off)) << "not interactable";

    EXPECT_TRUE(finger.tap(open, "open"));
    EXPECT_FALSE(finger.tap(open, "open")) << "the finger is still down";
    EXPECT_EQ(finger.stats.taps["open"], 1);
}

// A person's pace in game time: the same taps in the same game time at every step, and never
// fewer than three frames a gesture (down, up, a look at what it did).
TEST(AutoplayFinger, taps_at_the_same_pace_in_game_time_whatever_the_step) {
    engine::Input input;
    struct Case {
        double step;
        int taps;  // in 30 game seconds
    };
    const double pace = AutoplayFinger::kGestureSeconds;
    const int onPace = int(30 / pace);
    // 0.1 does not divide the pace: gestures fall on the first frame after each beat.
    for (Case c : {Case{1.0 / 60, onPace}, Case{0.05, onPace}, Case{0.1, onPace}, Case{0.2, onPace},
                   Case{0.25, onPace}, Case{0.5, 20}}) {
        AutoplayFinger finger(input);
        int frames = 0;
        for (double t = 0; frames < int(30 / c.step + 0.5); t += c.step, ++frames) {
            finger.startFrame(t, c.step);
            if (finger.busy()) finger.beginFrame();
            else finger.tapAt({10, 10}, "tap");
            input.beginFrame();
        }
        EXPECT_EQ(finger.stats.taps["tap"], c.taps) << "step " << c.step;
    }
}

}  // namespace
