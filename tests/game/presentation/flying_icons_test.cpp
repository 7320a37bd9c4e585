/*
 * Sends bursts of UI icons from a start to a target and checks their path, their size and the
 * callback that runs as each one arrives. The icons are children of the manager while they fly and
 * go back to a shared pool afterwards, so a second burst costs no new objects. Tests take handles
 * to the icons right after spawning, advance time, and then look at the same objects in flight or
 * in the pool.
 */
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/pools/pool.h"
#include "game/pools/pools_manager.h"
#include "game/presentation/canvas_particle_manager.h"
#include "game/presentation/particle_spawn_button.h"
#include "presentation_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

struct FlyingIconsTest : PresentationFixture {
    CanvasParticleManager& manager =
        world.createObject("CanvasParticleManager").addComponent<CanvasParticleManager>();
    int arrivals = 0;

    // Set here because the manager is created in code and has no scene data to give it an icon
    // template.
    FlyingIconsTest() { manager.prefUiImage = engine::TemplateRef(templatePath("PRF_ui_icon_fx")); }

    // A snapshot of the manager's children, active or not. Handles are used so that a test notices
    // if an icon is destroyed instead of returned.
    std::vector<Handle<GameObject>> icons() const {
        std::vector<Handle<GameObject>> out;
        for (size_t i = 0; i < manager.gameObject().childCount(); ++i)
            out.emplace_back(&manager.gameObject().child(i));
        return out;
    }
    // The pool is looked up by the icon's template. The manager and the template are dereferenced
    // unchecked, so both must exist.
    Pool& iconPool() {
        return *PoolsManager::Ins()->GetPool(
            *engine::Templates::instance().get(templatePath("PRF_ui_icon_fx")));
    }
};

// Distance of p from the line through a and b.
float offLine(Vec3 p, Vec3 a, Vec3 b) {
    // Takes the part of v along the line away and measures the rest. For a line from (0,0,0) to
    // (10,0,0) and p = (4,3,0), v is (4,3,0), the part along it is (4,0,0), and 3 is left. The
    // points a and b must differ, or there is no direction to normalize.
    Vec3 d = glm::normalize(b - a);
    Vec3 v = p - a;
    return glm::length(v - d * glm::dot(v, d));
}

TEST_F(FlyingIconsTest, WithAmountFiveOnCompleteRunsFiveTimesAndEveryIconGoesBackToItsPool) {
    manager.SpawnIconsWithAnim(5, {100, 100, 0}, {700, 500, 0}, "sprites/cash.png", nullptr, 1, 0.6f, 0.007f,
                               0.1f, [this] { ++arrivals; });
    auto spawned = icons();
    ASSERT_EQ(spawned.size(), 5u);
    for (auto& icon : spawned) {
        EXPECT_EQ(icon->getComponent<engine::Image>()->sprite, "sprites/cash.png");
        // Icons start at scale zero and grow, so none is visible in the frame it is spawned.
        EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.f);
    }
    // No icon may have arrived at 0.85 seconds, and the whole burst must be in by 0.95.
    advance(0.85f);
    EXPECT_EQ(arrivals, 0);
    advance(0.1f);
    EXPECT_EQ(arrivals, 5);
    for (auto& icon : spawned) {
        // A live handle proves that the icon was kept. It rests at the target, since going back to
        // the pool does not move it in the world.
        ASSERT_TRUE(icon);
        EXPECT_TRUE(iconPool().IsFree(*icon));
        EXPECT_TRUE(near(icon->transform().position(), {700, 500, 0}, 0.01f));
    }

    manager.SpawnIconsWithAnim(5, {100, 100, 0}, {700, 500, 0}, "sprites/cash.png");
    // Still five after ten icons have been flown.
    EXPECT_EQ(iconPool().createdCount(), 5u) << "a second burst reuses the icons";
}

// Each icon first bursts away from the start, so its flight is measured from where the burst left
// it and not from the start point. That also gives a line to measure against when start and end
// are equal.
TEST_F(FlyingIconsTest, IconsFlyStraightWhenStartEqualsEndAndBowOtherwise) {
    struct Case {
        Vec3 start, end;
        bool bowed;
    };
    const Case cases[] = {{{400, 300, 0}, {400, 300, 0}, false}, {{100, 300, 0}, {700, 300, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bowed ? "bowed" : "straight");
        manager.SpawnIconsWithAnim(4, c.start, c.end, "", nullptr, 1.5f, 0.6f, 0.007f, 0.1f,
                                   [this] { ++arrivals; });
        std::vector<Handle<GameObject>> flying;
        // Inactive children are left out, so that exactly the four icons of the current burst are
        // followed.
        for (auto& icon : icons())
            if (icon->activeSelf()) flying.push_back(icon);
        ASSERT_EQ(flying.size(), 4u);
        advance(0.31f);  // the burst and the spawn delay
        std::vector<Vec3> burst;
        for (auto& icon : flying) burst.push_back(icon->transform().position());

        float farthest = 0, largest = 0;
        for (int f = 0; f < 60; ++f) {
            frame();
            for (size_t i = 0; i < flying.size(); ++i) {
                // An icon that has arrived is back in the pool and no longer part of the flight.
                if (!flying[i]->activeSelf()) continue;
                farthest = std::max(farthest, offLine(flying[i]->transform().position(), burst[i], c.end));
                largest = std::max(largest, flying[i]->transform().localScale().x);
            }
        }
        if (c.bowed)
            EXPECT_GT(farthest, 10.f);
        else
            EXPECT_LT(farthest, 0.01f);
        // The target scale is 1.5, so the peak of the pulse is 3. The tolerance is needed because
        // the peak can fall between two frames.
        EXPECT_NEAR(largest, 3.f, 0.1f) << "the pulse reaches twice the target scale";
    }
    advance(0.1f);
    // Four icons in each of the two cases.
    EXPECT_EQ(arrivals, 8);
}

// A caller may hand out a reward in the callback, so it must run even when nothing can be shown.
// It runs at once, without time passing, and the error is logged once and not per icon.
TEST_F(FlyingIconsTest, WithoutAnIconTemplateTheArrivalsStillRunOncePerIcon) {
    manager.prefUiImage = {};
    engine::LogCapture log;
    manager.SpawnIconsWithAnim(3, {0, 0, 0}, {10, 10, 0}, "", nullptr, 1, 0.6f, 0.007f, 0.1f,
                               [this] { ++arrivals; });
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(icons().empty());
}

// After its object is destroyed the lookup gives null, so callers must expect that a scene has no
// manager.
TEST_F(FlyingIconsTest, TheManagerIsFoundInTheSceneAndNeverMade) {
    EXPECT_EQ(CanvasParticleManager::Ins(), &manager);
    world.destroy(manager.gameObject());
    frame();
    EXPECT_EQ(CanvasParticleManager::Ins(), nullptr);
}

TEST_F(FlyingIconsTest, TheSpawnButtonPlacesItselfAndItsTargetAndLogsEachArrival) {
    GameObject& target = world.createObject("Target");
    GameObject& buttonObject = world.createObject("SpawnButton");
    auto& clickable = buttonObject.addComponent<engine::Button>();
    auto& spawner = buttonObject.addComponent<ParticleSpawnButton>();
    spawner.amount = 3;
    spawner.targetPos = &target;
    // Capturing starts before the click, because the two positions are logged during it.
    engine::LogCapture log;
    clickable.onClick.invoke();
    Vec3 start = buttonObject.transform().localPosition(), end = target.transform().localPosition();
    // The positions are random, so only their ranges can be checked.
    EXPECT_GE(start.x, 0.f);
    EXPECT_LE(start.x, 100.f);
    EXPECT_GE(start.y, -500.f);
    EXPECT_LE(start.y, -400.f);
    EXPECT_GE(end.y, 500.f);
    EXPECT_LE(end.y, 600.f);
    advance(1.f);
    EXPECT_EQ(log.count("On Reach"), 3);
    // Two positions and three arrivals make five lines.
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Info), 5) << "both positions, then the arrivals";
}

}  // namespace
}  // namespace game
