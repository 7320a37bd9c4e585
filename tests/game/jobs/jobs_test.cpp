/*
 * Checks the worker jobs one at a time: putting, getting, converting, cutting straw and pulling
 * fruit, then the authored templates that combine them. A layered set of fixtures builds a room
 * with a task board and workers whose walker and animator are fakes, so a test decides when a
 * worker arrives by writing to the fake's state. Jobs reserve tasks on the board, shown by isBusy,
 * and hand products over through the worker's stack. Many checks concern timing: durations come
 * from the Tools upgrade and must hold in short and long frames alike.
 */
#include "tests/game/ai/ai_fixture.h"
#include "tests/game/production/production_fixture.h"

#include "engine/anim/anim_types.h"
#include "engine/assets/assets_root.h"
#include "engine/nav/nav_types.h"
#include "engine/log/log.h"
#include "engine/render/particle_burst.h"
#include "engine/scene_files/templates.h"
#include "game/jobs/ai_convert_product_state.h"
#include "game/jobs/ai_get_conveyor_state.h"
#include "game/jobs/ai_pull_move_cont.h"
#include "game/jobs/ai_pull_product_state.h"
#include "game/jobs/ai_put_conveyor_state.h"
#include "game/ai/ai_sleep_controller.h"
#include "game/jobs/ai_straw_cut_state.h"
#include "game/jobs/ai_wonder_around.h"
#include "game/jobs/job_types.h"
#include "game/spawners/fruit_spawner.h"
#include "game/production/product_converter_base.h"
#include "game/production/product_stack.h"
#include "game/spawners/pull_picker.h"
#include "game/selling/sell_socket.h"
#include "game/spawners/spawn_point_manager.h"
#include "game/spawners/spawner_types.h"
#include "game/spawners/straw_spawner.h"
#include "game/room_sfx/room_sfx_types.h"
#include "game/rooms/room_upgrade.h"

#include <cmath>

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

// Bundles one worker's components, which the world owns, with the states behind its fake walker
// and animator, which this struct owns. The fakes keep references to those states, so each state
// sits in its own allocation with a fixed address.
struct JobWorker {
    engine::GameObject* object = nullptr;
    AI_StateManager* machine = nullptr;
    AI_Mover* mover = nullptr;
    ProductStack* hands = nullptr;
    AI_SleepController* sleep = nullptr;
    std::unique_ptr<WalkerState> walker = std::make_unique<WalkerState>();
    std::unique_ptr<AnimState> anim = std::make_unique<AnimState>();
};

// The room's Tools upgrade is part of a room record, which outlives every object of a world.
struct ToolsRecord {
    RoomUpgrade tools;
};

struct JobsFixture : ToolsRecord, ProductionFixture {
    engine::GameObject& room = world.createObject("Room");
    AI_TaskManager& board = room.addComponent<AI_TaskManager>();
    // Held through unique_ptr so that a JobWorker& handed out earlier stays valid when another
    // worker is added and the vector grows.
    std::vector<std::unique_ptr<JobWorker>> workers;

    JobsFixture() {
        registerRoomSfxTypes();
        registerSpawnerTypes();
        registerJobTypes();
        engine::registerAnimTypes();  // the workers' animators
        engine::registerNavTypes();   // the plants' obstacles
        tools.upgradeType = RoomUpgradeType::Tools;
        // The second number is the duration in seconds: 4 at the first level, 2 after one upgrade.
        // The expected speeds and delays below are worked out from these.
        tools.upgradesAr = {{10, 4}, {20, 2}};
    }

    // An inactive worker; add its jobs, then start(worker, firstJob).
    JobWorker& worker(Vec3 at, std::string name = "Worker") {
        auto w = std::make_unique<JobWorker>();
        engine::GameObject& o = room.createChild(std::move(name));
        o.setActive(false);
        o.transform().setPosition(at);
        w->object = &o;
        w->machine = &o.addComponent<AI_StateManager>();
        w->mover = &o.addComponent<AI_Mover>();
        // The fake does not carry the worker anywhere; tests set its remaining or stopping
        // distance, and move the object themselves where position matters.
        w->mover->setAgent(std::make_unique<FakeWalker>(*w->walker));
        w->mover->setAnimator(std::make_unique<FakeAnim>(*w->anim));
        w->hands = &o.addComponent<ProductStack>();
        w->sleep = &o.addComponent<AI_SleepController>();
        workers.push_back(std::move(w));
        return *workers.back();
    }
    // The first job must be set before the object goes active, because the state machine enters it
    // on starting.
    void start(JobWorker& w, AI_State& first) {
        w.machine->_startState = first;
        w.object->setActive(true);
    }

    // Offers both directions on one object: a put task for when the point is empty and a get task
    // for when it holds a product.
    SellSocket& salePoint(Vec3 at, ProductId product = ProductId::Fruit) {
        engine::GameObject& o = room.createChild("SalePoint");
        o.setActive(false);
        o.transform().setPosition(at);
        o.addComponent<ProductStack>();
        o.addComponent<AI_PutConveyorTask>().managerAr = {&board};
        o.addComponent<AI_GetConveyorTask>().managerAr = {&board};
        SellSocket& socket = o.addComponent<SellSocket>();
        socket._productId = product;
        o.setActive(true);
        return socket;
    }

    // A task without a converter behind it, which is enough to see who reserves it, but not to run
    // a cycle.
    AI_ConvertProductTask& machineTask(Vec3 at, ProductId input) {
        engine::GameObject& o = room.createChild("Machine");
        o.setActive(false);
        o.transform().setPosition(at);
        auto& task = o.addComponent<AI_ConvertProductTask>();
        task.managerAr = {&board};
        task.productId = input;
        o.setActive(true);
        return task;
    }
};

TEST_F(JobsFixture, APutJobWithEmptyHandsSleepsAndNeverReservesASalePoint) {
    SellSocket& socket = salePoint({3, 0, 0});
    JobWorker& w = worker({0, 0, 0});
    auto& put = w.object->addComponent<AI_PutConveyorState>();
    put.productStack = *w.hands;
    start(w, put);
    // Long enough for several look-ups, so a reservation made and given up again would have had
    // its chance to send the walker off; the count of destinations stays 0.
    advance(0.2f);
    auto* task = socket.getComponent<AI_PutConveyorTask>();
    EXPECT_TRUE(task->CanBeTarget());
    EXPECT_FALSE(task->isBusy);
    EXPECT_TRUE(w.sleep->IsSleeping());
    EXPECT_EQ(w.walker->destinations, 0);

    // Filling the hands is all that changes, and the sleeping job has to notice it by itself
    // within 0.05 s.
    w.hands->SetProductObj(makeProduct(ProductId::Fruit));
    advance(0.05f);
    EXPECT_TRUE(task->isBusy) << "with a product in hand it takes the sale point";
    EXPECT_FALSE(w.sleep->IsSleeping());
    EXPECT_EQ(w.walker->destination, Vec3(3, 0, 0));
}

TEST_F(JobsFixture, AConvertWorkerWithEmptyHandsTakesOnlyMachinesOfNoInput) {
    AI_ConvertProductTask& fruitMachine = machineTask({1, 0, 0}, ProductId::Fruit);
    // The machine without input stands at 9 and the fruit machine at 1, so a choice by distance
    // alone would take the wrong one.
    AI_ConvertProductTask& freeMachine = machineTask({9, 0, 0}, ProductId::Non);
    JobWorker& empty = worker({0, 0, 0});
    auto& convert = empty.object->addComponent<AI_ConvertProductState>();
    convert.productStack = *empty.hands;
    start(empty, convert);
    advance(0.05f);
    EXPECT_FALSE(fruitMachine.isBusy) << "the nearer fruit machine is not for empty hands";
    EXPECT_TRUE(freeMachine.isBusy);

    // From 20 the fruit machine is 19 away and the other 11, so here too the nearer machine is the
    // wrong one.
    JobWorker& carrier = worker({20, 0, 0}, "Carrier");
    carrier.hands->SetProductObj(makeProduct(ProductId::Fruit));
    auto& convert2 = carrier.object->addComponent<AI_ConvertProductState>();
    convert2.productStack = *carrier.hands;
    start(carrier, convert2);
    advance(0.05f);
    EXPECT_TRUE(fruitMachine.isBusy) << "a fruit carrier takes the fruit machine, however far";
}

TEST_F(JobsFixture, AMachineOfNoInputRunsItsCycleForAnEmptyHandedWorker) {
    std::string milk = writeTemplate(
        "milk", R"({"name": "Milk", "components": [{"$type": "ProductObj", "_productId": "MilkBottle"}]})");
    engine::GameObject& machineObject = room.createChild("Cow");
    machineObject.setActive(false);
    machineObject.transform().setPosition({2, 0, 0});
    auto& machine = machineObject.addComponent<ProductConverterBase>();
    machine.newProductObj = engine::TemplateRef(milk);
    machine.setToolUpgrade(tools);
    auto& task = machineObject.addComponent<AI_ConvertProductTask>();
    task.managerAr = {&board};
    task.productId = ProductId::Non;
    machineObject.setActive(true);

    JobWorker& w = worker({0, 0, 0});
    // With a stopping distance above any distance used here, the worker counts as arrived without
    // moving.
    w.walker->stoppingDistance = 100;  // every walk arrives at once
    auto& convert = w.object->addComponent<AI_ConvertProductState>();
    convert.productStack = *w.hands;
    auto& put = w.object->addComponent<AI_PutConveyorState>();
    put.productStack = *w.hands;
    convert.nextState = put;
    // Capturing begins before the worker starts, so an error logged while the job is entered is
    // counted as well.
    engine::LogCapture log;
    start(w, convert);
    advance(0.1f);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0) << "empty hands are what this machine wants";
    EXPECT_TRUE(task.isBusy);
    // The worker stays in the convert job while the machine runs; the product and the change of
    // job wait for the finish call below.
    EXPECT_EQ(w.machine->CurState(), &convert);

    // No animator is set on this machine, so no clip raises the event and the test ends the cycle
    // by hand.
    machine.ANM_OnAnimationFinish();  // the work clip's last event
    advance(0.05f);
    ASSERT_TRUE(w.hands->HasProduct());
    EXPECT_EQ(w.hands->productId(), ProductId::MilkBottle);
    EXPECT_EQ(w.machine->CurState(), &put);
    EXPECT_FALSE(task.isBusy);
}

// Adds a straw bed of three stages and a cutter that is already at work when a test begins. Each
// cut moves the bed one stage on, and the third brings the bale.
struct StrawJobFixture : JobsFixture {
    StrawSpawner* bed = nullptr;
    AI_StrawCutState* cut = nullptr;
    JobWorker* cutter = nullptr;

    StrawJobFixture() {
        std::string bale = writeTemplate(
            "bale",
            R"({"name": "Bale", "components": [{"$type": "ProductObj", "_productId": "StrawBale"}]})");
        engine::GameObject& o = room.createChild("Straw");
        o.setActive(false);
        o.transform().setPosition({0, 0, 4});
        auto& task = o.addComponent<AI_StrawCutTask>();
        task.managerAr = {&board};
        bed = &o.addComponent<StrawSpawner>();
        // Task and spawner refer to each other's work, so both are on the object and linked before
        // it goes active.
        task._strawSpawner = *bed;
        bed->_productPref = engine::TemplateRef(bale);
        for (int i = 0; i < 3; ++i)
            bed->_strawStages.push_back({{&o.createChild("Stage" + std::to_string(i))}});
        o.setActive(true);
        cutter = &worker({3, 0, 0});
        cutter->walker->stoppingDistance = 100;  // every walk arrives at once
        cut = &cutter->object->addComponent<AI_StrawCutState>();
        cut->_productStack = *cutter->hands;
        cut->_attackDelay = 0.1f;
        // The cut job is given no next state here, yet it ends in this put job, so the worker must
        // have one.
        cutter->object->addComponent<AI_PutConveyorState>().productStack = *cutter->hands;
        start(*cutter, *cut);
        // Handed over after the start; the delay is expected to follow the upgrade from then on.
        cut->setToolUpgrade(tools);
    }
};

TEST_F(StrawJobFixture, TheFirstCutFollowsTheTurnAndLaterCutsComeAQuarterOfToolsApart) {
    // A quarter of the Tools value: 4 s / 4 = 1 s.
    EXPECT_FLOAT_EQ(cut->curCutDelay(), 1);
    double arrivedAt = -1;
    std::vector<double> cutTimes;
    int stage = 0;
    // 400 frames of 0.01 s leave room enough: the turn of 0.2 s, the first cut 0.11 s later and
    // two more at 1 s each end near 2.31 s.
    for (int i = 0; i < 400 && cutTimes.size() < 3; ++i) {
        frame();
        const double now = world.time().time;
        if (arrivedAt < 0 && cut->isArrived()) arrivedAt = now;
        // Cuts are noticed by comparing stages after each frame, so a recorded time is exact to
        // one frame; the tolerance of 0.015 allows one frame and a half.
        if (bed->stageIndex() != stage) {
            stage = bed->stageIndex();
            cutTimes.push_back(now);
        }
        if (stage == 3) break;
    }
    ASSERT_GE(arrivedAt, 0);
    ASSERT_EQ(cutTimes.size(), 3u);
    EXPECT_NEAR(arrivedAt, 0.2, 0.03) << "the turn takes 0.2 s";
    EXPECT_NEAR(cutTimes[0] - arrivedAt, 0.01 + 0.1, 0.015)
        << "Hit in the next frame, the cut after _attackDelay";
    EXPECT_NEAR(cutTimes[1] - cutTimes[0], 1, 0.015);
    EXPECT_NEAR(cutTimes[2] - cutTimes[1], 1, 0.015);

    // The bale first has to land before it can be picked up, so the hands are checked some time
    // after the last cut.
    advance(0.6f);
    EXPECT_EQ(cutter->hands->productId(), ProductId::StrawBale) << "the landed bale is picked up";
    EXPECT_EQ(cutter->machine->CurState(), cutter->object->getComponent<AI_PutConveyorState>());
}

// Adds a harvester with the parts a pull needs: the mover that walks it backwards, the picker that
// holds the object, and the tear effect. Idle wandering is present too, since the harvest job uses
// it while there is no fruit.
struct PullJobFixture : JobsFixture {
    JobWorker* harvester = nullptr;
    AI_PullMoveCont* pull = nullptr;
    BasePullObjectPicker* picker = nullptr;
    engine::ParticleBurst* tear = nullptr;
    AI_PullProductState* harvest = nullptr;
    AI_WonderAround* wander = nullptr;

    PullJobFixture() {
        harvester = &worker({0, 0, 0});
        engine::GameObject& o = *harvester->object;
        engine::GameObject& hand = o.createChild("Hand");
        tear = &o.createChild("Tear").addComponent<engine::ParticleBurst>();
        pull = &o.addComponent<AI_PullMoveCont>();
        pull->_tearPart = *tear;
        picker = &o.addComponent<BasePullObjectPicker>();
        picker->holdParent = hand;
        picker->charPivotPosition = o;
        // The picker starts and ends pulls through this component, so both have to act on the same
        // worker.
        picker->PullMoveCont = *pull;
        picker->productStack = *harvester->hands;
        wander = &o.addComponent<AI_WonderAround>();
        harvest = &o.addComponent<AI_PullProductState>();
        o.addComponent<AI_PutConveyorState>().productStack = *harvester->hands;
        start(*harvester, *harvest);
        pull->setToolUpgrade(tools);
    }
};

TEST_F(PullJobFixture, TheTearEffectShowsFromTheFourthPullOn) {
    engine::GameObject& stake = room.createChild("Stake");
    stake.transform().setPosition({0, 0, 5});
    auto& object = stake.addComponent<BasePullObject>();
    std::vector<bool> shown;
    // Each pass is one whole pull: setting the target counts it, one frame lets the effect show,
    // and switching off ends it. The count carries over from pull to pull, so passes 0 to 2 stay
    // without the effect and pass 3, the fourth pull, shows it.
    for (int i = 0; i < 5; ++i) {
        pull->SetTarget(object);
        frame();
        shown.push_back(tear->isPlaying());
        pull->SetActive(false);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(pull->curPullCount(), 5);
}

TEST_F(PullJobFixture, AnIdleHarvesterWandersUntilAFruitGrowsThenPullsItIntoItsHands) {
    // Keeps the wander walk from arriving, so the worker stays on its first destination while the
    // idle job goes on looking for fruit.
    harvester->walker->remainingDistance = 100;
    advance(0.05f);
    EXPECT_TRUE(wander->IsWondering());
    EXPECT_EQ(harvester->walker->destinations, 1);
    advance(0.5f);
    EXPECT_TRUE(harvester->mover->IsWalking()) << "the idle look-up must not stop the wander walk";
    EXPECT_TRUE(harvester->walker->enabled);
    EXPECT_TRUE(harvester->anim->bools["Walking"]);

    std::string fruitPath = writeTemplate(
        "fruit", R"({"name": "Fruit", "components": [{"$type": "ProductObj", "_productId": "Fruit"}]})");
    engine::GameObject& field = room.createChild("Field");
    // The two spots must exist before the manager goes active, and the manager before the plant
    // that takes a spot from it.
    field.setActive(false);
    field.createChild("A").transform().setPosition({0, 0, 4});
    field.createChild("B").transform().setPosition({4, 0, 4});
    auto& points = field.addComponent<SpawnPointManager>();
    field.setActive(true);
    engine::GameObject& plant = room.createChild("Plant");
    plant.setActive(false);
    // Moves Soil below SoilParent, which gives the path looked up for soilTr further down.
    plant.createChild("Soil").setParent(&plant.createChild("SoilParent"));
    auto& task = plant.addComponent<AI_PullTask>();
    task.managerAr = {&board};
    auto& fruit = plant.addComponent<FruitSpawner>();
    fruit.pointManager = points;
    fruit.soilTr = plant.find("SoilParent/Soil");
    fruit.pivotTr = plant.createChild("Pivot");
    // Distance over duration gives the speed checked below: 2 units / 4 s = 0.5 units per second.
    fruit.maxPullDistance = 2;
    fruit.productPref = engine::TemplateRef(fruitPath);
    plant.setActive(true);

    advance(0.05f);
    EXPECT_FALSE(wander->IsWondering()) << "work stops the wandering";
    EXPECT_TRUE(task.isBusy);
    // The fake walker moves nothing, so the worker is put 0.2 in front of the fruit by hand before
    // the walk is declared finished.
    harvester->object->transform().setPosition(fruit.PivotPosition() - Vec3(0, 0, 0.2f));
    harvester->walker->remainingDistance = 0;  // arrives
    advance(0.05f);
    EXPECT_TRUE(pull->IsMoving());
    EXPECT_FLOAT_EQ(pull->GetPullSpeed(), 0.5f) << "2 units over the Tools value of 4 s";
    // 5 s cover the 4 s of the pull and the pick-up after it.
    advance(5.f);
    EXPECT_FALSE(pull->IsMoving());
    EXPECT_EQ(harvester->hands->productId(), ProductId::Fruit);
    EXPECT_EQ(harvester->machine->CurState(), harvester->object->getComponent<AI_PutConveyorState>());
    EXPECT_FALSE(task.isBusy) << "the switch released the fruit";
}

// One long frame stands for the short frames it covers: a pull whose speed grows with its
// progress ends in the frame it completes, at the time short frames give it, whatever the
// order the worker and the pulled object update in.
TEST_F(PullJobFixture, APullTakesAsLongInLongFramesAsInShortOnes) {
    // Runs one pull at the given frame length and returns how long it took. It goes through the
    // picker directly, so neither walking nor the task board adds to the time.
    auto pullTime = [&](float frameSeconds, bool objectFirst) {
        engine::GameObject& stake = room.createChild("Stake");
        // A new child comes last, after the worker; moving it to the front makes the object update
        // first. The two orders are tried because worker and object depend on each other's
        // movement within a frame.
        if (objectFirst) stake.setAsFirstSibling();
        stake.transform().setPosition({0, 0, 5});
        auto& object = stake.addComponent<BasePullObject>();
        object.maxPullDistance = 2;
        // The factor rises in a straight line from 0.5 to 1.5 with the progress, so the speed
        // depends on the way already covered and a long frame taken at its starting speed would
        // lag behind.
        object.moveCurve = FloatCurve{{{0.f, 0.5f}, {1.f, 1.5f}}};
        harvester->object->transform().setPosition({0, 0, 0});
        setFrameSeconds(frameSeconds);
        const double start = world.time().time;
        double ended = -1;
        EXPECT_TRUE(picker->ManuelAdd(object, [&] { ended = world.time().time; }));
        // The limit stops a pull that never ends; ended then stays -1 and the result falls outside
        // the expected range.
        for (int i = 0; i < 2000 && ended < 0; ++i) frame();
        // Goes back to short frames and removes the stake, then runs a frame, so the next pull
        // does not meet the old object.
        setFrameSeconds(kStep);
        world.destroy(stake);
        frame();
        return ended - start;
    };
    for (bool objectFirst : {true, false}) {
        SCOPED_TRACE(objectFirst ? "the object updates first" : "the worker updates first");
        // 2 units at 0.5 u/s times a factor of 0.5 + rate: 4 ln 3 = 4.39 s.
        const double reference = pullTime(kStep, objectFirst);
        EXPECT_NEAR(reference, 4.0 * std::log(3.0), 0.02);
        for (float frameSeconds : {0.25f, 0.5f}) {
            // For 0.5 s frames the pull is due at 4.39 s and the next frame boundary is 4.5 s,
            // inside the allowed range from 4.39 up to 4.89 s.
            const double t = pullTime(frameSeconds, objectFirst);
            EXPECT_GE(t, reference - 1e-6) << "frames of " << frameSeconds << " s";
            EXPECT_LT(t, reference + frameSeconds)
                << "frames of " << frameSeconds << " s: the pull ends in the frame it completes";
        }
    }
}

// With the constant pull curve a pull lasts exactly the Tools seconds: it ends in the frame that
// reaches them, in short frames and in long ones, wherever the worker stands and whichever way
// it walks back. Positions far from the origin round every step, and a pull read back from
// them fell short of its distance and ended a frame late about half the time.
TEST_F(PullJobFixture, AConstantPullEndsInTheFrameThatReachesTheToolsSeconds) {
    // towardsObject has length 1 in each case, for example 0.6 and 0.8, so the object always
    // starts 1.5 units away and only place and direction vary.
    struct Case {
        Vec3 worker;
        Vec3 towardsObject;
    };
    const Case cases[] = {
        {{23.7f, 0, -41.3f}, {0, 0, 1}},   {{-57.1f, 0, 12.9f}, {1, 0, 0}},  {{8.3f, 0, 96.2f}, {-0.6f, 0, 0.8f}},
        {{-31.4f, 0, -77.7f}, {0.8f, 0, -0.6f}}, {{64.9f, 0, 3.1f}, {-0.28f, 0, -0.96f}}, {{-12.2f, 0, 49.5f}, {0.96f, 0, 0.28f}},
    };
    for (float frameSeconds : {kStep, 1.f / 60.f, 0.1f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "frames of " << frameSeconds << " s, worker at " << c.worker.x << ", "
                                            << c.worker.z);
            engine::GameObject& stake = room.createChild("Stake");
            stake.transform().setPosition(c.worker + 1.5f * c.towardsObject);
            auto& object = stake.addComponent<BasePullObject>();
            object.maxPullDistance = 2;
            harvester->object->transform().setPosition(c.worker);
            setFrameSeconds(frameSeconds);
            // The object has no curve set, so its speed stays the same and the 2 units take the 4
            // s of Tools.
            double ended = -1;
            ASSERT_TRUE(picker->ManuelAdd(object, [&] { ended = world.time().time; }));
            const double start = world.time().time;
            for (int i = 0; i < 2000 && ended < 0; ++i) frame();
            // The first step back is taken in the frame after the pull starts.
            const double frames = (ended - start) / double(frameSeconds);
            // Counts frames instead of seconds. The small subtraction absorbs float rounding:
            // 0.01f is slightly below 0.01, so 4 / 0.01f lies a hair above 400 and would round up
            // to 401. Frames of 0.1 s give 40 and of 1/60 s give 240.
            EXPECT_NEAR(frames, std::ceil(4.0 / double(frameSeconds) - 1e-3), 1e-3) << "4 s of Tools";
            setFrameSeconds(kStep);
            world.destroy(stake);
            frame();
        }
    }
}

// The cuts keep their beat in frames that do not divide it: a cut that comes only in the
// first frame after its time does not push the next one back.
struct StrawBeat : StrawJobFixture, ::testing::WithParamInterface<float> {};

TEST_P(StrawBeat, CutsKeepTheirBeatInFramesOfAnyLength) {
    const float frameSeconds = GetParam();
    // The straw fixture has already started the cutter, so turn, first delay and cuts all run in
    // frames of this length.
    setFrameSeconds(frameSeconds);
    std::vector<double> cuts;
    int stage = bed->stageIndex();
    for (int i = 0; i < 2000 && cuts.size() < 3; ++i) {
        frame();
        // At most one cut is recorded per frame, which is enough because the beat of 1 s is longer
        // than the longest frame used.
        if (bed->stageIndex() != stage) {
            stage = bed->stageIndex();
            cuts.push_back(world.time().time);
        }
    }
    ASSERT_EQ(cuts.size(), 3u);
    // Two beats of a quarter of Tools (1 s) from the first cut to the third.
    EXPECT_GT(cuts[2] - cuts[0], 2.0 - frameSeconds);
    // Each cut comes less than one frame after its due time, so the distance between two cuts can
    // differ from 2 s by less than one frame either way. If lateness were carried over, 0.3 s
    // frames would space the cuts 1.2 s apart and give 2.4 s, beyond the limit of 2.3 s.
    EXPECT_LT(cuts[2] - cuts[0], 2.0 + frameSeconds);
}

// 0.01 divides the beat of 1 s evenly and serves as the plain case; 0.3 and 0.45 do not.
INSTANTIATE_TEST_SUITE_P(FrameSeconds, StrawBeat, ::testing::Values(0.01f, 0.3f, 0.45f));

TEST_F(JobsFixture, ASalePointEmptiedUnderAWalkingWorkerIsOfferedAgainAfterItArrives) {
    SellSocket& socket = salePoint({5, 0, 0});
    // The point must hold a product before its get task is offered, so it is filled before the
    // worker starts looking.
    socket.SetProduct(makeProduct(ProductId::Fruit));
    JobWorker& w = worker({0, 0, 0});
    auto& get = w.object->addComponent<AI_GetConveyorState>();
    get.productStack = *w.hands;
    auto& put = w.object->addComponent<AI_PutConveyorState>();
    put.productStack = *w.hands;
    get.nextState = put;
    start(w, get);
    advance(0.05f);
    auto* task = socket.getComponent<AI_GetConveyorTask>();
    ASSERT_TRUE(task->isBusy);
    ProductObj* sold = socket.RemoveProduct();  // the player sells it meanwhile
    ASSERT_NE(sold, nullptr);
    advance(0.05f);
    // Emptying the point does not cancel the reservation; the worker finds out on arrival, and the
    // task is released then.
    EXPECT_TRUE(task->isBusy) << "still reserved while the worker walks";

    w.walker->remainingDistance = 0;
    // A single frame, so the release is seen before the worker can reserve something again.
    frame();
    EXPECT_FALSE(task->isBusy);
    EXPECT_FALSE(w.hands->HasProduct());
    EXPECT_EQ(w.machine->CurState(), &get) << "empty-handed, the worker stays on the job";
    // Puts the worker back on the way, so the new reservation can be observed instead of being
    // finished on the spot.
    w.walker->remainingDistance = 100;
    socket.SetProduct(makeProduct(ProductId::Fruit));
    advance(0.05f);
    EXPECT_TRUE(task->isBusy) << "offered again once the sale point holds a product";
}

TEST_F(PullJobFixture, ARaisedToolsLevelChangesTheNextPullTheCutDelayAndTheMachineAtOnce) {
    // Three users of the same upgrade are set up before it is raised, so the new values have to
    // reach components that already hold it.
    auto& cut = harvester->object->addComponent<AI_StrawCutState>();
    cut.setToolUpgrade(tools);
    engine::GameObject& machine = room.createChild("Mixer");
    auto& converter = machine.addComponent<ProductConverterBase>();
    converter.setToolUpgrade(tools);
    engine::GameObject& stake = room.createChild("Stake");
    auto& object = stake.addComponent<BasePullObject>();
    object.maxPullDistance = 2;
    EXPECT_FLOAT_EQ(cut.curCutDelay(), 1);
    EXPECT_FLOAT_EQ(converter.ProductionDur(), 4);

    // Moves Tools from 4 to 2 s. The cut delay follows as 2 / 4 = 0.5 s, the machine as 2 s, and
    // nobody is handed the upgrade again.
    ASSERT_TRUE(tools.Upgrade(false));
    EXPECT_FLOAT_EQ(cut.curCutDelay(), 0.5f);
    EXPECT_FLOAT_EQ(converter.ProductionDur(), 2);
    EXPECT_FLOAT_EQ(pull->targetDuration(), 2);
    // The speed is read from a pull begun after the upgrade: 2 units / 2 s = 1 unit per second.
    pull->SetTarget(object);
    EXPECT_FLOAT_EQ(pull->GetPullSpeed(), 1) << "2 units over 2 s";
}

TEST_F(JobsFixture, TheAuthoredSpawnerAndWorkerTemplatesBuildCleanlyAndComeAliveInARoom) {
    engine::setAssetsRoot(std::filesystem::path(FACTORY_SOURCE_DIR) / "assets");
    // Emptied after the root is set, so the templates are read from these assets and not taken
    // from an earlier load.
    engine::Templates::instance().clear();
    const char* paths[] = {
        "templates/production/FruitPlant.template.json", "templates/production/FruitField.template.json",
        "templates/production/StrawBed.template.json",   "templates/workers/Harvester.template.json",
        "templates/workers/StrawCutter.template.json",   "templates/workers/MachineOperator.template.json"};
    for (const char* path : paths) {
        // A new capture for each path ties a logged error to the template that caused it.
        engine::LogCapture log;
        EXPECT_NE(engine::Templates::instance().get(path), nullptr) << path;
        EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0) << path;
    }

    // Placed below the room, because the tasks inside look for their board there. Index 1 is the
    // fruit field and index 2 the straw bed.
    engine::GameObject& field = world.instantiate(*engine::Templates::instance().get(paths[1]), &room);
    world.instantiate(*engine::Templates::instance().get(paths[2]), &room).transform().setPosition({6, 0, 0});
    advance(0.05f);
    std::vector<FruitSpawner*> plants = field.getComponentsInChildren<FruitSpawner>();
    ASSERT_EQ(plants.size(), 2u);
    // Stops the test when a plant has no spot, as the next line reads both.
    ASSERT_TRUE(plants[0]->curPoint && plants[1]->curPoint);
    EXPECT_NE(plants[0]->curPoint.get(), plants[1]->curPoint.get()) << "each plant has its own spot";
    EXPECT_EQ(board.registeredCount<AI_PullTask>(), 2u) << "the plants' tasks found the room's board";
    EXPECT_EQ(board.registeredCount<AI_StrawCutTask>(), 1u);
    EXPECT_TRUE(plants[0]->pullTask()->IsAvailable());
}

}  // namespace
