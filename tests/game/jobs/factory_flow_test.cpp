/*
 * Runs a small factory for two simulated minutes to show that its jobs fit together without a
 * worker getting stuck. Two harvesters pull fruit and put it on a sale point, an operator carries
 * it from there to a mixer and takes the jam to a second sale point, and the test plays the
 * customer who empties that one. Workers find their work through the room's task board and pass
 * products on through the stack in their hands. State changes are counted per worker, and the
 * longest gap between two of them tells whether somebody stood still.
 */
#include "tests/game/ai/ai_fixture.h"
#include "tests/game/production/production_fixture.h"

#include "game/jobs/ai_convert_product_state.h"
#include "game/jobs/ai_get_conveyor_state.h"
#include "game/jobs/ai_pull_move_cont.h"
#include "game/jobs/ai_pull_product_state.h"
#include "game/jobs/ai_put_conveyor_state.h"
#include "game/ai/ai_sleep_controller.h"
#include "game/jobs/ai_wonder_around.h"
#include "game/jobs/job_types.h"
#include "game/pools/pool_instantiate.h"
#include "game/spawners/fruit_spawner.h"
#include "game/production/product_converter_base.h"
#include "game/production/product_stack.h"
#include "game/spawners/pull_picker.h"
#include "game/selling/sell_socket.h"
#include "game/spawners/spawn_point_manager.h"
#include "game/spawners/spawner_types.h"
#include "game/room_sfx/room_sfx_types.h"
#include "game/rooms/room_upgrade.h"

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

// Walks its worker straight at `speed` toward the destination, once per frame, while enabled.
class StepWalker : public AI_Walker {
public:
    // The body is kept as a handle, because the walker is owned by a component of the very object
    // it moves.
    StepWalker(engine::World& world, engine::GameObject& body) : _world(world), _body(body) {}
    void setEnabled(bool enabled) override { _enabled = enabled; }
    void setDestination(engine::Vec3 target) override { _destination = target; }
    engine::Vec3 destination() const override { return _destination; }
    float stoppingDistance() const override { return 0.05f; }
    float radius() const override { return 0.35f; }
    // Besides answering, this call does the walking: the first call in a frame moves the body one
    // step, later calls in that frame only measure. A walker whose distance nobody asks for stands
    // still, and the position changes at the moment of the question, not at a fixed point of the
    // frame.
    float remainingDistance() const override {
        const engine::Time& time = _world.time();
        if (_enabled && time.frameCount != _movedFrame) {
            _movedFrame = time.frameCount;
            engine::Transform& t = _body->transform();
            engine::Vec3 to = _destination - t.position();
            // Height is ignored here and in the distance below, so the worker keeps its own y and
            // a target at another height can still be reached.
            to.y = 0;
            const float step = _speed * time.deltaTime;
            // A remaining way no longer than the step is taken whole, so the walker lands on the
            // target instead of swinging around it. This also keeps a zero vector away from
            // normalize, which has no direction to give for it.
            t.setPosition(t.position() + (glm::length(to) <= step ? to : glm::normalize(to) * step));
        }
        engine::Vec3 left = _destination - _body->transform().position();
        left.y = 0;
        return glm::length(left);
    }
    bool pathPending() const override { return false; }
    void setSpeed(float unitsPerSecond) override { _speed = unitsPerSecond; }

private:
    engine::World& _world;
    engine::Handle<engine::GameObject> _body;
    engine::Vec3 _destination{0, 0, 0};
    bool _enabled = false;
    float _speed = 3;
    // Mutable because the step is taken inside a const query; -1 matches no frame, so the first
    // one is not skipped.
    mutable int64_t _movedFrame = -1;
};

// The Start trigger leads from Idle to Work. The clip reports its end through
// ANM_OnAnimationFinish at 2 s, its full length, and exit time 1 then returns the state to Idle,
// ready for the next Start. The Speed parameter scales the clip, so at 2 the work takes 1 s.
constexpr char kMachineAnimator[] = R"({
  "parameters": [{"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
  "clips": [{"name": "Work", "length": 2, "events": [{"time": 2, "handler": "ANM_OnAnimationFinish"}]}],
  "states": [{"name": "Idle"}, {"name": "Work", "clip": "Work", "speedParameter": "Speed"}],
  "defaultState": "Idle",
  "transitions": [{"from": "Idle", "to": "Work", "conditions": [{"parameter": "Start", "mode": "if"}]},
                  {"from": "Work", "to": "Idle", "exitTime": 1}]})";

// A base class listed before the production fixture, so the upgrades are built before the world
// and destroyed after it, while spawners and machines in that world refer to them.
struct Records {
    RoomUpgrade tools, growDelay;
};

struct FactoryFlow : Records, ProductionFixture {
    engine::GameObject& room = world.createObject("Room");
    AI_TaskManager& board = room.addComponent<AI_TaskManager>();
    std::vector<AI_StateManager*> workers;
    std::vector<int> switches;

    FactoryFlow() {
        registerRoomSfxTypes();
        registerSpawnerTypes();
        registerJobTypes();
        tools.upgradeType = RoomUpgradeType::Tools;
        // The second number of a level is its value: Tools stands at 1 s and the grow delay at 8
        // s.
        tools.upgradesAr = {{10, 1}};
        growDelay.upgradeType = RoomUpgradeType::FruitGrowDelay;
        growDelay.upgradesAr = {{10, 8}};
    }

    // Returns the worker still inactive. The caller adds the jobs, sets _startState and then
    // activates it, since the state machine needs its first job when it starts.
    engine::GameObject& worker(std::string name, Vec3 at) {
        engine::GameObject& o = room.createChild(std::move(name));
        o.setActive(false);
        o.transform().setPosition(at);
        auto& machine = o.addComponent<AI_StateManager>();
        auto& mover = o.addComponent<AI_Mover>();
        mover.setAgent(std::make_unique<StepWalker>(world, o));
        o.addComponent<ProductStack>().stackPosParent = o.createChild("Hand");
        o.addComponent<AI_SleepController>();
        const size_t index = workers.size();
        workers.push_back(&machine);
        switches.push_back(0);
        // The slot holds an index and not a pointer into switches, because that vector may move
        // its storage when the next worker is added.
        machine.onStateChange.connect([this, index](AI_State&) { ++switches[index]; }).connected();
        return o;
    }

    SellSocket& salePoint(Vec3 at, ProductId product, bool offerPickup) {
        engine::GameObject& o = room.createChild("SalePoint");
        o.setActive(false);
        o.transform().setPosition(at);
        o.addComponent<ProductStack>();
        o.addComponent<AI_PutConveyorTask>().managerAr = {&board};
        auto& get = o.addComponent<AI_GetConveyorTask>();
        if (offerPickup) get.managerAr = {&board};
        SellSocket& socket = o.addComponent<SellSocket>();
        socket._productId = product;
        o.setActive(true);
        return socket;
    }
};

TEST_F(FactoryFlow, TwoMinutesOfASmallFactoryKeepProductsFlowingWithNoWorkerStuck) {
    const std::string fruitPath = writeTemplate(
        "fruit", R"({"name": "Fruit", "components": [{"$type": "ProductObj", "_productId": "Fruit"}]})");
    const std::string jamPath = writeTemplate(
        "jam", R"({"name": "Jam", "components": [{"$type": "ProductObj", "_productId": "FruitJar"}]})");

    engine::GameObject& field = room.createChild("Field");
    engine::GameObject& spots = field.createChild("Spots");
    // The spots stay inactive until all four exist, so that the manager finds the full set when it
    // comes alive.
    spots.setActive(false);
    for (Vec3 p : {Vec3(-6, 0, 6), Vec3(-3, 0, 6), Vec3(-6, 0, 9), Vec3(-3, 0, 9)})
        spots.createChild("Spot").transform().setPosition(p);
    spots.addComponent<SpawnPointManager>();
    spots.setActive(true);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& plant = field.createChild("Plant");
        plant.setActive(false);
        plant.createChild("SoilParent").createChild("Soil");
        // The task names no board in managerAr, and neither does the mixer's; the flow depends on
        // them finding the one on the room above them.
        plant.addComponent<AI_PullTask>();
        auto& spawner = plant.addComponent<FruitSpawner>();
        spawner.soilTr = *plant.find("SoilParent/Soil");
        spawner.pivotTr = plant.createChild("Pivot");
        spawner.productPref = engine::TemplateRef(fruitPath);
        plant.setActive(true);
        spawner.setGrowDelayUpgrade(growDelay);
    }

    // The fruit point is the buffer between harvesters and operator, filled by one side and
    // emptied by the other; the second point takes the finished jars.
    salePoint({0, 0, 0}, ProductId::Fruit, true);
    SellSocket& shop = salePoint({4, 0, 0}, ProductId::FruitJar, false);

    engine::GameObject& mixer = room.createChild("Mixer");
    mixer.setActive(false);
    mixer.transform().setPosition({2, 0, 2});
    auto& anim = mixer.addComponent<engine::Animator>();
    anim.setController(controller(kMachineAnimator));
    auto& converter = mixer.addComponent<ProductConverterBase>();
    converter.animator = anim;
    converter.convertAnim = "Work";
    converter.newProductObj = engine::TemplateRef(jamPath);
    converter.productInPos = mixer.createChild("In");
    converter.productOutPos = mixer.createChild("Out");
    converter.productOutPos->transform().setLocalPosition({1, 0, 0});
    auto& mixTask = mixer.addComponent<AI_ConvertProductTask>();
    // The mixer asks for fruit, so it is work for an operator who carries one and not for empty
    // hands.
    mixTask.productId = ProductId::Fruit;
    mixTask.waitPos = mixer.createChild("Wait");
    // The operator's place lies in front of the machine: 1.5 back from (2, 0, 2) is (2, 0, 0.5),
    // on the side of the two sale points.
    mixTask.waitPos->transform().setLocalPosition({0, 0, -1.5f});
    mixer.setActive(true);
    converter.setToolUpgrade(tools);

    for (int i = 0; i < 2; ++i) {
        engine::GameObject& o = worker("Harvester" + std::to_string(i), {-1.f - float(i), 0, 2});
        auto& cont = o.addComponent<AI_PullMoveCont>();
        // A fixed pull of 1 s keeps the harvesters independent of the Tools upgrade, which is
        // given to the mixer alone.
        cont._useFixedDuration = true;
        cont._fixedDuration = 1;
        auto& picker = o.addComponent<BasePullObjectPicker>();
        picker.holdParent = *o.find("Hand");
        picker.charPivotPosition = o;
        picker.PullMoveCont = cont;
        picker.productStack = *o.getComponent<ProductStack>();
        o.addComponent<AI_WonderAround>().walkAroundPivot = room;
        auto& harvest = o.addComponent<AI_PullProductState>();
        auto& put = o.addComponent<AI_PutConveyorState>();
        put.productStack = *o.getComponent<ProductStack>();
        // Harvest and put form a closed loop of two jobs. Nothing is set on the harvest job here,
        // so its way to the put job comes from the worker's own components.
        put.nextState = harvest;
        o.getComponent<AI_StateManager>()->_startState = harvest;
        o.setActive(true);
    }
    engine::GameObject& op = worker("Operator", {2, 0, 0});
    ProductStack& opHands = *op.getComponent<ProductStack>();
    auto& take = op.addComponent<AI_GetConveyorState>();
    auto& convert = op.addComponent<AI_ConvertProductState>();
    auto& deliver = op.addComponent<AI_PutConveyorState>();
    // All three jobs share one stack: what the first picks up is what the next feeds to the
    // machine, and the jam comes back into the same hands for delivery.
    take.productStack = opHands;
    convert.productStack = opHands;
    deliver.productStack = opHands;
    take.nextState = convert;
    convert.nextState = deliver;
    deliver.nextState = take;
    op.getComponent<AI_StateManager>()->_startState = take;
    op.setActive(true);

    int sold = 0;
    std::vector<int> lastSwitches = switches;
    std::vector<double> lastChange(workers.size(), 0);
    double longestIdle = 0;
    // 12000 frames of 0.01 s make the 120 s.
    for (int i = 0; i < 12000; ++i) {
        frame();
        // Jars are taken in the frame they are seen, so a full shop never holds up the operator.
        if (shop.HasProduct())
            if (ProductObj* jar = shop.RemoveProduct()) {
                ++sold;
                PoolDestroy(jar->gameObject());
            }
        for (size_t w = 0; w < workers.size(); ++w)
            if (switches[w] != lastSwitches[w]) {
                // A gap is measured when the change that ends it is noticed, so a gap still open
                // at the end of the run is not in here yet.
                longestIdle = std::max(longestIdle, world.time().time - lastChange[w]);
                lastSwitches[w] = switches[w];
                lastChange[w] = world.time().time;
            }
    }
    // Adds the open gaps. Without this a worker stuck from second 30 to the end would leave no
    // trace in longestIdle.
    for (size_t w = 0; w < workers.size(); ++w)
        longestIdle = std::max(longestIdle, world.time().time - lastChange[w]);
    RecordProperty("sold", sold);
    RecordProperty("longestIdleSeconds", int(longestIdle));
    // The plants (two fruits per 11 s and more) are the bottleneck, so no one waits on the line.
    EXPECT_GE(sold, 12) << "jars sold in 120 s";
    EXPECT_LT(longestIdle, 25) << "every worker keeps changing jobs";
    // A harvester's round has two jobs, so 8 changes are four rounds; the operator's has three, so
    // 8 are more than two.
    for (size_t w = 0; w < workers.size(); ++w) EXPECT_GE(switches[w], 8) << workers[w]->name();
}

}  // namespace
