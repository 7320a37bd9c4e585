/*
 * Loads UI components from scene JSON and checks that the authored values reach the live objects,
 * then puts the same panel through layout, cloning and saving. The fixture registers the UI types
 * and installs the clone fixup before any scene is built. Its build helper parses text, fills a
 * scene that isn't live yet, activates it and returns the first root, leaving the number of
 * reported problems in a shared member. Most tests share one panel whose values differ from what
 * code would store unchanged, such as a fill of 1.5 or a slider value of 7.4, so that clamping and
 * rounding are covered.
 */
#include "engine/ui/ui_types.h"

#include "engine/anim/animated_properties.h"
#include "engine/log/log.h"
#include "engine/component_registry/component_registry.h"
#include "engine/render/screen.h"
#include "engine/scene_files/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A screen-space panel with one of every authored UI component.
const char* kPanel = R"({"objects": [{
  "name": "HUD",
  "components": [{"$type": "Canvas", "sortOrder": 7, "referenceResolution": [400, 300]},
                 {"$type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
  "children": [
    {"name": "Cover", "components": [
       {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"$type": "Image", "color": "#FF000080", "fillAmount": 1.5, "fillMethod": "Radial360",
        "fillOrigin": "Top", "sprite": "sprites/coin.png", "raycastTarget": false}]},
    {"name": "Label", "components": [
       {"$type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "anchoredPosition": [10, -20], "sizeDelta": [120, 30]},
       {"$type": "Text", "text": "Cash", "fontSize": 24, "align": "UpperLeft"}]},
    {"name": "Volume", "components": [
       {"$type": "Slider", "maxValue": 10, "minValue": 2, "wholeNumbers": true, "value": 7.4,
        "direction": "BottomToTop", "interactable": false, "fillRect": "HUD/Volume/Fill"},
       {"$type": "Button", "pressedColor": [0, 0, 1, 1], "targetGraphic": "HUD/Cover"}],
     "children": [{"name": "Fill", "components": [{"$type": "RectTransform"}]}]},
    {"name": "List", "components": [
       {"$type": "VerticalLayoutGroup", "padding": {"left": 4, "top": 6}, "spacing": 3,
        "childAlignment": "LowerRight", "controlChildWidth": true, "childForceExpandHeight": false},
       {"$type": "HorizontalLayoutGroup", "spacing": 9},
       {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}
  ]}]})";

// The log capture is declared before the world, so it is constructed first and destroyed last and
// covers the world's whole lifetime.
class UiTypesTest : public ::testing::Test {
protected:
    UiTypesTest() {
        registerUiTypes();
        ComponentRegistry::instance().installCloneFixup(world);
        // With the panel's reference width of 400, this width gives a canvas scale of 2, which the
        // placement test relies on.
        Screen::setSize(800, 600);
    }

    // Text that isn't valid JSON makes the parser throw, so it never shows up in the problem
    // count. That count covers valid JSON with unusable content, and each call overwrites it, so
    // check it before building again.
    GameObject& build(const char* text) {
        // The scene stays out of play until it is fully built, so its components don't start with
        // fields or references still unset.
        Scene& scene = world.createScene("ui", -1, World::Live::No);
        problems = buildScene(world, scene, SceneFileData{"ui.scene.json", nlohmann::json::parse(text)});
        world.activateScene(scene);
        return scene.root(0);
    }

    LogCapture log;
    World world;
    int problems = 0;
};

TEST_F(UiTypesTest, EveryAuthoredUiFieldReachesItsComponent) {
    GameObject& hud = build(kPanel);
    // A fatal check, because the lines below dereference components without testing them. The
    // captured log is printed to show what was reported.
    ASSERT_EQ(problems, 0) << ::testing::PrintToString(log.texts());

    EXPECT_EQ(hud.getComponent<Canvas>()->sortOrder, 7);
    EXPECT_EQ(hud.getComponent<Canvas>()->referenceResolution, Vec2(400, 300));
    EXPECT_FLOAT_EQ(hud.getComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_FALSE(hud.getComponent<CanvasGroup>()->blocksRaycasts);

    auto* cover = hud.find("Cover")->getComponent<Image>();
    EXPECT_FLOAT_EQ(cover->fillAmount(), 1.f) << "the fill is clamped like a fill set in code";
    EXPECT_EQ(cover->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(cover->fillOrigin, FillOrigin::Top);
    EXPECT_EQ(cover->sprite, "sprites/coin.png");
    EXPECT_FALSE(cover->raycastTarget);
    // The last two hex digits of the colour are its alpha: 80 in hexadecimal is 128 of 255.
    EXPECT_NEAR(cover->color().a, 128.f / 255.f, 1e-6f);

    auto* label = hud.find("Label")->getComponent<Text>();
    EXPECT_EQ(label->text(), "Cash");
    EXPECT_EQ(label->fontSize, 24);
    EXPECT_EQ(label->align, TextAlign::UpperLeft);

    GameObject& volume = *hud.find("Volume");
    auto* slider = volume.getComponent<Slider>();
    EXPECT_EQ(slider->minValue(), 2);
    EXPECT_EQ(slider->maxValue(), 10);
    // 7.4 lies inside the range 2 to 10 and rounds to 7. The JSON gives the maximum before the
    // minimum, so the result can't depend on the fields being written in range order.
    EXPECT_EQ(slider->value(), 7) << "whole numbers round the value";
    EXPECT_FALSE(slider->interactable());
    EXPECT_EQ(slider->direction, Slider::Direction::BottomToTop);
    // The reference is written as a path from the root and names a child that comes later in the
    // JSON, so it can be resolved only once that child exists.
    EXPECT_EQ(slider->fillRect.get(), volume.find("Fill")->getComponent<RectTransform>());
    auto* button = volume.getComponent<Button>();
    EXPECT_EQ(button->pressedColor, Color(0, 0, 1, 1));
    EXPECT_EQ(button->targetGraphic.get(), cover);

    GameObject& list = *hud.find("List");
    auto* vertical = list.getComponent<VerticalLayoutGroup>();
    EXPECT_EQ(vertical->padding.left, 4);
    EXPECT_EQ(vertical->padding.top, 6);
    EXPECT_EQ(vertical->spacing, 3);
    EXPECT_EQ(vertical->childAlignment, TextAlign::LowerRight);
    EXPECT_TRUE(vertical->controlChildWidth);
    EXPECT_FALSE(vertical->childForceExpandHeight);
    EXPECT_EQ(list.getComponent<HorizontalLayoutGroup>()->spacing, 9);
    EXPECT_EQ(list.getComponent<ContentSizeFitter>()->verticalFit, ContentSizeFitter::Fit::PreferredSize);
}

TEST_F(UiTypesTest, AuthoredPlacementPutsTheCoverOverTheScreenAndTheLabelAtItsCorner) {
    GameObject& hud = build(kPanel);
    // No frames run in this fixture, so the canvas has to be refreshed by hand before corners and
    // screen positions are read.
    hud.getComponent<Canvas>()->refresh();
    Vec2 corners[4];
    ASSERT_TRUE(hud.find("Cover")->getComponent<RectTransform>()->worldCorners(corners));
    EXPECT_EQ(corners[0], Vec2(0, 0));
    EXPECT_EQ(corners[2], Vec2(800, 600));
    // Scale 2 (800 / 400): the label's top-left pivot sits 10, 20 canvas units in from the corner.
    auto label = hud.find("Label")->getComponent<RectTransform>()->screenPosition();
    ASSERT_TRUE(label);
    // The offset (10, -20) doubles to (20, -40) and is measured from the top-left corner at (0,
    // 600), giving (20, 560).
    EXPECT_EQ(*label, Vec2(20, 600 - 40));
}

TEST_F(UiTypesTest, AClonedPanelKeepsItsSettingsAndItsSliderFillsItsOwnFill) {
    GameObject& hud = build(kPanel);
    RectTransform* originalFill = hud.find("Volume/Fill")->getComponent<RectTransform>();
    // Taken before the clone exists, as the baseline for showing that the copy leaves the original
    // alone.
    Vec2 originalAnchor = originalFill->anchorMax();

    GameObject& copy = world.instantiate(hud);
    auto* slider = copy.find("Volume")->getComponent<Slider>();
    EXPECT_EQ(slider->minValue(), 2);
    EXPECT_EQ(slider->maxValue(), 10);
    EXPECT_EQ(slider->value(), 7);
    // The reference must point inside the copy. If it still pointed at the original's fill, the
    // clone would look right until its value changed and then move the wrong bar.
    EXPECT_EQ(slider->fillRect.get(), copy.find("Volume/Fill")->getComponent<RectTransform>());
    // Going from 7 to 10 takes the slider from 5/8 of its range to the end, so a shared fill would
    // visibly move.
    slider->setValue(10);
    EXPECT_EQ(originalFill->anchorMax(), originalAnchor) << "the original's fill does not move";
    EXPECT_EQ(copy.find("Label")->getComponent<Text>()->text(), "Cash");
    EXPECT_EQ(copy.find("Label")->getComponent<RectTransform>()->pivot(), Vec2(0, 1));
    EXPECT_NEAR(copy.find("Cover")->getComponent<Image>()->color().a, 128.f / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(copy.getComponent<CanvasGroup>()->alpha(), 0.5f);
}

TEST_F(UiTypesTest, ASavedPanelReadsBackTheSame) {
    // Laid out first: the positions the canvas writes are part of what is saved.
    GameObject& hud = build(kPanel);
    hud.getComponent<Canvas>()->refresh();
    nlohmann::json saved = saveSceneFile({&hud});
    // The temporary string from dump lives until the end of this full expression, so the pointer
    // stays valid while build parses it.
    GameObject& again = build(saved.dump().c_str());
    EXPECT_EQ(problems, 0) << ::testing::PrintToString(log.texts());
    // The first panel was saved after a refresh, so the second needs one too before the two files
    // can match.
    again.getComponent<Canvas>()->refresh();
    EXPECT_EQ(saveSceneFile({&again}), saved);
}

TEST_F(UiTypesTest, BadUiValuesAreReportedAndKeepTheirDefaults) {
    GameObject& hud = build(R"({"objects": [{"name": "HUD", "components": [{"$type": "Canvas"}], "children": [
        {"name": "Icon", "components": [{"$type": "Image", "sprite": "sprites/none.png", "fillMethod": "Diagonal",
                                         "color": "pink"}]}]}]})");
    // One problem each for the sprite, the fill method and the colour. A bad field doesn't stop
    // the load: the object and its image still exist, with defaults in those three fields.
    EXPECT_EQ(problems, 3);
    auto* icon = hud.find("Icon")->getComponent<Image>();
    EXPECT_EQ(icon->sprite, "");
    EXPECT_EQ(icon->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(icon->color(), Color::white());
}

TEST_F(UiTypesTest, ClipsCanDriveAGroupsAlphaAndAnImagesFill) {
    GameObject& object = world.createObject("Panel");
    auto& group = object.addComponent<CanvasGroup>();
    auto& image = object.addComponent<Image>();
    // The lookup result is called straight away with the object and a value. The part of the name
    // before the dot picks the component, so two components on one object can be driven
    // separately.
    findAnimatedProperty("CanvasGroup.alpha")(object, 0.25f);
    findAnimatedProperty("Image.fillAmount")(object, 0.75f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);
}

}  // namespace
}  // namespace engine
