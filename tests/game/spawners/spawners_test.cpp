/*
 * Checks spot hand-out, fruit pulling and regrowth, straw cutting, jelly strings and stalk bending
 * against worked numbers. Time moves when a test calls frame() or advance(), and a worker moves
 * when a test sets its position. A pull starts with ManuelAdd(), takes its progress from the
 * distance between worker and pivot, and is completed by a later frame, which calls the finish
 * callback and hands over the product if there is one. StrawFixture and JellyFixture hold null
 * pointers until makeBed() or makeLine() has run, so those calls come first.
 */
#include "spawners_fixture.h"

#include "engine/render/particle_burst.h"
#include "game/spawners/jelly_line.h"
#include "game/core/run_random.h"
#include "game/spawners/skinned_mesh_renderer.h"

#include <set>

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

// Once the held spot is freed all three are free, and leaving out the one just freed still leaves
// two to choose from. The seed makes the 300 draws repeatable.
TEST_F(SpawnersFixture, AFreedSpotIsNeverHandedStraightBackWhileAnotherIsFree) {
    SeedRunRandom(7);
    SpawnPointManager& points = field(3);
    engine::GameObject* spot = points.GetSpawnPoint();
    ASSERT_NE(spot, nullptr);
    std::set<engine::GameObject*> seen;
    for (int i = 0; i < 300; ++i) {
        points.FreeSpawnPoint(*spot);
        engine::GameObject* next = points.GetSpawnPoint();
        ASSERT_NE(next, spot) << "draw " << i;
        seen.insert(next);
        spot = next;
    }
    EXPECT_EQ(seen.size(), 3u) << "every spot is used over time";
}

// Here the choice is forced: with mine freed and other still taken, the third spot is the only one
// left that was not just given back.
TEST_F(SpawnersFixture, WithOneOtherFreeSpotTheFruitAlwaysTakesIt) {
    SpawnPointManager& points = field(3);
    engine::GameObject* mine = points.GetSpawnPoint();
    engine::GameObject* other = points.GetSpawnPoint();
    for (int i = 0; i < 50; ++i) {
        points.FreeSpawnPoint(*mine);
        engine::GameObject* next = points.GetSpawnPoint();
        ASSERT_NE(next, mine);
        ASSERT_NE(next, other);
        mine = next;
    }
    // The one free spot is the one freed last, in the final pass of the loop. The rule against
    // handing it straight back gives way when there is nothing else, so a plant is not left
    // without a place.
    EXPECT_EQ(points.freeCount(), 1u);
    EXPECT_NE(points.GetSpawnPoint(), nullptr) << "a single free spot is handed out";
    EXPECT_EQ(points.GetSpawnPoint(), nullptr) << "a full field hands out nothing";
}

// The slack is 0.3 and the full pull 2, so 1.3 away gives (1.3 - 0.3) / 2 = 0.5. Distances inside
// the slack give 0 and not a negative rate, while 6.3 gives 3: the rate is not capped at 1. The
// large y offsets must make no difference.
TEST_F(SpawnersFixture, PullProgressCountsOnlyHorizontalDistanceBeyondTheSlack) {
    struct Case {
        Vec3 offset;  // of the worker from the fruit pivot
        float rate;
    };
    const Case cases[] = {
        {{0.3f, 0, 0}, 0.f},  {{0, 7, 0.3f}, 0.f}, {{0.2f, -3, 0}, 0.f}, {{0, 0, 1.3f}, 0.5f},
        {{1.3f, 9, 0}, 0.5f}, {{0, 0, 2.3f}, 1.f}, {{0, 0, 6.3f}, 3.f},
    };
    SpawnPointManager& points = field(4);
    FruitSpawner& plant = fruit(points, 2, 2);
    frame();
    for (const Case& c : cases) {
        Puller p = puller(plant.PivotPosition() + c.offset);
        // Called directly, without ManuelAdd(), because the rate needs just a picker to measure
        // from. The worker already stands at its offset by then.
        plant.OnPullStart(*p.picker);
        EXPECT_NEAR(plant.GetCurPullRate(), c.rate, 1e-4f)
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        world.destroy(*p.object);
    }
}

TEST_F(SpawnersFixture, APulledFruitLandsInTheHandsAndRegrowsElsewhereAfterTheDelayPlusThreeSeconds) {
    SeedRunRandom(3);
    SpawnPointManager& points = field(3);
    FruitSpawner& plant = fruit(points, 2, 1);
    frame();
    frame();
    AI_PullTask& task = *plant.pullTask();
    ASSERT_TRUE(task.IsAvailable());
    engine::GameObject* firstSpot = plant.curPoint.get();
    // 0.1 lies within the slack of 0.3, so the fruit is held with no progress yet.
    Puller p = puller(plant.PivotPosition() + Vec3(0, 0, 0.1f));
    int finished = 0;
    ASSERT_TRUE(p.picker->ManuelAdd(plant, [&] { ++finished; }));
    EXPECT_FALSE(p.picker->ManuelAdd(plant, [] {})) << "a fruit under pull is refused";
    EXPECT_FALSE(task.IsAvailable()) << "sticking takes the task off the board";
    EXPECT_EQ(p.mover->targets, 1);

    p.object->transform().setPosition(plant.PivotPosition() + Vec3(0, 0, 1.2f));
    frame();
    EXPECT_EQ(finished, 0) << "0.9 of a unit beyond the slack is not yet a full pull";
    // 1.31 - 0.3 = 1.01, just over the full pull of 1. The extra hundredth keeps float rounding
    // from deciding the result.
    p.object->transform().setPosition(plant.PivotPosition() + Vec3(0, 0, 1.31f));
    frame();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p.mover->active);
    ASSERT_TRUE(p.hands->HasProduct());
    EXPECT_EQ(p.hands->productId(), ProductId::Fruit);
    EXPECT_FALSE(plant.IsPulling);

    // The delay of 2 s plus the fixed 3 s makes 5 s: 4.9 s falls short of it, and the further 0.2
    // s below goes past it.
    advance(4.9f);
    EXPECT_FALSE(task.IsAvailable()) << "still regrowing after 4.9 s";
    // The plant has moved to its new spot while still regrowing, and the spot it just left is not
    // chosen while others are free.
    EXPECT_NE(plant.curPoint.get(), firstSpot);
    advance(0.2f);
    EXPECT_TRUE(task.IsAvailable()) << "grown again after 2 s + 3 s";
}

// A maximum of zero or below cannot serve as a divisor, so the rate counts as full. The worker
// stands on the pivot, at distance 0, which would otherwise mean no progress at all.
TEST_F(SpawnersFixture, AFruitWithNoPullDistancePopsOutInTheFirstFrameOfThePull) {
    for (float maxPull : {0.f, -1.f}) {
        SpawnPointManager& points = field(3);
        FruitSpawner& plant = fruit(points, 2, maxPull);
        frame();
        Puller p = puller(plant.PivotPosition());
        int finished = 0;
        ASSERT_TRUE(p.picker->ManuelAdd(plant, [&] { ++finished; }));
        EXPECT_EQ(plant.GetCurPullRate(), 1.f) << maxPull;
        frame();
        EXPECT_EQ(finished, 1) << "the worker never moved, the pull is done all the same; max " << maxPull;
        EXPECT_TRUE(p.hands->HasProduct());
        // Both passes share one world, so the worker, plant and field are removed before the next
        // maximum is tried.
        world.destroy(*p.object);
        world.destroy(plant.gameObject());
        world.destroy(points.gameObject());
        frame();
    }
}

// The pull ends at (2 - 0.3) / 1 = 1.7, and regrowth starts in that frame with the 2 s delay. Had
// the later upgrade to 6 s applied to it, the fruit would need 9 s; 5.1 s is enough for 2 + 3.
TEST_F(SpawnersFixture, AGrowDelayUpgradeChangesTheNextRegrowthNotTheOneUnderWay) {
    SpawnPointManager& points = field(3);
    FruitSpawner& plant = fruit(points, 2, 1);
    RoomUpgrade& delay = growDelay({2, 6});
    plant.setGrowDelayUpgrade(delay);
    frame();
    Puller p = puller(plant.PivotPosition());
    ASSERT_TRUE(p.picker->ManuelAdd(plant, nullptr));
    p.object->transform().setPosition(plant.PivotPosition() + Vec3(0, 0, 2));
    frame();
    ASSERT_TRUE(delay.Upgrade(false));
    EXPECT_FLOAT_EQ(plant.curSpawnDelay(), 6);
    advance(5.1f);
    EXPECT_TRUE(plant.pullTask()->IsAvailable()) << "the regrowth under way kept its 2 s";
}

// Holds one bed and its parts. makeBed() appends to stages and armatures, so call it once per
// test. landed and lastBale are filled by the onCutEnd listener.
struct StrawFixture : SpawnersFixture {
    StrawSpawner* bed = nullptr;
    AI_StrawCutTask* task = nullptr;
    std::vector<engine::GameObject*> stages;
    std::vector<engine::GameObject*> armatures;
    int landed = 0;
    engine::GameObject* lastBale = nullptr;

    // Builds a bed at (5, 0, 5). stageCount is the number of cuts a bale takes, and armatureCount
    // the number of clumps that grow back; it may be 0.
    void makeBed(int stageCount, int armatureCount, float delay) {
        std::string bale = writeTemplate(
            "bale",
            R"({"name": "Bale", "components": [{"$type": "ProductObj", "_productId": "StrawBale"}]})");
        engine::GameObject& o = room.createChild("Straw");
        o.setActive(false);
        o.transform().setPosition({5, 0, 5});
        task = &o.addComponent<AI_StrawCutTask>();
        task->managerAr = {&board};
        bed = &o.addComponent<StrawSpawner>();
        task->_strawSpawner = *bed;
        bed->_productPref = engine::TemplateRef(bale);
        bed->_boneMid = o.createChild("BoneMid");
        for (int i = 0; i < stageCount; ++i) {
            stages.push_back(&o.createChild("Stage" + std::to_string(i)));
            bed->_strawStages.push_back({{stages.back()}});
        }
        for (int i = 0; i < armatureCount; ++i) {
            armatures.push_back(&o.createChild("Armature" + std::to_string(i)));
            bed->_armatures.emplace_back(armatures.back());
        }
        o.setActive(true);
        bed->setGrowDelayUpgrade(growDelay({delay}));
        bed->onCutEnd.add(&room, [this](engine::GameObject& b) {
            ++landed;
            lastBale = &b;
        });
        frame();
    }
    void checkRegrowth(float delay, int armatureCount, float wait);
    // Returns the index of the one visible stage, -1 if none is visible and -2 if several are.
    // With stages 0 and 2 on, shown goes from -1 to 0 and then to -2, where it stays, so an
    // overlap cannot pass for a valid index.
    int shownStage() const {
        int shown = -1;
        for (size_t i = 0; i < stages.size(); ++i)
            if (stages[i]->activeSelf()) shown = shown == -1 ? int(i) : -2;
        return shown;
    }
};

// The stage shown runs 0, 1, 2, none and back to 0. The second round proves that regrowth restores
// the whole cycle and not just the first cut.
TEST_F(StrawFixture, AThreeStageBedDropsABaleOnEveryThirdCut) {
    makeBed(3, 2, 3);
    EXPECT_EQ(shownStage(), 0);
    for (int round = 0; round < 2; ++round) {
        bed->CutStraw({5, 0, 0});
        EXPECT_EQ(shownStage(), 1);
        bed->CutStraw({5, 0, 0});
        EXPECT_EQ(shownStage(), 2);
        advance(0.6f);
        EXPECT_EQ(landed, round) << "the first two cuts only change the stage";
        EXPECT_TRUE(bed->CanCutStraw());
        bed->CutStraw({5, 0, 0});
        EXPECT_EQ(shownStage(), -1) << "past the last stage nothing shows";
        EXPECT_FALSE(bed->CanCutStraw());
        advance(0.6f);
        EXPECT_EQ(landed, round + 1);
        ASSERT_NE(lastBale, nullptr);
        // Taking off the bed's position and the landing height of 0.6 leaves the sideways throw,
        // which may be up to 2.5 long.
        const Vec3 flat = lastBale->transform().position() - Vec3(5, 0.6f, 5);
        EXPECT_NEAR(flat.y, 0, 1e-3f);
        EXPECT_LE(glm::length(flat), 2.5f + 1e-3f);
        advance(3.5f);
        EXPECT_TRUE(bed->CanCutStraw()) << "regrown in about the delay";
        EXPECT_EQ(shownStage(), 0);
    }
}

// Follows one regrowth in real time: a wait at full clump scale, then the clumps growing back one
// after another at about a second each, then a bed that can be cut again. With no clumps the
// middle part is skipped.
void StrawFixture::checkRegrowth(float delay, int armatureCount, float wait) {
    makeBed(1, armatureCount, delay);
    EXPECT_FLOAT_EQ(bed->respawnWait(), wait);
    // At this speed a wait counted in game time would end after a quarter of the expected real
    // time, and the loop below would catch it.
    world.time().timeScale = 4;  // the wait ignores the game speed
    bed->CutStraw({0, 0, 0});
    const double start = world.time().realTime;
    // Stops slightly short of the wait, so that the last frame does not run past it and find a
    // clump already shrunk.
    while (world.time().realTime - start < wait - 0.02) {
        frame();
        for (auto* a : armatures) ASSERT_FLOAT_EQ(a->transform().localScale().y, 1);
    }
    EXPECT_FALSE(bed->CanCutStraw()) << "still waiting";
    advance(0.05f);
    if (armatureCount > 1) {
        EXPECT_LT(armatures[0]->transform().localScale().y, 1) << "the first clump grows back";
        // When the wait ends the clumps drop to scale 0 together, but growth begins with the first
        // one.
        EXPECT_FLOAT_EQ(armatures[1]->transform().localScale().y, 0) << "the others wait their turn";
        while (world.time().realTime - start < wait + float(armatureCount) - 0.05) frame();
        EXPECT_FALSE(bed->CanCutStraw()) << "cuttable only once every clump is back";
    }
    advance(0.1f);
    EXPECT_TRUE(bed->CanCutStraw());
}

// Four clumps take 4 s of the 5, which leaves 1 s to wait.
TEST_F(StrawFixture, AFiveSecondDelayWithFourClumpsWaitsOneSecondThenRegrowsOverFour) {
    checkRegrowth(5, 4, 1);
}

// 2 - 4 would be negative, so the wait is held at 0.2 s. The four clumps still take their 4 s, and
// regrowth lasts about 4.2 s, longer than the delay itself.
TEST_F(StrawFixture, ATwoSecondDelayWithFourClumpsWaitsTheMinimumOfAFifth) {
    checkRegrowth(2, 4, 0.2f);
}

// With nothing to grow back, no time is taken off the delay and the wait is the full 2 s.
TEST_F(StrawFixture, ABedWithoutClumpsRegrowsAfterTheWholeDelay) {
    checkRegrowth(2, 0, 2);
}

struct JellyFixture : SpawnersFixture {
    JellyLineController* line = nullptr;
    JellyLineDeformer* chain = nullptr;
    SkinnedMeshRenderer* mesh = nullptr;

    // Builds a string under a mixer, with the line object at (0, 1, 2). Held is both the chain's
    // target and the part that swings, and the hide point sits on the mixer, outside the line. The
    // base scale of 2 keeps minScale a factor apart from the resulting scale.
    void makeLine(int bones, float minScale) {
        engine::GameObject& machine = room.createChild("Mixer");
        machine.transform().setPosition({0, 1, 0});
        engine::GameObject& o = machine.createChild("JellyLine");
        o.setActive(false);
        o.transform().setLocalPosition({0, 0, 2});
        engine::GameObject& parent = o.createChild("Line");
        engine::GameObject& hide = machine.createChild("Hide");
        engine::GameObject& start = parent.createChild("Start");
        engine::GameObject& held = parent.createChild("Held");
        held.transform().setLocalPosition({0, 0, 1});
        engine::GameObject& bonesObj = parent.createChild("Bones");
        chain = &parent.addComponent<JellyLineDeformer>();
        chain->_startPoint = start;
        chain->_targetPoint = held;
        chain->baseScale = 2;
        chain->minScale = minScale;
        for (int i = 0; i < bones; ++i)
            chain->pasteBoneAr.emplace_back(
                &bonesObj.createChild("B" + std::to_string(i)).addComponent<JellyLineBone>());
        mesh = &bonesObj.addComponent<SkinnedMeshRenderer>();
        line = &o.addComponent<JellyLineController>();
        line->lineParent = parent;
        line->hidePoint = hide;
        line->swingPart = held;
        line->doughBoneManager = *chain;
        line->maxPullDistance = 2;
        o.setActive(true);
        frame();
    }
};

// minScale multiplies baseScale: at full stretch a bone has 2 * 0.5 = 1, and at rate 0 it is back
// at 2. The rate of 1 corresponds to a blend shape weight of 100.
TEST_F(JellyFixture, AFullyStretchedStringThinsEveryBoneToMinScale) {
    makeLine(10, 0.5f);
    chain->UpdateDeform(1.f);
    for (const auto& bone : chain->pasteBoneAr) EXPECT_NEAR(bone->transform().localScale().x, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), 100);
    chain->UpdateDeform(0.f);
    for (const auto& bone : chain->pasteBoneAr) EXPECT_NEAR(bone->transform().localScale().x, 2.f, 1e-5f);
}

// The second call is dropped together with its callback and not queued. After 0.3 s the first tear
// is over, its callback has run once and the bone distance factor is back at 1.
TEST_F(JellyFixture, ASecondTearDuringTearingIsIgnored) {
    makeLine(4, 0.5f);
    int first = 0, second = 0;
    chain->OnTearUp([&] { ++first; });
    EXPECT_TRUE(chain->IsTearing());
    chain->OnTearUp([&] { ++second; });
    advance(0.3f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(chain->IsTearing());
    EXPECT_FLOAT_EQ(chain->boneDistanceFactor(), 1);
}

TEST_F(JellyFixture, SwingDoesNothingWhileTheStringIsHeldAndShowsItOtherwise) {
    makeLine(4, 0.5f);
    // The string starts hidden, so IsActive() turning true can only come from Swing().
    line->SetActive(false, false);
    Puller p = puller({0, 0, 3});
    ASSERT_TRUE(p.picker->ManuelAdd(*line, nullptr));
    EXPECT_EQ(line->stickState(), DoughStickState::Player);
    line->Swing();
    advance(0.4f);
    EXPECT_FALSE(line->IsActive()) << "held: Swing is ignored";

    // Far enough away to complete the pull. The tear returns the stick state to None, which is
    // what lets the second Swing() work.
    p.object->transform().setPosition({0, 0, 5.1f});
    int torn = 0;
    line->onTearUp.add(&room, [&] { ++torn; });
    advance(0.8f);
    EXPECT_EQ(torn, 1) << "the completed pull tears the string off and hides it";
    EXPECT_EQ(line->stickState(), DoughStickState::None);
    EXPECT_FALSE(p.hands->HasProduct()) << "the string carries no product";
    line->Swing();
    advance(0.4f);
    EXPECT_TRUE(line->IsActive());
    EXPECT_NEAR(line->lineParent->transform().localScale().x, 1, 1e-4f);
}

TEST_F(SpawnersFixture, TheStalkFollowsThePullRateAndSnapsBackWithoutAnimation) {
    engine::GameObject& o = room.createChild("Stalk");
    engine::GameObject& bone = o.createChild("Bone");
    engine::GameObject& target = o.createChild("BoneTarget");
    target.transform().setLocal({0, 2, 0}, engine::eulerToQuat({0, 0, 90}), Vec3(2));
    engine::GameObject& head = o.createChild("Head");
    engine::GameObject& hand = o.createChild("Hand");
    hand.transform().setPosition({0, 1, 3});
    auto& deformer = o.addComponent<FruitPullDeformer>();
    deformer.boneAr = {{bone, target, {}}};
    deformer.headBone = head;
    // Init() creates the Bone_StartTr object, which this setup does not make itself, and has to
    // run before sticking and deforming.
    deformer.Init();
    ASSERT_NE(o.find("Bone_StartTr"), nullptr);
    deformer.OnStick(hand.transform());
    deformer.UpdateDeform(0.5f);
    EXPECT_TRUE(near(bone.transform().localPosition(), {0, 1, 0}));
    EXPECT_TRUE(near(bone.transform().localScale(), Vec3(1.5f)));
    // The head stops 0.2 short of the hand, on the line from the hand at (0, 1, 3) back to the
    // stalk's origin.
    EXPECT_TRUE(near(head.transform().position(), Vec3(0, 1, 3) + glm::normalize(Vec3(0, -1, -3)) * 0.2f));
    deformer.UpdateDeform(4.f);
    EXPECT_TRUE(near(bone.transform().localPosition(), {0, 2, 0})) << "the blend stops at the stretched pose";
    // With false the pose is restored within the call, so the checks below need no frame.
    deformer.ResetDeform(false);
    EXPECT_TRUE(near(bone.transform().localPosition(), {0, 0, 0}));
    EXPECT_TRUE(near(bone.transform().localScale(), Vec3(1)));
    EXPECT_TRUE(near(head.transform().localPosition(), {0, 0, 0}));
}

}  // namespace
