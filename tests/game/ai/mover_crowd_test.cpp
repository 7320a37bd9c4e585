// Movers on a real navigation surface and crowd: walks that other agents hold up.

#include "tests/engine/nav/nav_fixture.h"

#include "game/ai/ai_mover.h"

using namespace game;
using engine::Vec3;

namespace {

// A row of machines as a double room's second line has them: footprints of 1.4 x 1.0, 1.8
// apart, whose carves (plus the agent radius) run together, so the only way from the front of
// the first machine to behind it is round its left end.
struct MachineRow : engine::NavRoom {
    MachineRow() {
        for (float x : {0.f, 1.8f, 3.6f, 5.4f}) {
            engine::GameObject& footprint = room->createChild("Footprint");
            footprint.transform().setPosition({x, 0.6f, 0});
            footprint.transform().setLocalScale({1.4f, 1.2f, 1.0f});
            auto& obstacle = footprint.addComponent<engine::NavObstacle>();
            obstacle.shape = engine::NavObstacle::Shape::Box;
        }
    }
    // An operator as the level makes them.
    AI_Mover& worker(const char* name, Vec3 at) {
        engine::NavAgent& a = agent(name, at);
        a.speed = 3;
        a.acceleration = 20;
        a.angularSpeed = 720;
        a.radius = 0.35f;
        return a.gameObject().addComponent<AI_Mover>();
    }
};

// Seen in the Dipping Hall: one operator bound for the first machine's stand point comes
// round its left end while another, bound for a tray behind the row, comes the other way.
// They meet at the corner and press into each other, each one's only way on through the
// other. One must stand aside and let the other pass; had both stood aside together they
// would come back together and press on for good. The pair is tried with ids in every order
// and spacing, so no one of them is favoured by its id.
TEST(MoverCrowd, TwoWorkersPinnedAtAMachinesCornerGetPastEachOther) {
    constexpr float kStep = 0.1f;  // the simulator's frame
    for (unsigned spacing = 0; spacing < 8; ++spacing) {
        MachineRow r;
        r.frame(kStep);
        AI_Mover& up = r.worker("Up", {-0.94f, 0, -0.93f});
        AI_Mover* down = nullptr;
        for (int tries = 0; tries < 64 && !down; ++tries) {
            AI_Mover& candidate = r.worker("Down", {-1.17f, 0, -0.27f});
            if ((candidate.gameObject().id().index - up.gameObject().id().index) % 8 == spacing)
                down = &candidate;
            else
                candidate.gameObject().setActive(false);
        }
        ASSERT_NE(down, nullptr);
        r.frame(kStep);
        int upArrived = 0, downArrived = 0, bothAside = 0;
        up.WalkToPos({-0.7f, 0, 1.4f}, [&] { ++upArrived; });
        down->WalkToPos({-0.3f, 0, -1.0f}, [&] { ++downArrived; });
        int frames = 0;
        for (; frames < 200 && !(upArrived && downArrived); ++frames) {
            r.frame(kStep);
            if (up.IsYielding() && down->IsYielding()) ++bothAside;
        }
        EXPECT_EQ(upArrived, 1) << "spacing " << spacing;
        EXPECT_EQ(downArrived, 1) << "spacing " << spacing;
        // Held up for the stall time, one stands aside for its second, the other walks past.
        EXPECT_LT(frames * kStep, AI_Mover::kStalledSeconds + AI_Mover::kYieldSeconds + 2) << "spacing " << spacing;
        EXPECT_EQ(bothAside, 0) << "spacing " << spacing;
    }
}

}  // namespace
