// The canvas lays itself out again only when something it shows changed, or while a pointer
// is active; what it draws and where taps land stay those of the tree as it is now.
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

struct TapCount {
    int count = 0;
    ScopedConnection connection;
    explicit TapCount(Button& b) : connection(b.onClick.connect([this] { ++count; })) {}
};

struct CanvasRefresh : UiFixture {
    // Frames without input or changes: the canvas must not be laid out again.
    void idleFrames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
            draw();
        }
    }
};

TEST_F(CanvasRefresh, AnUnchangedCanvasIsNotLaidOutAgainAndEachKindOfChangeIsSeen) {
    Button& b = button("Play", {200, 200});
    RectTransform& labelRect = box(*root, "Label", {0, 100}, {200, 40});
    Text& label = labelRect.gameObject().addComponent<Text>();
    label.setText("1");
    CanvasGroup& group = b.gameObject().addComponent<CanvasGroup>();
    GameObject& icon = box(*root, "Icon", {0, -100}, {40, 40}).gameObject();
    Image& iconImage = icon.addComponent<Image>();
    idleFrames(2);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a text", [&] { label.setText("2"); }},
        {"a rectangle", [&] { b.getComponent<RectTransform>()->setSizeDelta({120, 60}); }},
        {"a transform moved by a tween", [&] { icon.transform().setLocalScale({2, 2, 1}); }},
        {"an object switched off", [&] { icon.setActive(false); }},
        {"an object switched on", [&] { icon.setActive(true); }},
        {"a group's flag written as a field", [&] { group.blocksRaycasts = false; }},
        {"a group fading", [&] { group.setAlpha(0.5f); }},
        {"a graphic turning transparent", [&] { iconImage.setColor({1, 1, 1, 0}); }},
        {"the screen resized", [&] { Screen::setSize(1024, 768); }},
        {"the canvas scale set as a field", [&] { canvas->scaleFactor = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        idleFrames(1);
        int64_t before = canvas->refreshCount();
        idleFrames(3);
        EXPECT_EQ(canvas->refreshCount(), before) << "nothing changed";
        c.change();
        frame();
        EXPECT_GT(canvas->refreshCount(), before);
        // Placing and tinting done by the refresh itself settle within a frame or two.
        idleFrames(2);
    }
    int64_t settled = canvas->refreshCount();
    idleFrames(3);
    EXPECT_EQ(canvas->refreshCount(), settled);
}

TEST_F(CanvasRefresh, ALabelChangeShowsOnTheNextFrame) {
    RectTransform& panel = box(*root, "Panel", {0, 0}, {10, 10});
    auto& row = panel.gameObject().addComponent<HorizontalLayoutGroup>();
    row.controlChildWidth = row.controlChildHeight = true;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    auto& fitter = panel.gameObject().addComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Text& label = box(panel.gameObject(), "Cash", {0, 0}, {1, 1}).gameObject().addComponent<Text>();
    label.setText("9");
    frame();
    draw();
    frame();
    DrawList2D before = draw();
    ASSERT_EQ(before.commands.size(), 1u);
    float narrow = before.commands[0].rectMax.x - before.commands[0].rectMin.x;

    label.setText("1.25M");
    frame();
    DrawList2D after = draw();
    ASSERT_EQ(after.commands.size(), 1u);
    EXPECT_EQ(after.commands[0].text, "1.25M");
    EXPECT_NEAR(after.commands[0].rectMax.x - after.commands[0].rectMin.x, measureText("1.25M", 14).x, 1e-3f)
        << "laid out around the new text, not the old " << narrow;
}

TEST_F(CanvasRefresh, ATapAfterALayoutChangeHitsTheButtonNowThere) {
    Button& left = button("Left", {200, 300});
    Button& right = button("Right", {600, 300});
    TapCount leftClicks(left), rightClicks(right);
    for (int i = 0; i < 5; ++i) frame();
    click({200, 300});
    EXPECT_EQ(leftClicks.count, 1);
    for (int i = 0; i < 5; ++i) frame();

    // The buttons swap places between taps, with no pointer activity in between.
    left.getComponent<RectTransform>()->setAnchoredPosition(Vec2(600, 300) - Vec2(400, 300));
    right.getComponent<RectTransform>()->setAnchoredPosition(Vec2(200, 300) - Vec2(400, 300));
    frame();
    click({200, 300});
    EXPECT_EQ(rightClicks.count, 1);
    EXPECT_EQ(leftClicks.count, 1);

    // A panel switched on over both takes the next tap.
    RectTransform& cover = RectTransform::create(*root, "Cover");
    cover.stretchToParent();
    cover.gameObject().addComponent<Image>();
    frame();
    click({200, 300});
    EXPECT_EQ(rightClicks.count, 1) << "the cover is hit, not the button under it";
}

}  // namespace
}  // namespace engine
