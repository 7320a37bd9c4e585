/*
 * Follows floating texts through their life: the manager spawns one of a requested kind, it rises
 * and fades, then goes back under the manager as idle and is reused for the next request of that
 * kind. Because an instance is reused, the tests change its scale, colour or background and check
 * that nothing of that remains at the next use. Time moves only through advance(), and a text
 * spawned here lasts one second.
 */
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/presentation/floating_text_3d.h"
#include "game/presentation/floating_text_3d_icon.h"
#include "game/presentation/floating_text_manager.h"
#include "game/presentation/floating_text_ui.h"
#include "game/presentation/test_floating_text_manager.h"
#include "presentation_fixture.h"

namespace game {
namespace {

using engine::Vec3;

const engine::Color kRed{1, 0, 0, 1};

struct FloatingTextTest : PresentationFixture {
    engine::GameObject& button = world.createObject("Button");

    // Spawns with a rise of 100, a duration of 1 second, the colour red and scale 1, as a child of
    // the button. Giving the button itself as parent lets the test see the text leave it on
    // return.
    FloatingTextUI* spawnError(const std::string& text = "Not Enough") {
        return FloatingTextManager::Ins()->SpawnTextAtPos<FloatingTextUI>(text, button.transform().position(),
                                                                         100, 1, kRed, 1.f, &button);
    }
    static float alphaOf(FloatingTextUI& text) { return text.getComponent<engine::CanvasGroup>()->alpha(); }
    // Inactive children are searched too, so the label can be read whether or not its object is
    // showing. A kind without a label would be a null dereference.
    static const engine::Text& labelOf(engine::Component& text) {
        return *text.gameObject().getComponentInChildren<engine::Text>(engine::IncludeInactive::Yes);
    }
};

TEST_F(FloatingTextTest, ATextIsFullyVisibleFor70PercentFadesOutThenReturnsAndIsReusedAtFullOpacity) {
    button.transform().setPosition({300, 200, 0});
    FloatingTextUI* text = spawnError();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject().parent(), &button);
    EXPECT_EQ(labelOf(*text).text(), "Not Enough");
    EXPECT_EQ(labelOf(*text).color(), kRed);

    // Just before the 70 percent mark: still opaque, though already past half of its climb from
    // 200 to 300.
    advance(0.69f);
    EXPECT_FLOAT_EQ(alphaOf(*text), 1.f);
    EXPECT_GT(text->transform().position().y, 250.f);
    // 0.84 seconds in total, which lies inside the fade from 0.7 to 1.
    advance(0.15f);
    EXPECT_GT(alphaOf(*text), 0.f);
    EXPECT_LT(alphaOf(*text), 1.f);
    // 0.99 seconds in total: almost at the top and not yet returned. The next 0.02 take it past
    // the end.
    advance(0.15f);
    EXPECT_NEAR(text->transform().position().y, 300.f, 1.f) << "risen by 100";
    EXPECT_TRUE(text->gameObject().activeSelf());
    advance(0.02f);
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(text->gameObject().parent(), &FloatingTextManager::Ins()->gameObject());
    EXPECT_EQ(FloatingTextManager::Ins()->idleCount("FloatingTextUI"), 1u);

    // The same instance comes back, so opacity, text and position must all be set anew, and the
    // idle count falls to zero.
    FloatingTextUI* again = spawnError("Try Again Later");
    EXPECT_EQ(again, text);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(alphaOf(*again), 1.f);
    EXPECT_EQ(labelOf(*again).text(), "Try Again Later");
    EXPECT_TRUE(near(again->transform().position(), {300, 200, 0}));
    EXPECT_EQ(FloatingTextManager::Ins()->idleCount("FloatingTextUI"), 0u);
}

// The first text is still in use when the second is asked for, so it cannot be shared. Once both
// have ended, two are idle.
TEST_F(FloatingTextTest, TextsShownTogetherAreSeparateInstancesOfTheirKind) {
    FloatingTextUI* first = spawnError();
    FloatingTextUI* second = spawnError();
    EXPECT_NE(first, second);
    advance(1.05f);
    EXPECT_EQ(FloatingTextManager::Ins()->idleCount("FloatingTextUI"), 2u);
}

TEST_F(FloatingTextTest, AGivenScaleIsAppliedAndTheTemplateScaleComesBackOnReturn) {
    auto& manager = *FloatingTextManager::Ins();
    // Scale 5 is given explicitly; the template's own scale is 0.5, which must return with the
    // text so that a later spawn without a scale is not five units large.
    auto* text = manager.SpawnTextAtPos<FloatingText3D>("+1", {0, 2, 0}, 1, 1, std::nullopt, 5.f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject().parent(), &manager.gameObject()) << "no parent: the manager";
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 5.f);
    advance(1.05f);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 0.5f);
    // No colour and no scale are passed here, so whatever shows comes from the reset and not from
    // the arguments.
    auto* unscaled = manager.SpawnTextAtPos<FloatingText3D>("+1", {0, 2, 0});
    EXPECT_EQ(unscaled, text);
    EXPECT_FLOAT_EQ(unscaled->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(labelOf(*unscaled).color().a, 1.f) << "a world text fades by its label and is reset";
}

TEST_F(FloatingTextTest, AWorldTextFacesTheCameraWayWheneverItIsEnabled) {
    auto& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<engine::Camera>();
    cameraObject.transform().setEulerAngles({30, 45, 0});
    auto& manager = *FloatingTextManager::Ins();
    auto* text = manager.SpawnTextAtPos<FloatingText3D>("+1", {0, 0, 0});
    ASSERT_NE(text, nullptr);
    EXPECT_LT(engine::angleBetween(text->transform().rotation(), cameraObject.transform().rotation()), 0.01f);

    advance(1.05f);
    // The camera turns while the text is idle. The next spawn enables the same instance, so the
    // old pointer can be used to check that the rotation was taken again and not kept from the
    // first time.
    cameraObject.transform().setEulerAngles({10, -60, 0});
    manager.SpawnTextAtPos<FloatingText3D>("+1", {0, 0, 0});
    EXPECT_LT(engine::angleBetween(text->transform().rotation(), cameraObject.transform().rotation()), 0.01f);
}

// The kind's type name appears in the message, and the caller gets null, so callers have to check
// the result before using it.
TEST_F(FloatingTextTest, AKindWithoutATemplateLogsItsLineAndSpawnsNothing) {
    engine::LogCapture log;
    EXPECT_EQ(FloatingTextManager::Ins()->SpawnTextAtPos<FloatingText3DIcon>("+1", {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.contains("floating text of type (FloatingText3DIcon) not found"));
}

TEST_F(FloatingTextTest, ResetShowsTheBackgroundAgain) {
    FloatingTextUI* text = spawnError();
    auto* background = text->gameObject().find("Background")->getComponent<engine::Image>();
    // The setter returns the text itself, which allows calls to be chained.
    EXPECT_EQ(&text->SetBackgroundColor({0, 1, 0, 1}), text);
    EXPECT_EQ(background->color(), (engine::Color{0, 1, 0, 1}));
    // Hidden by hand while in use; the return after one second must switch it on again.
    background->setEnabled(false);
    advance(1.05f);
    EXPECT_TRUE(background->enabled());
}

TEST_F(FloatingTextTest, TheTestManagerHooksTheFirstButtonAndSpawnsBothTexts) {
    auto& clickable = button.addComponent<engine::Button>();
    auto& tester = world.createObject("Tester").addComponent<TestFloatingTextManager>();
    tester.transform().setPosition({0, 1, 0});
    // Gives the new tester a frame to hook itself to the button before the click is sent.
    frame();
    clickable.onClick.invoke();
    auto* uiText = button.getComponentInChildren<FloatingTextUI>();
    ASSERT_NE(uiText, nullptr);
    EXPECT_EQ(labelOf(*uiText).text(), "UI FLOATING TEXT");
    EXPECT_FLOAT_EQ(uiText->transform().localScale().x, 1.5f);

    // Calls the handler directly, so no camera or pointer has to be set up for it.
    tester.OnMouseDown();
    auto* worldText = FloatingTextManager::Ins()->gameObject().getComponentInChildren<FloatingText3D>();
    ASSERT_NE(worldText, nullptr);
    EXPECT_EQ(labelOf(*worldText).text(), "!THIS IS A FLOATING TEXT");
    // The tester stands at height 1, so the text starts 1.3 above it.
    EXPECT_NEAR(worldText->transform().position().y, 2.3f, 1e-4f);
    EXPECT_FLOAT_EQ(worldText->transform().localScale().x, 2.f);
}

}  // namespace
}  // namespace game
