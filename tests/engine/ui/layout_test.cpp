/*
 * Lays out children of a panel with layout groups and compares the resulting screen corners and
 * sizes with values worked out by hand. Each test configures a group on the shared panel, adds
 * children and then triggers layout, either at once with forceRebuild or through an ordinary
 * frame. Group settings are plain fields set before that trigger, since the corners are read
 * straight after it. The y axis points up, so a stack that starts at the top counts down from 500.
 */
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Corner 0 is the bottom-left and corner 2 the top-right, so for an unrotated rectangle these two
// give its whole extent.
struct Corners {
    Vec2 c[4];
    Vec2 min() const { return c[0]; }
    Vec2 max() const { return c[2]; }
};

// EXPECT is used because a fatal gtest assertion can't appear in a function that returns a value.
// On failure the test goes on and compares whatever the array holds.
Corners cornersOf(const RectTransform& rect) {
    Corners out;
    EXPECT_TRUE(rect.worldCorners(out.c));
    return out;
}

struct Layout : UiFixture {
    // A 300 x 400 panel in the middle of the screen: its top-left corner is at (250, 500).
    RectTransform* panel = nullptr;
    Layout() { panel = &box(*root, "Panel", {0, 0}, {300, 400}); }
    RectTransform& child(const char* name, Vec2 size) { return box(panel->gameObject(), name, {0, 0}, size); }
};

TEST_F(Layout, AVerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing) {
    auto& group = panel->gameObject().addComponent<VerticalLayoutGroup>();
    group.padding = {10, 0, 20, 0};
    group.spacing = 5;
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    RectTransform* rows[3] = {&child("A", {100, 30}), &child("B", {100, 30}), &child("C", {100, 30})};
    // An inactive child must take no slot. If it counted, the preferred height checked below would
    // be 35 larger: 30 for the row and 5 for the gap.
    child("Hidden", {100, 30}).gameObject().setActive(false);
    LayoutRebuilder::forceRebuild(*panel);
    for (int i = 0; i < 3; ++i) {
        Corners c = cornersOf(*rows[i]);
        // The panel's top is 500 and the top padding 20, so the first row starts at 480. Each row
        // then drops by 30 + 5, giving tops of 480, 445 and 410.
        float top = 480 - float(i) * 35;
        expectNear(c.min(), {260, top - 30});
        expectNear(c.max(), {360, top});
    }
    expectNear(group.preferredSize(), {110, 20 + 3 * 30 + 2 * 5});
}

TEST_F(Layout, ChildAlignmentPlacesTheBlockInTheFreeSpace) {
    auto& group = panel->gameObject().addComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    group.childAlignment = TextAlign::LowerRight;
    RectTransform& only = child("A", {100, 30});
    LayoutRebuilder::forceRebuild(*panel);
    Corners c = cornersOf(only);
    // With no padding, the block's bottom-right corner meets the panel's at (550, 100), so a 100 x
    // 30 child spans x 450..550 and y 100..130.
    expectNear(c.min(), {450, 100});
    expectNear(c.max(), {550, 130});
}

TEST_F(Layout, AHorizontalGroupThatControlsWidthsSharesTheSpaceLeft) {
    auto& group = panel->gameObject().addComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 0, 0};
    group.spacing = 10;
    group.controlChildWidth = true;
    group.controlChildHeight = true;
    RectTransform& a = child("A", {10, 10});
    RectTransform& b = child("B", {10, 10});
    // A plain frame is used here instead of forceRebuild, so this also covers layout running
    // without an explicit request. Of the 300 units of width, 20 go to padding and 10 to the gap;
    // the other 270 are split into 135 each, replacing the children's own width of 10.
    frame();
    Corners ca = cornersOf(a), cb = cornersOf(b);
    expectNear(ca.min(), {260, 100});
    expectNear(ca.max(), {395, 500});
    expectNear(cb.min(), {405, 100});
    expectNear(cb.max(), {540, 500});
}

TEST_F(Layout, AContentSizeFitterGrowsAGroupAroundItsTexts) {
    auto& group = panel->gameObject().addComponent<VerticalLayoutGroup>();
    group.padding = {4, 4, 4, 4};
    group.spacing = 2;
    group.controlChildWidth = group.controlChildHeight = true;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& fitter = panel->gameObject().addComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Text& first = child("First", {1, 1}).gameObject().addComponent<Text>();
    first.setText("Level 12");
    Text& second = child("Second", {1, 1}).gameObject().addComponent<Text>();
    second.setText("x2");
    LayoutRebuilder::forceRebuild(*panel);
    Vec2 a = measureText("Level 12", 14), b = measureText("x2", 14);
    // The panel's 300 x 400 gives way to its content: the wider text plus 4 + 4 across, and both
    // texts, the gap of 2 and 4 + 4 down.
    expectNear(panel->size(), {std::max(a.x, b.x) + 8, a.y + b.y + 2 + 8});
    expectNear(second.rectTransform().size(), b);

    second.setText("a much longer line");
    frame();
    EXPECT_NEAR(panel->size().x, measureText("a much longer line", 14).x + 8, 1e-3f);
}

TEST_F(Layout, ReparentingAfterALayoutRebuildPutsTheChildInLine) {
    auto& group = panel->gameObject().addComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = group.childForceExpandWidth = false;
    RectTransform& a = child("A", {100, 50});
    RectTransform& loose = box(*root, "Loose", {300, 0}, {100, 50});
    // Laying out once with a single child means the second rebuild has to notice a child that
    // joined after the group had already run. It goes below A, so its top is 500 - 50 = 450.
    LayoutRebuilder::forceRebuild(*panel);
    loose.gameObject().setParent(&panel->gameObject(), KeepWorldPosition::No);
    LayoutRebuilder::forceRebuild(*panel);
    expectNear(cornersOf(loose).max(), {350, 450});
    expectNear(cornersOf(a).max(), {350, 500});
}

}  // namespace
}  // namespace engine
