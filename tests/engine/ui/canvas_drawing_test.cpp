/*
 * Checks the draw list that a canvas produces: corner positions, uvs, colours, text commands and
 * their order. A test builds images, texts or buttons under the fixture's root, calls draw() and
 * reads the list at fixed offsets, which works because a fully drawn image takes four vertices,
 * with 0 and 2 at opposite corners. Images follow one another, so vertices 4 and 8 belong to the
 * second and third image drawn. Radial fills have no such fixed shape, so their triangles are
 * measured instead. Where a test changes its objects in steps, a step starts from what the last
 * one left, and a new draw() is needed to see it.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// The screen area covered by a list's triangles.
float coveredArea(const DrawList2D& list) {
    // The sum is signed: a triangle wound the other way subtracts from it and overlapping
    // triangles count twice, so flipped or doubled triangles shift the result.
    float area = 0;
    // Testing i + 2 keeps the three reads in bounds for an empty list and for an index count that
    // is not a multiple of three.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
             c = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges. For (100, 100), (300, 100), (300, 200) it is 0.5 *
        // (200 * 100 - 0 * 200) = 10000, half of the 200 x 100 image.
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

struct CanvasDrawing : UiFixture {
    // A 200 x 100 image whose bottom-left corner is at screen (100, 100).
    Image& image(const char* name = "Image") {
        // box() places the centre relative to the middle of the screen, (400, 300). A centre at
        // (200, 150) with size 200 x 100 spans 100 to 300 across and 100 to 200 up.
        RectTransform& rect = box(*root, name, Vec2(200, 150) - Vec2(400, 300), {200, 100});
        return rect.gameObject().addComponent<Image>();
    }
};

TEST_F(CanvasDrawing, AnImageBecomesAQuadOverItsRectangle) {
    image().sprite = "Sprites/button_green";
    DrawList2D list = draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].sprite, "Sprites/button_green");
    expectNear(list.vertices[0].position, {100, 100});
    expectNear(list.vertices[2].position, {300, 200});
    EXPECT_FLOAT_EQ(coveredArea(list), 200 * 100);
}

TEST_F(CanvasDrawing, HorizontalAndVerticalFillsCoverTheFilledPartWithMatchingUvs) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Vec2 min, max, uvMin, uvMax;
    };
    // The uvs are cut along with the rectangle, so the sprite is cropped and not squeezed. Filling
    // half from the right keeps x from 200 to 300 and u from 0.5 to 1.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {100, 100}, {200, 200}, {0, 0}, {0.5f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, {200, 100}, {300, 200}, {0.5f, 0}, {1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, {100, 100}, {300, 150}, {0, 0}, {1, 0.5f}},
        {FillMethod::Vertical, FillOrigin::Top, {100, 150}, {300, 200}, {0, 0.5f}, {1, 1}},
    };
    Image& img = image();
    img.setFillAmount(0.5f);
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        DrawList2D list = draw();
        ASSERT_EQ(list.vertices.size(), 4u);
        expectNear(list.vertices[0].position, c.min);
        expectNear(list.vertices[2].position, c.max);
        expectNear(list.vertices[0].uv, c.uvMin);
        expectNear(list.vertices[2].uv, c.uvMax);
    }
}

TEST_F(CanvasDrawing, ARadialFillCoversItsShareOfTheRectangle) {
    Image& img = image();
    img.fillMethod = FillMethod::Radial360;
    for (FillOrigin origin : {FillOrigin::Bottom, FillOrigin::Left, FillOrigin::Top, FillOrigin::Right})
        for (bool clockwise : {true, false})
            for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.f}) {
                img.fillOrigin = origin;
                img.fillClockwise = clockwise;
                img.setFillAmount(amount);
                DrawList2D list = draw();
                // An eighth from the bottom must cover 2500, the triangle from the centre to the
                // middle of the bottom edge and on to a corner: 100 * 50 / 2. The sweep is thus
                // measured as if the rectangle were square; a true 45 degrees on the screen would
                // cover only 1250.
                EXPECT_NEAR(coveredArea(list), amount * 200 * 100, 0.5f)
                    << "origin " << int(origin) << " clockwise " << clockwise << " amount " << amount;
            }
}

TEST_F(CanvasDrawing, AQuarterRadialFillFromTheBottomClockwiseCoversTheLowerLeftQuarter) {
    Image& img = image();
    img.fillMethod = FillMethod::Radial360;
    img.setFillAmount(0.25f);
    DrawList2D list = draw();
    // The area alone cannot tell one quarter from another, so the vertices must also stay left of
    // and below the centre, (200, 150). Origin and direction are not set, which ties the test to
    // their defaults.
    for (const Vertex2D& v : list.vertices) {
        EXPECT_LE(v.position.x, 200.001f);
        EXPECT_LE(v.position.y, 150.001f);
    }
    EXPECT_NEAR(coveredArea(list), 5000, 0.5f);
}

TEST_F(CanvasDrawing, NestedGroupAlphaMultipliesAndAnEmptyFillOrInvisibleImageDrawsNothing) {
    RectTransform& outer = RectTransform::create(*root, "Outer");
    CanvasGroup& outerGroup = outer.gameObject().addComponent<CanvasGroup>();
    RectTransform& inner = RectTransform::create(outer.gameObject(), "Inner");
    CanvasGroup& innerGroup = inner.gameObject().addComponent<CanvasGroup>();
    Image& img = inner.gameObject().addComponent<Image>();
    img.setColor({1, 0, 0, 0.8f});
    outerGroup.setAlpha(0.5f);
    innerGroup.setAlpha(0.5f);
    DrawList2D list = draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Both groups count: 0.8 * 0.5 * 0.5 = 0.2. The red channel stays at 1, as a group fades alpha
    // alone.
    EXPECT_NEAR(list.vertices[0].color.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_EQ(list.vertices[0].color.r, 1.f);

    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(draw().vertices[0].color.a, 0.8f * 0.5f, 1e-6f);

    outerGroup.setAlpha(0);
    // Without this reset the inner group would ignore the outer alpha of 0 and the image would
    // still be drawn.
    innerGroup.ignoreParentGroups = false;
    EXPECT_TRUE(draw().vertices.empty());
    // Each cause of an empty list is undone before the next is tried, so that one cause cannot
    // hide the failure of another.
    outerGroup.setAlpha(1);
    img.setFillAmount(0);
    EXPECT_TRUE(draw().vertices.empty());
    img.setFillAmount(1);
    inner.gameObject().setActive(false);
    EXPECT_TRUE(draw().vertices.empty());
}

TEST_F(CanvasDrawing, SiblingIndexDecidesDrawOrderAndWhichImageIsHit) {
    Image& red = image("Red");
    red.setColor({1, 0, 0, 1});
    Image& blue = image("Blue");
    blue.setColor({0, 0, 1, 1});
    DrawList2D list = draw();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color.r, 1.f);
    EXPECT_EQ(list.vertices[4].color.b, 1.f);
    frame();
    // The point lies inside both images, which share one rectangle, so the order alone decides the
    // hit.
    EXPECT_EQ(events.raycast({150, 150}), &blue.gameObject());

    blue.gameObject().setAsFirstSibling();
    list = draw();
    EXPECT_EQ(list.vertices[0].color.b, 1.f);
    EXPECT_EQ(list.vertices[4].color.r, 1.f);
    frame();
    EXPECT_EQ(events.raycast({150, 150}), &red.gameObject());
}

TEST_F(CanvasDrawing, ParentsDrawBeforeChildrenAndLaterCanvasesOnTop) {
    Image& parent = image("Parent");
    RectTransform::create(parent.gameObject(), "Child")
        .gameObject()
        .addComponent<Image>()
        .setColor({0, 1, 0, 1});
    GameObject& popupRoot = world.createObject("Popups");
    Canvas& popups = popupRoot.addComponent<Canvas>();
    RectTransform::create(popupRoot, "Popup").gameObject().addComponent<Image>().setColor({0, 0, 1, 1});

    // The popup now comes first, at vertices 0 to 3, then the parent at 4 to 7 and its child at 8
    // to 11.
    popups.sortOrder = -1;
    DrawList2D list = draw();
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list.vertices[4].color, Color::white());
    EXPECT_EQ(list.vertices[8].color, (Color{0, 1, 0, 1}));
    popups.sortOrder = 1;
    EXPECT_EQ(draw().vertices[8].color, (Color{0, 0, 1, 1}));
    popups.setEnabled(false);
    EXPECT_EQ(draw().vertices.size(), 8u);
}

TEST_F(CanvasDrawing, APressedButtonIsTintedAndADisabledOneGreyed) {
    Button& b = button("Tinted", {400, 300});
    Image& img = *b.getComponent<Image>();
    // Yellow shows that the tint multiplies: red becomes 1 * 0.78 and blue stays 0. A tint that
    // replaced the colour would give blue a value too.
    img.setColor({1, 1, 0, 1});
    EXPECT_EQ(draw().vertices[0].color, (Color{1, 1, 0, 1}));
    press({400, 300});
    Color pressed = draw().vertices[0].color;
    EXPECT_NEAR(pressed.r, 0.78f, 1e-6f);
    EXPECT_EQ(pressed.b, 0.f);
    release({400, 300});
    b.setInteractable(false);
    EXPECT_NEAR(draw().vertices[0].color.a, 0.5f, 1e-6f);
}

TEST_F(CanvasDrawing, TextsBecomeTextCommandsScaledWithTheCanvas) {
    RectTransform& rect = box(*root, "Label", {0, 0}, {200, 40});
    Text& text = rect.gameObject().addComponent<Text>();
    text.setText("1.5K");
    text.fontSize = 20;
    text.align = TextAlign::MiddleRight;
    canvas->scaleFactor = 2;
    DrawList2D list = draw();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand2D& cmd = list.commands[0];
    EXPECT_EQ(cmd.kind, DrawCommand2D::Kind::Text);
    EXPECT_EQ(cmd.text, "1.5K");
    EXPECT_EQ(cmd.align, TextAlign::MiddleRight);
    EXPECT_NEAR(cmd.fontSize, 40, 1e-4f);
    // The 200 x 40 box doubles to 400 x 80 around the screen's middle: 400 - 200 = 200 and 300 -
    // 40 = 260.
    expectNear(cmd.rectMin, {200, 260});
    expectNear(cmd.rectMax, {600, 340});
}

}  // namespace
}  // namespace engine
