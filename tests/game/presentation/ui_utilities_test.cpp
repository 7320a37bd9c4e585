/*
 * Checks the UI helpers by starting an effect and stepping the fixture's frames past its expected
 * end. The helpers only start the work; the tweens and routines run by frame() carry it out, so
 * nothing progresses between a call and the next advance(). Waits usually run one or more 10 ms
 * frames beyond the nominal duration, so that rounding in the summed time can't leave an effect
 * just short of its end.
 */
#include "game/presentation/ui_utilities.h"
#include "engine/ui/rect_transform.h"
#include "game/pools/pool.h"
#include "game/pools/pools_manager.h"
#include "game/presentation/canvas_particle_manager.h"
#include "presentation_fixture.h"

#include <algorithm>

namespace game {
namespace {

// Member initialisers run after the base constructor, so the scene already exists here.
// `canvasObject` must stay declared before `rect`, which is created under it.
struct UiUtilitiesTest : PresentationFixture {
    engine::GameObject& canvasObject = world.createObject("Canvas");
    engine::RectTransform& rect = engine::RectTransform::create(canvasObject, "Panel");
};

TEST_F(UiUtilitiesTest, IncreaseNumberWritesWholeNumbersUpToTheEnd) {
    auto& text = rect.gameObject().addComponent<engine::Text>();
    UiUtilities::IncreaseNumber(text, 0, 250, 1);
    // Starts below zero so that a first shown value of 0 passes the not-decreasing check.
    long long last = -1;
    for (int i = 0; i < 105; ++i) {
        frame();
        const std::string& shown = text.text();
        // Needed before the digit check, because all_of accepts an empty string and stoll would
        // then throw.
        ASSERT_FALSE(shown.empty());
        ASSERT_TRUE(std::all_of(shown.begin(), shown.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << shown;
        long long value = std::stoll(shown);
        EXPECT_GE(value, last);
        last = value;
    }
    EXPECT_EQ(text.text(), "250");
}

TEST_F(UiUtilitiesTest, FadesScaleDownAndImageAlphaReachTheirEnds) {
    auto& group = rect.gameObject().addComponent<engine::CanvasGroup>();
    group.setAlpha(0);
    UiUtilities::FadeIn(rect, 0.2f, group);
    advance(0.21f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);
    UiUtilities::FadeOut(rect, 0.2f, group);
    // Stops halfway through the 0.2 s fade, so the tween is still there to be killed and the alpha
    // has not reached 0.
    advance(0.1f);
    EXPECT_EQ(tweens.kill(engine::TweenId(rect)), 1) << "the fade is known by its rect";
    EXPECT_GT(group.alpha(), 0.f);

    // A scale of 4 shows that ScaleDown sets the scale to 1 at once and shrinks from there, not
    // from the current scale.
    rect.transform().setLocalScale(engine::Vec3(4));
    UiUtilities::ScaleDown(rect);
    EXPECT_FLOAT_EQ(rect.transform().localScale().x, 1.f);
    advance(0.31f);
    EXPECT_FLOAT_EQ(rect.transform().localScale().x, 0.f);

    auto& image = rect.gameObject().addComponent<engine::Image>();
    world.time().timeScale = 0;
    UiUtilities::ImageAlpha(image, 0.2f, 0.25f);
    advance(0.21f);
    EXPECT_FLOAT_EQ(image.color().a, 0.25f) << "runs while the game is paused";
}

TEST_F(UiUtilitiesTest, SpawnedIconsStartOneAfterAnotherAndEachArrivesOnce) {
    auto& manager = world.createObject("CanvasParticleManager").addComponent<CanvasParticleManager>();
    int arrivals = 0;
    // Starts come 0.05 s apart, so the checks at 0.03, 0.07 and 0.12 s see one, two and three
    // icons. The first arrival falls by 0.62 s and the last by 0.82 s.
    UiUtilities::SpawnIconsWithAnim(manager, 3, {100, 100, 0}, {500, 400, 0}, "sprites/gem.png", 0.6f, 0.05f,
                                    0.1f, nullptr, 1, [&] { ++arrivals; });
    auto active = [&] {
        // Counts active children only, since a finished icon may stay under the manager as an
        // inactive object.
        size_t n = 0;
        for (size_t i = 0; i < manager.gameObject().childCount(); ++i)
            n += manager.gameObject().child(i).activeSelf();
        return n;
    };
    EXPECT_EQ(active(), 1u) << "under the flying-icon manager by default";
    advance(0.03f);
    EXPECT_EQ(active(), 1u);
    advance(0.04f);
    EXPECT_EQ(active(), 2u);
    advance(0.05f);
    EXPECT_EQ(active(), 3u);
    advance(0.5f);
    EXPECT_EQ(arrivals, 1);
    advance(0.2f);
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(active(), 0u);
}

}  // namespace
}  // namespace game
