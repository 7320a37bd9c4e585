/*
 * Runs worker AI in a small world stepped by hand, where the fake agent never moves by itself.
 * AiRoom holds the task board; addTask and addWorker build an object inactive, wire it and then
 * switch it on, and frame() runs one step of 1/60 second. A mover writes its orders into
 * WalkerState and AnimState through the two fakes and reads distance and path state back from
 * WalkerState, which a test sets by hand to bring about an arrival or a stall.
 */
#pragma once
// A room with a task board, tasks of two kinds and workers built in code, with a stand-in
// navigation agent and animator whose state the tests read and steer.

#include "engine/object/world.h"
#include "game/ai/ai_mover.h"
#include "game/ai/ai_state_manager.h"
#include "game/ai/ai_state_walk.h"
#include "game/tasks/ai_task.h"
#include "game/tasks/ai_task_manager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// A task kind registered when enabled, like the pull and convert tasks.
template <int Tag>
class TestTask : public AI_Task {
public:
    ProductId product = ProductId::Fruit;
    ProductId GetProductId() const override { return product; }
    // Inside the template TestTask means this very instance, so each Tag registers as a type of
    // its own; the Tag's value is not used otherwise.
    void onEnable() override { OnAvailable<TestTask>(); }
};
using PullTask = TestTask<0>;
using SaleTask = TestTask<1>;

struct WalkerState {
    bool enabled = false;
    engine::Vec3 destination{0, 0, 0};
    float stoppingDistance = 0;
    float radius = 0.35f;
    // Stays as set, since the fake never works it out; the default of 100 is far from an arrival.
    float remainingDistance = 100;
    bool pathPending = false;
    float speed = 0;
    // Counts each order, so that a second one to the same point can be told from none.
    int destinations = 0;
};

class FakeWalker : public AI_Walker {
public:
    // Only refers to the state. The mover owns the fake while the test keeps the state to read and
    // change it, so the state has to live as long as the fake is used.
    explicit FakeWalker(WalkerState& s) : _s(s) {}
    void setEnabled(bool enabled) override { _s.enabled = enabled; }
    void setDestination(engine::Vec3 target) override {
        _s.destination = target;
        ++_s.destinations;
    }
    engine::Vec3 destination() const override { return _s.destination; }
    float stoppingDistance() const override { return _s.stoppingDistance; }
    float radius() const override { return _s.radius; }
    float remainingDistance() const override { return _s.remainingDistance; }
    bool pathPending() const override { return _s.pathPending; }
    void setSpeed(float unitsPerSecond) override { _s.speed = unitsPerSecond; }

private:
    WalkerState& _s;
};

struct AnimState {
    std::map<std::string, bool> bools;
    // A name never set has no entry; look for that with count(), since [] adds one.
    std::map<std::string, float> floats;
    int sets = 0;
};

class FakeAnim : public AI_AnimParams {
public:
    explicit FakeAnim(AnimState& s) : _s(s) {}
    void setBool(std::string_view name, bool value) override {
        _s.bools[std::string(name)] = value;
        ++_s.sets;
    }
    void setFloat(std::string_view name, float value) override {
        _s.floats[std::string(name)] = value;
        ++_s.sets;
    }

private:
    AnimState& _s;
};

// A harvesting job: the closest free PullTask of `wanted`; records its arrivals.
class HarvestState : public AI_StateWalk<PullTask> {
public:
    ProductId wanted = ProductId::All;
    int starts = 0;
    int arrivals = 0;
    AI_Task* target() const { return targetTask.get(); }
    void OnStateStart() override { ++starts; }
    ProductId GetTargetTaskProductId() override { return wanted; }
    void OnArrive() override { ++arrivals; }
};

// A second job, to switch to.
class RestState : public AI_StateWalk<SaleTask> {
public:
    int starts = 0;
    int updates = 0;
    void OnStateStart() override { ++starts; }
    void OnStateUpdate() override { ++updates; }
    ProductId GetTargetTaskProductId() override { return ProductId::All; }
    void OnArrive() override {}
};

struct Worker {
    engine::GameObject* object = nullptr;
    AI_StateManager* machine = nullptr;
    AI_Mover* mover = nullptr;
    HarvestState* harvest = nullptr;
    RestState* rest = nullptr;
    // Held by pointer so that the address stays put: the fakes keep references to these states.
    std::unique_ptr<WalkerState> walker = std::make_unique<WalkerState>();
    std::unique_ptr<AnimState> anim = std::make_unique<AnimState>();
};

class AiRoom {
public:
    AiRoom() : scene(world.createScene("level")), room(scene.createObject("Room")) {
        board = &room.addComponent<AI_TaskManager>();
    }

    // First-frame calls come before the updates of the same frame, and destroyed objects are
    // removed only after the other phases have run.
    void frame() {
        world.time().beginFrame(1.f / 60);
        world.runFirstFrames();
        world.runUpdates();
        world.runRoutines();
        world.runAfterUpdates();
        world.runEndOfFrame();
        world.flushDestroyed();
    }

    template <class T = PullTask>
    T& addTask(engine::Vec3 position, ProductId product = ProductId::Fruit, int priority = 0) {
        engine::GameObject& o = room.createChild("Task" + std::to_string(++_tasks));
        o.setActive(false);  // wired before it is enabled and registers
        o.transform().setPosition(position);
        T& task = o.addComponent<T>();
        task.managerAr = {board};
        task.product = product;
        task.priority = priority;
        o.setActive(true);
        return task;
    }

    // A worker whose current state is harvesting, also carrying a rest state.
    Worker& addWorker(engine::Vec3 position, ProductId wanted = ProductId::All) {
        auto w = std::make_unique<Worker>();
        engine::GameObject& o = room.createChild("Worker" + std::to_string(workers.size() + 1));
        o.setActive(false);
        o.transform().setPosition(position);
        w->object = &o;
        w->machine = &o.addComponent<AI_StateManager>();
        w->mover = &o.addComponent<AI_Mover>();
        w->mover->setAgent(std::make_unique<FakeWalker>(*w->walker));
        w->mover->setAnimator(std::make_unique<FakeAnim>(*w->anim));
        w->harvest = &o.addComponent<HarvestState>();
        w->harvest->wanted = wanted;
        w->rest = &o.addComponent<RestState>();
        // Set while the object is inactive, so that the machine has its start state when it comes
        // on.
        w->machine->_startState = w->harvest;
        o.setActive(true);
        // Workers are held by pointer, so the returned reference stays valid when the vector
        // grows.
        workers.push_back(std::move(w));
        return *workers.back();
    }

    // Declared ahead of scene and room, which are references made from it: members are initialised
    // in the order of declaration, whatever the constructor's list says.
    engine::World world;
    engine::Scene& scene;
    engine::GameObject& room;
    AI_TaskManager* board = nullptr;
    std::vector<std::unique_ptr<Worker>> workers;

private:
    int _tasks = 0;
};

}  // namespace game::testing
