// The slider and the drop-down driven through the real input path: presses, drags and clicks.

#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

#include <vector>

namespace engine {
namespace {

// Builders for a slider and a drop-down on the fixture's canvas. The tests click fixed screen
// points worked out from the sizes and offsets given here, so changing a number here moves the
// points they must hit.
struct ChoiceControls : UiFixture {
    // A 200 x 20 slider from 0 to 1 centred at 400, 300: its track spans x 300..500.
    Slider& slider() {
        RectTransform& rect = box(*root, "Slider", {0, 0}, {200, 20});
        rect.gameObject().addComponent<Image>();
        RectTransform& fill = box(rect.gameObject(), "Fill", {0, 0}, {0, 0});
        Slider& s = rect.gameObject().addComponent<Slider>();
        s.fillRect = &fill;
        s.setRange(0, 1);
        return s;
    }

    // A drop-down centred at 400, 400 whose list opens with its rows centred at y 340, 300, 260.
    Dropdown& dropdown(std::vector<std::string> options) {
        // The holder stays inactive while its parts are assembled, so the drop-down first becomes
        // active with its caption, list, template and options already in place. The holder fills
        // the canvas, which keeps its centre at 400, 300 and puts the control, offset by 100, at y
        // 400.
        GameObject& object = box(*root, "Holder", {0, 0}, {800, 600}).gameObject();
        object.setActive(false);
        RectTransform& rect = RectTransform::create(object, "Drop");
        rect.setSizeDelta({200, 40});
        rect.setAnchoredPosition({0, 100});
        rect.gameObject().addComponent<Image>();
        GameObject& caption = box(rect.gameObject(), "Caption", {0, 0}, {200, 40}).gameObject();
        Text& captionText = caption.addComponent<Text>();
        // The list's centre is 100 below the control, at y 300, and its height of 120 fits three
        // rows of 40. The template sits 40 above that centre, at y 340, which makes it the top
        // row; the rows after it step down by 40.
        RectTransform& list = box(rect.gameObject(), "List", {0, -100}, {200, 120});
        RectTransform& item = box(list.gameObject(), "Item", {0, 40}, {200, 40});
        item.gameObject().addComponent<Image>();
        Button& itemButton = item.gameObject().addComponent<Button>();
        box(item.gameObject(), "Label", {0, 0}, {200, 40}).gameObject().addComponent<Text>();
        Dropdown& d = rect.gameObject().addComponent<Dropdown>();
        d.captionText = &captionText;
        d.list = &list;
        d.itemTemplate = &itemButton;
        d.setOptions(std::move(options));
        object.setActive(true);
        frame();
        return d;
    }
};

TEST_F(ChoiceControls, a_slider_follows_the_press_and_the_drag_within_its_range) {
    Slider& s = slider();
    std::vector<float> changes;
    s.onValueChanged.add(&s, [&](float v) { changes.push_back(v); });
    frame();

    // The track starts at x 300 and is 200 wide, so a press at 350 gives (350 - 300) / 200 = 0.25
    // and the move to 450 gives 0.75.
    press({350, 300});
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    input.queuePointerMove({450, 300});
    frame();
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
    EXPECT_NEAR(s.fillRect->anchorMax().x, 0.75f, 1e-4f) << "the fill follows the value";
    input.queuePointerMove({900, 300});
    frame();
    EXPECT_EQ(s.value(), 1.f) << "dragged past the end, clamped";
    release({900, 300});
    // One change each for the press and the two moves. The release repeats the last position, so
    // the value stays at 1 and nothing more is reported.
    EXPECT_EQ(changes.size(), 3u);

    s.setInteractable(false);
    // On an interactable slider this press would give 10 / 200 = 0.05, so a value still at 1 shows
    // it was ignored.
    press({310, 300});
    release({310, 300});
    EXPECT_EQ(s.value(), 1.f) << "a non-interactable slider ignores the pointer";
}

TEST_F(ChoiceControls, a_drop_down_opens_on_a_click_and_a_row_chooses_and_closes) {
    Dropdown& d = dropdown({"Music", "Kick", "Cymbal"});
    std::vector<int> changes;
    d.onValueChanged.add(&d, [&](int v) { changes.push_back(v); });
    EXPECT_EQ(d.captionText->text(), "Music");
    EXPECT_FALSE(d.isShown());

    // This point is the middle row's centre when the list is open. A closed list that still took
    // clicks would choose option 1 here.
    click({400, 300});
    EXPECT_EQ(d.value(), 0) << "the closed list's rows take no clicks";

    click({400, 400});
    ASSERT_TRUE(d.isShown());
    ASSERT_EQ(d.rows().size(), 3u);
    EXPECT_EQ(d.rows()[1]->gameObject().getComponentInChildren<Text>()->text(), "Kick");
    click({400, 260});
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(d.captionText->text(), "Cymbal");
    EXPECT_FALSE(d.isShown());
    EXPECT_EQ(changes, std::vector<int>{2});

    click({400, 400});
    click({400, 400});
    EXPECT_FALSE(d.isShown()) << "a second click on the control closes the list";

    click({400, 400});
    click({400, 260});
    EXPECT_EQ(changes, std::vector<int>{2}) << "choosing the chosen option changes nothing";

    d.setInteractable(false);
    click({400, 400});
    EXPECT_FALSE(d.isShown());
}

TEST_F(ChoiceControls, new_options_rebuild_the_rows_and_clamp_the_value) {
    Dropdown& d = dropdown({"a", "b", "c"});
    d.setValue(2);
    // Index 2 no longer exists in a list of one, so the value falls back to the last valid index,
    // 0, and the caption follows it.
    d.setOptions({"x"});
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(d.captionText->text(), "x");
    frame();  // the old rows go at the end of the frame
    click({400, 400});
    EXPECT_EQ(d.rows().size(), 1u);
    d.clearOptions();
    EXPECT_EQ(d.captionText->text(), "");
    EXPECT_TRUE(d.rows().empty());
}

}  // namespace
}  // namespace engine
