/*
 * Checks that a shoes upgrade sets a worker's walking speed and its MoveSpeed animation value.
 * Upgrade levels are kept in the save tables, so each test starts a Game on a fresh folder and
 * runs one frame before it makes the upgrade. The mover writes into the fake walker and animator,
 * where the results are read.
 */
#include "ai_fixture.h"
#include "tests/support/test_folder.h"

#include "engine/app/frame_loop.h"
#include "engine/log/log.h"
#include "game/rooms/room_upgrade.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace game;
using namespace game::testing;

namespace {

std::filesystem::path freshFolder(const std::string& name) {
    return freshTestFolder("ai-" + name);
}

// A running game with save tables, for the room's upgrade levels.
struct Game {
    explicit Game(const std::string& name) : scenes(world), loop(world, scenes, input, app) {
        app.setPersistentDataPath(freshFolder(name));
        world.createScene("level");
        loop.setClock(engine::ClockMode::AsFastAsPossible);
    }
    // The scene manager is built from the world, and the loop from the other four, so loop has to
    // stay last.
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;
};

TEST(Mover, SpeedFollowsTheShoesUpgradeAndTheAnimationIsScaledByItsFirstLevel) {
    Game game("shoes");
    game.loop.runFrame();
    RoomUpgrade shoes;
    shoes.roomId = RoomId::Room1;
    shoes.upgradeType = RoomUpgradeType::Shoes;
    shoes.upgradesAr = {{0, 2.f}, {10, 3.f}, {20, 5.f}};
    const int startLevel = shoes._curLevel();
    ASSERT_GE(startLevel, 1);

    WalkerState walker;
    AnimState anim;
    auto& mover = game.world.createObject("Worker").addComponent<AI_Mover>();
    mover.setAgent(std::make_unique<FakeWalker>(walker));
    mover.setAnimator(std::make_unique<FakeAnim>(anim));
    mover.setShoesUpgrade(shoes);
    // Levels count from 1 and the array from 0. At start level 1 the speed is 2 and MoveSpeed 2 /
    // 2 = 1; after the upgrade they are 3 and 3 / 2 = 1.5.
    const float startValue = shoes.upgradesAr[size_t(startLevel - 1)].value;
    EXPECT_EQ(walker.speed, startValue);
    EXPECT_FLOAT_EQ(anim.floats["MoveSpeed"], startValue / 2.f);

    ASSERT_TRUE(shoes.Upgrade(false));
    const float raised = shoes.upgradesAr[size_t(startLevel)].value;
    // The mover is not told again: the upgrade itself brings the new speed.
    EXPECT_EQ(walker.speed, raised);
    EXPECT_FLOAT_EQ(anim.floats["MoveSpeed"], raised / 2.f);
}

TEST(Mover, AShoesUpgradeWithoutAPositiveFirstValueKeepsTheAnimationSpeed) {
    Game game("shoes-zero");
    game.loop.runFrame();
    RoomUpgrade shoes;
    shoes.upgradeType = RoomUpgradeType::Shoes;
    shoes.upgradesAr = {{0, 0.f}, {10, 0.f}, {20, 0.f}};
    WalkerState walker;
    AnimState anim;
    auto& mover = game.world.createObject("Worker").addComponent<AI_Mover>();
    mover.setAgent(std::make_unique<FakeWalker>(walker));
    mover.setAnimator(std::make_unique<FakeAnim>(anim));
    engine::LogCapture log;
    mover.setShoesUpgrade(shoes);
    // The first value is the divisor, so 0 cannot be used: one error is logged and MoveSpeed is
    // not written. count() is used because [] would add the entry.
    EXPECT_EQ(anim.floats.count("MoveSpeed"), 0u);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 1);
}

}  // namespace
