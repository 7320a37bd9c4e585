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
#include "engine/ui/selectable.h"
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

// A portrait screen with one canvas and the bot's finger on it.
class FingerOnCanvas : public ::testing::Test {
protected:
    FingerOnCanvas() {
        engine::Screen::setSize(540, 960);
        root.addComponent<engine::Canvas>();
        engine::RectTransform::on(root);
    }
    // A 100 x 100 image button at `at` from the canvas's centre.
    engine::Button& button(const char* name, engine::Vec2 at) {
        engine::RectTransform& rect = engine::RectTransform::create(root, name);
        rect.setAnchoredPosition(at);
        rect.setSizeDelta({100, 100});
        rect.gameObject().addComponent<engine::Image>();
        return rect.gameObject().addComponent<engine::Button>();
    }

    engine::World world;
    engine::EventSystem events;
    engine::Input input;
    AutoplayFinger finger{input};
    engine::GameObject& root = (world.createScene("ui"), world.createObject("UI"));
};

TEST_F(FingerOnCanvas, taps_only_buttons_a_finger_would_press) {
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

// What the bot finds is looked for once per type in a frame; the next frame sees what changed.
TEST_F(FingerOnCanvas, finds_once_a_frame_and_sees_the_next_frames_changes) {
    auto shownButton = [&](const char* name, engine::Vec2 at) -> engine::GameObject& {
        return button(name, at).gameObject();
    };
    engine::GameObject& first = shownButton("First", {-150, 0});
    double t = 0;
    auto nextFrame = [&] {
        events.process(input);
        finger.startFrame(t += 0.1, 0.1);
    };
    nextFrame();
    ASSERT_EQ(finger.findAll<engine::Button>().size(), 1u);
    EXPECT_EQ(finger.findAll<engine::Image>().size(), 1u) << "each type is looked for on its own";

    // Components of several classes that one type takes, in drawing order, one per object: as
    // getComponent finds them on each object the canvases show.
    engine::RectTransform& label = engine::RectTransform::create(first, "Label");
    label.setSizeDelta({80, 30});
    label.gameObject().addComponent<engine::Text>().setText("Buy");
    events.process(input);
    finger.startFrame(t += 0.1, 0.1);
    auto byGetComponent = [&]<class C>(C*) {
        std::vector<C*> out;
        for (engine::Canvas* canvas : engine::Canvas::roots())
            for (const engine::CanvasElement& e : canvas->elements())
                if (e.graphic && e.visible)
                    if (C* c = e.graphic->gameObject().getComponent<C>()) out.push_back(c);
        return out;
    };
    EXPECT_EQ(finger.findAll<engine::Graphic>(), byGetComponent((engine::Graphic*)nullptr));
    EXPECT_EQ(finger.findAll<engine::Graphic>().size(), 2u) << "the image and the label";
    EXPECT_EQ(finger.findAll<engine::Component>(), byGetComponent((engine::Component*)nullptr));
    EXPECT_EQ(finger.findAll<engine::Selectable>(), byGetComponent((engine::Selectable*)nullptr));

    engine::GameObject& second = shownButton("Second", {150, 0});
    EXPECT_EQ(finger.findAll<engine::Button>().size(), 1u) << "the screen as this frame's look found it";
    nextFrame();
    EXPECT_EQ(finger.findAll<engine::Button>().size(), 2u) << "shown on the next frame";

    first.setActive(false);
    world.destroy(second);
    world.flushDestroyed();
    nextFrame();
    EXPECT_TRUE(finger.findAll<engine::Button>().empty()) << "hidden and gone";
    EXPECT_EQ(finger.find<engine::Button>(), nullptr);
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
