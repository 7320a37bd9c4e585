/*
 * Checks where UI elements land on screen: world points projected through a camera, reparenting,
 * moves made through the transform, canvas scaling and world-space canvases. The fixture adds a
 * camera tagged as the main one, which the projection calls use when no camera is passed. Tests
 * change a position or the screen size, run a frame where the canvas has to catch up, and then
 * compare screen points or drawn vertices. The default canvas has scale 1 and its centre at (400,
 * 300), so an anchored offset adds directly to that point.
 */
#include "engine/render/camera.h"
#include "engine/ui/projection.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace engine {
namespace {

struct Placement : UiFixture {
    Camera* camera = nullptr;
    Placement() {
        GameObject& eye = world.createObject("Main Camera");
        eye.setTag("MainCamera");
        camera = &eye.addComponent<Camera>();
    }
};

// The camera keeps its default pose, so a point at z 10 on its axis lands in the middle of the
// screen and one at z -10 is behind it. A point that can't be projected comes back as an empty
// optional, which callers must test before dereferencing; passing a null camera gives the same
// result.
TEST_F(Placement, APointInFrontOfTheCameraProjectsAndOneBehindIsReported) {
    auto centre = worldToScreen({0, 0, 10});
    ASSERT_TRUE(centre);
    expectNear(*centre, {400, 300});
    auto right = worldToScreen({1, 0, 10});
    ASSERT_TRUE(right);
    EXPECT_GT(right->x, 400);
    EXPECT_FALSE(worldToScreen({0, 0, -10}));
    EXPECT_FALSE(worldToScreen({0, 0, 10}, nullptr));

    // Into a panel's space: the panel's pivot is at screen (600, 300).
    RectTransform& panel = box(*root, "Panel", {200, 0}, {100, 100});
    auto local = worldToLocal({0, 0, 10}, panel);
    ASSERT_TRUE(local);
    // The point projects to (400, 300) and the panel's pivot is at (600, 300), so the local offset
    // is -200 across.
    expectNear(*local, {-200, 0});
    EXPECT_FALSE(worldToLocal({0, 0, -10}, panel));
}

TEST_F(Placement, ReparentingThatKeepsTheWorldPositionKeepsTheScreenPosition) {
    RectTransform& left = box(*root, "Left", {-200, 0}, {200, 200});
    RectTransform& right = box(*root, "Right", {200, 100}, {100, 100});
    RectTransform& item = box(left.gameObject(), "Item", {30, 40}, {50, 50});
    Vec2 before = *item.screenPosition();
    expectNear(before, {230, 340});
    item.gameObject().setParent(&right.gameObject(), KeepWorldPosition::Yes);
    expectNear(*item.screenPosition(), before);
    // Right's centre is at (600, 400), so keeping the item at (230, 340) needs an offset of (-370,
    // -60). The frame that follows checks that the canvas doesn't move it again.
    expectNear(item.anchoredPosition(), {-370, -60});
    frame();
    expectNear(*item.screenPosition(), before);

    item.setScreenPosition({100, 50});
    frame();
    expectNear(*item.screenPosition(), {100, 50});
}

TEST_F(Placement, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& item = box(*root, "Item", {0, 0}, {50, 50});
    item.transform().setPosition({500, 350, 0});
    // The anchored position is read before a frame has run, so it must follow the transform at
    // once: (500, 350) less the canvas centre gives (100, 50).
    expectNear(item.anchoredPosition(), {100, 50});
    frame();
    expectNear(*item.screenPosition(), {500, 350});
}

TEST_F(Placement, AReferenceResolutionKeepsEdgeAnchoredElementsOnTheEdgeAfterAResize) {
    canvas->referenceResolution = {800, 600};
    RectTransform& badge = RectTransform::create(*root, "Badge");
    badge.setAnchors({1, 0.5f}, {1, 0.5f});
    badge.setPivot({1, 0.5f});
    badge.setSizeDelta({100, 50});
    badge.gameObject().addComponent<Image>();
    frame();
    Vec2 c[4];
    ASSERT_TRUE(badge.worldCorners(c));
    // The pivot is on the right edge at half height, so the badge's right side is at x 800 and its
    // top at 300 + 25.
    expectNear(c[2], {800, 325});

    Screen::setSize(1600, 900);
    frame();
    // The width ratio is 1600 / 800 = 2 and the height ratio 900 / 600 = 1.5; by default the width
    // decides. The badge therefore becomes 200 x 100 pixels around y 450, still touching the right
    // edge.
    EXPECT_FLOAT_EQ(canvas->scale(), 2);
    ASSERT_TRUE(badge.worldCorners(c));
    expectNear(c[0], {1400, 400});
    expectNear(c[2], {1600, 500});
    DrawList2D list = draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    expectNear(list.vertices[1].position, {1600, 400});

    // A value of 1 makes the height decide, so the scale becomes 1.5.
    canvas->matchWidthOrHeight = 1;
    frame();
    EXPECT_FLOAT_EQ(canvas->scale(), 1.5f);
}

TEST_F(Placement, AWorldSpaceCanvasIsProjectedHitAndHiddenBehindTheCamera) {
    GameObject& sign = world.createObject("Sign");
    Canvas& worldCanvas = sign.addComponent<Canvas>();
    worldCanvas.renderMode = Canvas::RenderMode::WorldSpace;
    sign.getComponent<RectTransform>()->setSizeDelta({200, 100});
    sign.transform().setPosition({0, 0, 10});
    // At this scale the 200 x 100 canvas is 2 x 1 world units, which puts its corners at x ±1 and
    // y ±0.5, the points projected below.
    sign.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform& face = RectTransform::create(sign, "Face");
    face.stretchToParent();
    face.gameObject().addComponent<Image>();
    Button& b = face.gameObject().addComponent<Button>();
    int clicks = 0;
    ScopedConnection c = b.onClick.connect([&] { ++clicks; });

    DrawList2D list = draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    Vec2 expectedMin = *worldToScreen({-1, -0.5f, 10}), expectedMax = *worldToScreen({1, 0.5f, 10});
    expectNear(list.vertices[0].position, expectedMin, 1e-2f);
    expectNear(list.vertices[2].position, expectedMax, 1e-2f);
    click({400, 300});
    EXPECT_EQ(clicks, 1);

    // Turning the camera around puts the sign behind it. Drawing, hit testing and corner queries
    // must all agree: no vertices, no further click and no corners.
    camera->transform().setEulerAngles({0, 180, 0});
    EXPECT_TRUE(draw().vertices.empty());
    click({400, 300});
    EXPECT_EQ(clicks, 1);
    Vec2 corners[4];
    EXPECT_FALSE(face.worldCorners(corners));
}

TEST_F(Placement, ASliderFollowsThePointerAndItsFill) {
    RectTransform& track = box(*root, "Slider", {0, 0}, {400, 40});  // screen x 200..600
    track.gameObject().addComponent<Image>();
    Slider& slider = track.gameObject().addComponent<Slider>();
    RectTransform& fill = RectTransform::create(track.gameObject(), "Fill");
    fill.stretchToParent();
    fill.gameObject().addComponent<Image>();
    slider.fillRect = &fill;
    slider.setRange(0, 10);
    float reported = -1;
    ScopedConnection c = slider.onValueChanged.connect([&](float v) { reported = v; });

    press({300, 300});
    // The press is 100 into a track of 400, a quarter of the range 0 to 10. The move to 500 gives
    // three quarters, and 900 is held at the end.
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_FLOAT_EQ(reported, 2.5f);
    input.queuePointerMove({500, 300});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    input.queuePointerMove({900, 300});
    frame();
    release({900, 300});
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1);

    slider.setWholeNumbers(true);
    slider.setValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.3f);
    frame();
    Vec2 corners[4];
    ASSERT_TRUE(fill.worldCorners(corners));
    // The fill's right anchor is at 0.3 of a track that starts at x 200 and is 400 wide: 200 + 120
    // = 320.
    EXPECT_NEAR(corners[2].x, 320, 1e-3f);

    slider.setInteractable(false);
    press({550, 300});
    release({550, 300});
    EXPECT_FLOAT_EQ(slider.value(), 3);
}

}  // namespace
}  // namespace engine
