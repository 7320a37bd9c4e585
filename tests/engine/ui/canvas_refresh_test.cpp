// The canvas lays itself out again only when something it shows changed, or while a pointer
// is active; what it draws and where taps land stay those of the tree as it is now.
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/projection.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <optional>

namespace engine {
namespace {

// Counts the clicks of one button. The handler keeps the address of this object, so a counter must
// stay where it was built and must not be copied or moved.
struct TapCount {
    int count = 0;
    ScopedConnection connection;
    explicit TapCount(Button& b) : connection(b.onClick.connect([this] { ++count; })) {}
};

struct CanvasRefresh : UiFixture {
    // Frames without input or changes: the canvas must not be laid out again.
    void idleFrames(int n) {
        // Drawing is part of an idle frame here, so a draw() that caused a refresh by itself would
        // be caught as well.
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
    // Lets the first layout settle, so that the counts below measure the changes and not the
    // setup.
    idleFrames(2);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one tree, and each starts from what the earlier ones left.
    // Switching the icon on is a change only because the case before switched it off. Those that
    // write plain fields have no setter to announce them, yet must be noticed too.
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
        // Taken after an idle frame, so the count is compared over frames in which nothing was
        // touched, and then again after the change.
        int64_t before = canvas->refreshCount();
        idleFrames(3);
        EXPECT_EQ(canvas->refreshCount(), before) << "nothing changed";
        c.change();
        frame();
        // More than before, not exactly one more: a refresh may itself move or tint things and so
        // lead to another.
        EXPECT_GT(canvas->refreshCount(), before);
        // Placing and tinting done by the refresh itself settle within a frame or two.
        idleFrames(2);
    }
    // The loop checks for quiet before each change, which leaves the last one unchecked. This
    // covers it.
    int64_t settled = canvas->refreshCount();
    idleFrames(3);
    EXPECT_EQ(canvas->refreshCount(), settled);
}

TEST_F(CanvasRefresh, ALabelChangeShowsOnTheNextFrame) {
    RectTransform& panel = box(*root, "Panel", {0, 0}, {10, 10});
    auto& row = panel.gameObject().addComponent<HorizontalLayoutGroup>();
    // The row takes its child's size from the child's preferred size, and the fitter takes the
    // panel's size from the row. The 10 x 10 and 1 x 1 given to the boxes are therefore only
    // starting values.
    row.controlChildWidth = row.controlChildHeight = true;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    auto& fitter = panel.gameObject().addComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Text& label = box(panel.gameObject(), "Cash", {0, 0}, {1, 1}).gameObject().addComponent<Text>();
    label.setText("9");
    frame();
    draw();
    // A second frame lets the nested sizes settle before the old width is read.
    frame();
    DrawList2D before = draw();
    ASSERT_EQ(before.commands.size(), 1u);
    // Used only in the failure message, to show whether the label kept its old width.
    float narrow = before.commands[0].rectMax.x - before.commands[0].rectMin.x;

    label.setText("1.25M");
    // A single frame between the new text and the check: both the text and the width around it
    // must be right by then.
    frame();
    DrawList2D after = draw();
    ASSERT_EQ(after.commands.size(), 1u);
    EXPECT_EQ(after.commands[0].text, "1.25M");
    // The label's font size is not set in this test, so the 14 given to measureText has to match
    // the default.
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
    // Anchored positions count from the middle of the screen, so 200 becomes 200 - 400 = -200.
    right.getComponent<RectTransform>()->setAnchoredPosition(Vec2(200, 300) - Vec2(400, 300));
    frame();
    click({200, 300});
    // The same point as the first tap now belongs to the other button. The left count must stay at
    // 1, or the tap went to where the button used to be.
    EXPECT_EQ(rightClicks.count, 1);
    EXPECT_EQ(leftClicks.count, 1);

    // A panel switched on over both takes the next tap.
    RectTransform& cover = RectTransform::create(*root, "Cover");
    // The cover fills the canvas and was added last, so it lies above both buttons. It has an
    // image but no button, which is enough to take the tap.
    cover.stretchToParent();
    cover.gameObject().addComponent<Image>();
    frame();
    click({200, 300});
    EXPECT_EQ(rightClicks.count, 1) << "the cover is hit, not the button under it";
}

// A screen-space badge that follows a point of the world, as the manager buttons follow rooms.
struct Follower : Component {
    Vec3 anchor{0, 0, 0};
    void afterUpdate() override {
        // When the anchor has no point on the screen, the badge keeps its last position.
        if (std::optional<Vec2> screen = worldToScreen(anchor)) transform().setPosition({screen->x, screen->y, 0});
    }
};

Vec2 centreOf(const Vec2 corners[4]) {
    // The middle of a diagonal is the centre of a rectangle even when it is turned, so this does
    // not depend on the sides being level.
    return (corners[0] + corners[2]) * 0.5f;
}

TEST_F(CanvasRefresh, FollowersAndWorldSpaceButtonsAreHitWhereTheyAreDrawnAfterTheCameraMoves) {
    GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    Camera& camera = eye.addComponent<Camera>();
    Button& badge = button("Badge", {400, 300}, {60, 60});
    // The badge starts at the middle of the screen, but its follower moves it to the projection of
    // this point, so its starting place does not matter below.
    badge.gameObject().addComponent<Follower>().anchor = {-2, 0, 10};
    TapCount badgeTaps(badge);

    GameObject& sign = world.createObject("Sign");
    Canvas& signCanvas = sign.addComponent<Canvas>();
    signCanvas.renderMode = Canvas::RenderMode::WorldSpace;
    sign.getComponent<RectTransform>()->setSizeDelta({100, 100});
    sign.transform().setPosition({2, 0, 10});
    // 100 units scaled by 0.01 give a sign one world unit wide and high.
    sign.transform().setLocalScale(Vec3(0.01f));
    RectTransform& face = RectTransform::create(sign, "Face");
    face.stretchToParent();
    face.gameObject().addComponent<Image>();
    TapCount signTaps(face.gameObject().addComponent<Button>());
    idleFrames(3);

    // The two points must have a place on the screen from each of these camera positions, since
    // the results of worldToScreen are dereferenced without a check.
    for (Vec3 cameraAt : {Vec3(0, 0, 0), Vec3(1.5f, 0.5f, 2), Vec3(-1, -0.7f, 0)}) {
        SCOPED_TRACE(cameraAt.x);
        camera.transform().setPosition(cameraAt);
        // Layouts are compared here, not refreshes: following the camera may refresh the canvases
        // but must not lay them out.
        const int64_t layouts = canvas->layoutCount(), signLayouts = signCanvas.layoutCount();
        idleFrames(2);
        EXPECT_EQ(canvas->layoutCount(), layouts) << "a moved badge is placed again, not laid out";
        EXPECT_EQ(signCanvas.layoutCount(), signLayouts) << "a moved camera projects again";

        // The expected places come straight from the camera's projection, apart from both
        // canvases, so drawing, corners and hits are all held to the same two points.
        const Vec2 badgeAt = *worldToScreen({-2, 0, 10});
        const Vec2 signAt = *worldToScreen({2, 0, 10});
        DrawList2D list = draw();
        ASSERT_EQ(list.vertices.size(), 8u);
        // Vertices 0 to 3 are the badge and 4 to 7 the sign, and the mean of two opposite corners
        // is the centre.
        expectNear((list.vertices[0].position + list.vertices[2].position) * 0.5f, badgeAt, 1e-2f);
        expectNear((list.vertices[4].position + list.vertices[6].position) * 0.5f, signAt, 1e-2f);
        Vec2 corners[4];
        ASSERT_TRUE(face.worldCorners(corners));
        // For a world-space canvas the corners come back already projected, which is why they can
        // be compared with a screen point.
        expectNear(centreOf(corners), signAt, 1e-2f);

        // The counters run on through the loop, so each round looks at the difference and not the
        // total.
        const int badgeBefore = badgeTaps.count, signBefore = signTaps.count;
        click(badgeAt);
        click(signAt);
        EXPECT_EQ(badgeTaps.count, badgeBefore + 1);
        EXPECT_EQ(signTaps.count, signBefore + 1);
    }
}

TEST_F(CanvasRefresh, AChangeLaysOutOnlyItsOwnCanvasAndAMoveOnlyPlacesAgain) {
    GameObject& otherRoot = world.createObject("Other");
    Canvas& other = otherRoot.addComponent<Canvas>();
    Text& otherLabel = box(otherRoot, "Label", {0, 0}, {100, 40}).gameObject().addComponent<Text>();
    otherLabel.setText("0");
    Text& label = box(*root, "Label", {0, 100}, {200, 40}).gameObject().addComponent<Text>();
    Button& b = button("Play", {200, 200});
    TapCount taps(b);
    idleFrames(3);

    struct Counts {
        int64_t refreshes, layouts, otherRefreshes;
    };
    // Reads all the counters at one moment, so that before and after can be compared field by
    // field.
    auto counts = [&] { return Counts{canvas->refreshCount(), canvas->layoutCount(), other.refreshCount()}; };
    Counts before = counts();
    label.setText("changed");
    otherLabel.setText("1");
    // With the repeat, the count still has to rise by exactly one.
    otherLabel.setText("1");  // the same text again is no change
    idleFrames(1);
    EXPECT_EQ(canvas->layoutCount(), before.layouts + 1);
    EXPECT_EQ(other.refreshCount(), before.otherRefreshes + 1) << "its own text changed once";
    idleFrames(2);

    before = counts();
    // Writes the position it just read. A setter that marked the canvas as changed without
    // comparing would raise the count here.
    b.transform().setPosition(b.transform().position());
    label.setText("changed");
    idleFrames(2);
    Counts now = counts();
    EXPECT_EQ(now.refreshes, before.refreshes) << "values set to what they were are no change";
    EXPECT_EQ(now.otherRefreshes, before.otherRefreshes);

    b.transform().setPosition({600, 400, 0});
    idleFrames(1);
    now = counts();
    // Refreshes go up by one while layouts stand still, which is the line between placing elements
    // again and working out their sizes and positions from the layout.
    EXPECT_EQ(now.refreshes, before.refreshes + 1);
    EXPECT_EQ(now.layouts, before.layouts) << "a move needs no layout";
    EXPECT_EQ(now.otherRefreshes, before.otherRefreshes) << "the other canvas did not change";
    click({600, 400});
    EXPECT_EQ(taps.count, 1);
    // The old place must miss. Moving the picture without moving the hit area would pass a check
    // of the drawing alone.
    click({200, 200});
    EXPECT_EQ(taps.count, 1) << "nothing left where the button was";
}

TEST_F(CanvasRefresh, ATreeThatChangesShapeWithoutAnyUiChangeIsLaidOutAgain) {
    Button& under = button("Under", {400, 300});
    Button& over = button("Over", {400, 300});
    TapCount underTaps(under), overTaps(over);
    idleFrames(2);
    click({400, 300});
    EXPECT_EQ(overTaps.count, 1) << "the later sibling is drawn on top";

    // No size, colour or position changes here, just the order of siblings, so the canvas has to
    // notice the shape of the tree itself.
    under.gameObject().setAsLastSibling();
    idleFrames(1);
    click({400, 300});
    EXPECT_EQ(underTaps.count, 1) << "reordered siblings draw and hit in their new order";

    // Moved to a canvas of its own, keeping its place on the screen.
    GameObject& otherRoot = world.createObject("Other");
    Canvas& other = otherRoot.addComponent<Canvas>();
    other.sortOrder = -1;
    // The new canvas settles while it is still empty, so the move is what brings the button into
    // it.
    idleFrames(2);
    under.gameObject().setParent(&otherRoot);
    idleFrames(1);
    // Two buttons of four vertices each. 12 would mean that both canvases drew the moved button,
    // and 4 that neither did.
    EXPECT_EQ(draw().vertices.size(), 8u) << "drawn once, by its new canvas";
    click({400, 300});
    // The moved button was the top one before. On a canvas with a lower sort order it now lies
    // under the other, so that one's count goes from 1 to 2.
    EXPECT_EQ(overTaps.count, 2) << "its new canvas is drawn below";
    ASSERT_EQ(other.elements().size(), 1u);
    EXPECT_EQ(other.elements()[0].graphic.get(), under.getComponent<Graphic>());
}

TEST_F(CanvasRefresh, AFadeShowsAndHidesTheGroupsBelowItWithoutALayout) {
    // Panel (group) > Row (group) > Icon, and a Badge whose group ignores the groups above it.
    RectTransform& panel = box(*root, "Panel", {0, 0}, {400, 400});
    CanvasGroup& panelGroup = panel.gameObject().addComponent<CanvasGroup>();
    RectTransform& row = box(panel.gameObject(), "Row", {0, 0}, {300, 100});
    CanvasGroup& rowGroup = row.gameObject().addComponent<CanvasGroup>();
    Image& icon = box(row.gameObject(), "Icon", {0, 0}, {50, 50}).gameObject().addComponent<Image>();
    RectTransform& badge = box(panel.gameObject(), "Badge", {100, 100}, {50, 50});
    badge.gameObject().addComponent<CanvasGroup>().ignoreParentGroups = true;
    Image& badgeImage = badge.gameObject().addComponent<Image>();
    idleFrames(2);
    // Gives no value both for an element that is not visible and for an image the canvas does not
    // list, so a test for no value cannot tell the two apart.
    auto shownAlpha = [&](const Image& image) -> std::optional<float> {
        for (const CanvasElement& e : canvas->elements())
            if (e.graphic.get() == &image) return e.visible ? std::optional<float>(e.group.alpha) : std::nullopt;
        return std::nullopt;
    };
    ASSERT_EQ(shownAlpha(icon), 1.f);

    const int64_t layouts = canvas->layoutCount();
    panelGroup.setAlpha(0.5f);
    rowGroup.setAlpha(0.5f);
    frame();
    // 0.5 * 0.5 is exact in a float, so plain equality is enough.
    EXPECT_EQ(shownAlpha(icon), 0.25f) << "alphas multiply down the tree";
    EXPECT_EQ(shownAlpha(badgeImage), 1.f) << "a group ignoring its parents keeps its own";

    panelGroup.setAlpha(0);
    frame();
    EXPECT_EQ(shownAlpha(icon), std::nullopt) << "faded out with its panel";
    EXPECT_EQ(shownAlpha(badgeImage), 1.f);
    // Four vertices in place of eight: a fully faded icon adds nothing to the list, not even
    // transparent corners.
    EXPECT_EQ(draw().vertices.size(), 4u) << "only the badge is drawn";

    // A fade in the same frame as a move: both show.
    panelGroup.setAlpha(1);
    // The row sat at the middle of its panel, so 50 to the right puts the icon's centre at (400 +
    // 50, 300). Its alpha is the panel's 1 times the 0.5 the row still has.
    row.transform().setLocalPosition({50, 0, 0});
    frame();
    EXPECT_EQ(shownAlpha(icon), 0.5f);
    DrawList2D list = draw();
    ASSERT_EQ(list.vertices.size(), 8u);
    expectNear((list.vertices[0].position + list.vertices[2].position) * 0.5f, {450, 300});
    // The count was taken before the first fade, so this covers all the steps above at once.
    EXPECT_EQ(canvas->layoutCount(), layouts) << "fades and moves place again, they lay nothing out";
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);
}

// What a refresh placed, to compare a partial layout with a whole one.
struct Placed {
    // The id of the graphic is kept and not a pointer, so a snapshot still compares after the
    // object is gone.
    ObjectId graphic;
    Vec2 corners[4];
    bool visible, hittable, interactable, blocks;
    float alpha;
    // Compares exactly, with no tolerance: a partial layout has to arrive at the very same numbers
    // as a whole one.
    bool operator==(const Placed& o) const {
        for (int i = 0; i < 4; ++i)
            if (corners[i] != o.corners[i]) return false;
        return graphic == o.graphic && visible == o.visible && hittable == o.hittable &&
               interactable == o.interactable && blocks == o.blocks && alpha == o.alpha;
    }
};

std::vector<Placed> placed(const Canvas& canvas) {
    // Copies the values out, because the next refresh changes the canvas's own list. Comparing two
    // such vectors checks the number and order of the elements as well as their places.
    std::vector<Placed> out;
    for (const CanvasElement& e : canvas.elements()) {
        Placed p{e.graphic.id(), {}, e.visible, e.hittable, e.group.interactable, e.group.blocksRaycasts, e.group.alpha};
        std::copy(e.corners, e.corners + 4, p.corners);
        out.push_back(p);
    }
    return out;
}

TEST_F(CanvasRefresh, APartLaidOutAgainIsPlacedAsAWholeLayoutWouldPlaceIt) {
    // A sell button with a label; a row fitted around its icons and label; a panel with a
    // column of items, each with a label.
    Button& sell = button("Sell", {200, 500});
    Text& sellLabel = box(sell.gameObject(), "Price", {0, 0}, {80, 30}).gameObject().addComponent<Text>();
    sellLabel.setText("12");
    RectTransform& row = box(*root, "Row", {0, 200}, {10, 10});
    auto& rowLayout = row.gameObject().addComponent<HorizontalLayoutGroup>();
    rowLayout.spacing = 4;
    auto& fitter = row.gameObject().addComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (const char* name : {"Coin", "Gem"}) box(row.gameObject(), name, {0, 0}, {30, 30}).gameObject().addComponent<Image>();
    Text& cash = box(row.gameObject(), "Cash", {0, 0}, {1, 1}).gameObject().addComponent<Text>();
    cash.setText("5");
    RectTransform& panel = box(*root, "Panel", {100, -100}, {300, 300});
    CanvasGroup& panelGroup = panel.gameObject().addComponent<CanvasGroup>();
    RectTransform& column = box(panel.gameObject(), "Column", {0, 0}, {200, 280});
    auto& columnLayout = column.gameObject().addComponent<VerticalLayoutGroup>();
    columnLayout.controlChildWidth = true;
    columnLayout.childForceExpandHeight = false;
    // An item is two objects, the box with its image and the label inside it.
    auto item = [&](const char* name) -> GameObject& {
        RectTransform& r = box(column.gameObject(), name, {0, 0}, {50, 40});
        r.gameObject().addComponent<Image>();
        box(r.gameObject(), "Label", {0, 0}, {40, 20}).gameObject().addComponent<Text>().setText(name);
        return r.gameObject();
    };
    GameObject& first = item("First");
    GameObject& second = item("Second");
    // A pointer and not a reference, as one case destroys this item and a later one points it at
    // the item added in its place. The cases capture the variable and see its current value.
    GameObject* third = &item("Third");
    GameObject* badge = nullptr;
    // Hidden at first: the last of the panel's children, and a panel after it.
    auto hidden = [&](GameObject& parent, const char* name) -> GameObject& {
        RectTransform& r = box(parent, name, {20, 20}, {30, 30});
        r.gameObject().addComponent<Image>();
        r.gameObject().setActive(false);
        return r.gameObject();
    };
    GameObject& lateInPanel = hidden(panel.gameObject(), "Late");
    GameObject& latePanel = hidden(*root, "LatePanel");
    idleFrames(3);
    const int64_t whole = canvas->laidOutObjects();
    // A direct refresh() lays out the whole tree, so the growth of the counter gives its size in
    // objects. It is the yardstick for the partial layouts below.
    canvas->refresh();
    const int64_t wholeTree = canvas->laidOutObjects() - whole;

    struct Case {
        const char* what;
        std::function<void()> change;
        int64_t laidOut;  // objects laid out again; -1: none; 0: not looked at
    };
    // The cases build on one another and must keep their order: the item is destroyed before
    // another is added, and the badge is made before it is destroyed. Where a count is given it
    // can be followed in the tree: a longer cash text lays out the row, its two icons and the
    // label, 4 in all, while a new price touches one label.
    const Case cases[] = {
        {"the sell button switched off", [&] { sell.gameObject().setActive(false); }, 0},
        {"the sell button switched on: it and its label", [&] { sell.gameObject().setActive(true); }, 2},
        {"its price changed: only the label", [&] { sellLabel.setText("1.5K"); }, 1},
        {"the cash grew: the row fits around it and moves its icons", [&] { cash.setText("125.5M"); }, 4},
        {"an item switched off: the column closes up", [&] { second.setActive(false); }, 0},
        {"and on again", [&] { second.setActive(true); }, 0},
        {"an item moved to the top", [&] { third->setAsFirstSibling(); }, 0},
        {"an item pushed out of place by a tween is put back", [&] { first.transform().setLocalPosition({5, 5, 0}); }, 0},
        {"an item destroyed", [&] { world.destroy(*third); }, 0},
        {"an item added", [&] { third = &item("Fourth"); }, 0},
        {"the panel no longer interactable", [&] { panelGroup.interactable = false; }, 0},
        {"the panel resized", [&] { panel.setSizeDelta({320, 260}); }, 0},
        {"the sell button moved", [&] { sell.transform().setLocalPosition({10, 10, 0}); }, 0},
        {"shown together: the panel's last child and the panel after it", [&] {
             // Switched on in the reverse of their order in the tree, yet the elements must end up
             // in tree order, as the comparison below checks. Each is a single object, which makes
             // 2.
             latePanel.setActive(true);
             lateInPanel.setActive(true);
         }, 2},
        {"the sell button drawn first: nothing is laid out", [&] { sell.gameObject().setAsFirstSibling(); }, -1},
        {"a badge added on top: only the badge", [&] { badge = &box(*root, "Badge", {50, 50}, {20, 20}).gameObject();
                                                        badge->addComponent<Image>(); }, 1},
        {"and destroyed", [&] { world.destroy(*badge); }, -1},
        {"two changes at once", [&] { sellLabel.setText("2"); column.setSizeDelta({180, 280}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, since the whole refresh at the end of the last one also added
        // to the counter.
        const int64_t before = canvas->laidOutObjects();
        c.change();
        frame();
        frame();  // a layout that moved things settles in the next look
        const int64_t laidOut = canvas->laidOutObjects() - before;
        if (c.laidOut != 0) {
            // Turns the -1 that stands for none into the 0 the counter should show.
            EXPECT_EQ(laidOut, std::max<int64_t>(c.laidOut, 0));
        }
        EXPECT_LT(laidOut, 2 * wholeTree) << "never more than the whole tree, twice";
        // Has to be taken before the refresh() below, which overwrites the result of the partial
        // layout with that of a whole one.
        const std::vector<Placed> partly = placed(*canvas);
        canvas->refresh();
        EXPECT_EQ(partly, placed(*canvas)) << "placed as a whole layout places it";
    }
}

TEST_F(CanvasRefresh, TheRootCanvasesFollowSwitchesParentsAndSortOrdersSetAsFields) {
    Button& below = button("Below", {400, 300});
    GameObject& holder = world.createObject("Holder");  // not a UI object
    // The second canvas hangs below a plain object, so it is a root although its object has a
    // parent.
    GameObject& otherRoot = world.createObject("Other", &holder);
    Canvas& other = otherRoot.addComponent<Canvas>();
    RectTransform& face = box(otherRoot, "Face", {0, 0}, {100, 50});
    face.gameObject().addComponent<Image>();
    Button& above = face.gameObject().addComponent<Button>();
    other.sortOrder = 1;
    TapCount belowTaps(below), aboveTaps(above);
    idleFrames(2);
    // Roots are listed from the lowest sort order to the highest. The last one is on top and gets
    // the tap.
    ASSERT_EQ(Canvas::roots(), (std::vector<Canvas*>{canvas, &other}));
    click({400, 300});
    EXPECT_EQ(aboveTaps.count, 1);

    other.sortOrder = -1;  // a plain field
    idleFrames(1);
    // The list has to be sorted again within one frame, although writing a field tells nobody
    // about it.
    EXPECT_EQ(Canvas::roots(), (std::vector<Canvas*>{&other, canvas}));
    click({400, 300});
    EXPECT_EQ(belowTaps.count, 1) << "the first canvas now draws on top";

    other.setEnabled(false);
    idleFrames(1);
    // A disabled canvas leaves the list altogether, and has to come back once it is enabled again.
    EXPECT_EQ(Canvas::roots(), (std::vector<Canvas*>{canvas}));
    other.setEnabled(true);
    idleFrames(1);
    EXPECT_EQ(Canvas::roots().size(), 2u);

    // An ancestor of the other canvas moved under the first: it becomes part of its tree.
    holder.setParent(root);
    // The holder now stands between the two canvases in the tree, and this makes it a UI object
    // like the ones around it.
    holder.addComponent<RectTransform>();
    idleFrames(1);
    // The other canvas is still enabled, but with a canvas above it is no longer a root. Left in
    // the list, it could draw its button a second time, giving 12 vertices in place of 8.
    EXPECT_EQ(Canvas::roots(), (std::vector<Canvas*>{canvas}));
    EXPECT_EQ(draw().vertices.size(), 8u) << "each button drawn once, by the first canvas";
}

}  // namespace
}  // namespace engine
