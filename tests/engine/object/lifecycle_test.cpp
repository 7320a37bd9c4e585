/*
 * Drives small scenes through whole frames and checks which lifecycle calls components get, and in
 * what order. Recorder components append their calls to the shared list gCalls, frame() runs the
 * phases of one frame, and the tests then count calls, compare their positions or match the whole
 * list. The list is cleared before each test, and within a test wherever only the later calls
 * matter.
 */
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> gCalls;

// Records every lifecycle call it gets as "<name>.<call>".
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    void onCreate() override { gCalls.push_back(label + ".create"); }
    void onEnable() override { gCalls.push_back(label + ".enable"); }
    void onFirstFrame() override { gCalls.push_back(label + ".first"); }
    void onUpdate() override { gCalls.push_back(label + ".update"); }
    void afterUpdate() override { gCalls.push_back(label + ".after"); }
    void onDisable() override { gCalls.push_back(label + ".disable"); }
    void onDestroy() override { gCalls.push_back(label + ".destroy"); }
};

// Runs one frame's phases in a fixed order: first frames before updates, routines between updates
// and after-updates, destruction last. An object destroyed during a phase therefore still exists
// for the rest of that frame.
void frame(World& w) {
    w.time().beginFrame(1.f / 60);
    w.runFirstFrames();
    w.runUpdates();
    w.runRoutines();
    w.runAfterUpdates();
    w.runEndOfFrame();
    w.flushDestroyed();
}

int countOf(const std::string& call) {
    return int(std::count(gCalls.begin(), gCalls.end(), call));
}

// Gives the position of the first matching call, or -1 if there was none. Since -1 is below every
// real position, an order check says something only when the left call is known to have happened.
int indexOf(const std::string& call) {
    auto it = std::find(gCalls.begin(), gCalls.end(), call);
    return it == gCalls.end() ? -1 : int(it - gCalls.begin());
}

class LifecycleTest : public ::testing::Test {
protected:
    // gCalls is a global that outlives the fixture's world, so calls left from an earlier test
    // would shift the counts and positions here.
    void SetUp() override { gCalls.clear(); }
    World world;
};

TEST_F(LifecycleTest, EveryComponentOfABuiltSceneIsCreatedBeforeAnyFirstFrame) {
    Scene& scene = world.createScene("level", 2, World::Live::No);
    for (int i = 0; i < 3; ++i) {
        GameObject& o = scene.createObject("o" + std::to_string(i));
        o.addComponent<Recorder>("a" + std::to_string(i));
        o.createChild("child").addComponent<Recorder>("c" + std::to_string(i));
    }
    EXPECT_TRUE(gCalls.empty()) << "a scene that is not live runs nothing";
    world.activateScene(scene);
    frame(world);
    // The loop leaves the highest position of a create in lastCreate and the lowest position of a
    // first frame in firstStart. Starting at -1 and at the list's size lets the first match
    // replace either value.
    int lastCreate = -1, firstStart = int(gCalls.size());
    for (int i = 0; i < int(gCalls.size()); ++i) {
        if (gCalls[i].ends_with(".create")) lastCreate = i;
        if (gCalls[i].ends_with(".first")) firstStart = std::min(firstStart, i);
    }
    EXPECT_EQ(countOf("a0.create") + countOf("c2.create"), 2);
    EXPECT_LT(lastCreate, firstStart);
    // Hierarchy order: a parent before its child, roots in order.
    EXPECT_LT(indexOf("a0.create"), indexOf("c0.create"));
    EXPECT_LT(indexOf("c0.create"), indexOf("a1.create"));
}

// A component that keeps its object across scene loads as it is created.
class Keeper : public Component {
public:
    // Asks to keep its object while activateScene is still creating the scene's components, so the
    // roots can change in the middle of that walk.
    void onCreate() override {
        gCalls.push_back("keeper.create");
        world().keepAcrossLoads(gameObject());
    }
};

TEST_F(LifecycleTest, ARootKeptAcrossLoadsWhileItsSceneStartsSkipsNoRootAfterIt) {
    Scene& scene = world.createScene("start", 1, World::Live::No);
    scene.createObject("first").addComponent<Keeper>();
    scene.createObject("second").addComponent<Recorder>("after");
    world.activateScene(scene);
    EXPECT_EQ(countOf("keeper.create"), 1);
    EXPECT_EQ(countOf("after.create"), 1) << "the root after the kept one is created too";
}

TEST_F(LifecycleTest, FirstFrameRunsOnceAndBeforeTheFirstUpdate) {
    world.createScene("s");
    world.createObject("o").addComponent<Recorder>();
    frame(world);
    frame(world);
    frame(world);
    EXPECT_EQ(countOf("r.first"), 1);
    EXPECT_EQ(countOf("r.update"), 3);
    EXPECT_LT(indexOf("r.first"), indexOf("r.update"));
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsFirstFrameGetsNone) {
    world.createScene("s");
    auto& r = world.createObject("o").addComponent<Recorder>();
    r.setEnabled(false);
    frame(world);
    EXPECT_EQ(countOf("r.first"), 0);
    EXPECT_EQ(countOf("r.update"), 0);
    // The first-frame call is put off, not lost: once enabled, the component gets it together with
    // its first update in the next frame.
    r.setEnabled(true);
    frame(world);
    EXPECT_EQ(countOf("r.first"), 1);
    EXPECT_EQ(countOf("r.update"), 1);
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectIsNotCreatedUntilActivated) {
    world.createScene("s");
    GameObject& o = world.createObject("o");
    o.setActive(false);
    o.addComponent<Recorder>();
    frame(world);
    EXPECT_TRUE(gCalls.empty());
    // Activation delivers both calls at once, with no frame in between; adding the component to
    // the inactive object recorded nothing, not even a create.
    o.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(LifecycleTest, AfterUpdateRunsAfterEveryUpdate) {
    world.createScene("s");
    world.createObject("a").addComponent<Recorder>("a");
    world.createObject("b").addComponent<Recorder>("b");
    frame(world);
    // b updates last and a is the first to get its after-update, so this one comparison separates
    // the two phases.
    EXPECT_LT(indexOf("b.update"), indexOf("a.after"));
    EXPECT_LT(indexOf("a.update"), indexOf("b.update")) << "creation order within a phase";
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    world.createScene("s");
    GameObject& o = world.createObject("o");
    auto& child = o.createChild("child").addComponent<Recorder>("child");
    // One handle watches the destroyed object and the other a component on its child, so the test
    // also sees destruction reach down the tree.
    Handle<GameObject> ho(o);
    Handle<Recorder> hc(child);
    frame(world);
    // Drops the calls of the normal frame, so that the final comparison holds only the teardown.
    gCalls.clear();

    world.destroy(o);
    EXPECT_TRUE(ho) << "still there until the frame ends";
    EXPECT_TRUE(hc);
    EXPECT_TRUE(o.isDestroying());
    // After this the references o and child must not be used; only the handles can still be asked.
    world.flushDestroyed();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child.disable", "child.destroy"}));
}

TEST_F(LifecycleTest, AComponentDestroyedDuringUpdatesIsNotUpdatedAgain) {
    world.createScene("s");
    auto& a = world.createObject("a").addComponent<Recorder>("a");
    // Destroys the victim's object during the update phase. The handle gives null once the victim
    // is gone, so later updates do nothing.
    struct Killer : Component {
        Handle<Component> victim;
        void onUpdate() override {
            if (auto* v = victim.get()) world().destroy(v->gameObject());
        }
    };
    // The killer runs first, the victim after it in the same phase.
    auto& killer = world.createObject("k").addComponent<Killer>();
    auto& b = world.createObject("b").addComponent<Recorder>("b");
    killer.victim = &b;
    (void)a;
    frame(world);
    EXPECT_EQ(countOf("b.update"), 1) << "destroyed objects still finish the frame";
    // In the first frame k marks b's object, b still updates, and the closing flush removes it.
    // This second frame finds no b, so its update count stays at 1.
    frame(world);
    EXPECT_EQ(countOf("b.update"), 1);
    EXPECT_EQ(countOf("b.destroy"), 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    world.createScene("s");
    GameObject& parent = world.createObject("p");
    parent.createChild("c").addComponent<Recorder>("c");
    frame(world);
    gCalls.clear();
    parent.setActive(false);
    frame(world);
    parent.setActive(true);
    frame(world);
    // The object comes back with an enable alone: create and first frame are not repeated. The
    // frame run while it was inactive adds no update or after-update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.disable", "c.enable", "c.update", "c.after"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringAnUpdateStartNextFrame) {
    world.createScene("s");
    struct Spawner : Component {
        bool done = false;
        void onUpdate() override {
            if (done) return;
            done = true;
            gameObject().addComponent<Recorder>("late");
        }
    };
    world.createObject("o").addComponent<Spawner>();
    frame(world);
    // Adding to an active object creates and enables at once, but the rest of that frame passes
    // the newcomer by, its after-update included.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.create", "late.enable"}));
    frame(world);
    // Position 2 comes right behind the create and enable of the frame before, so the first-frame
    // call opens the second frame.
    EXPECT_EQ(indexOf("late.first"), 2);
    EXPECT_EQ(countOf("late.update"), 1);
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerOrdersFirst) {
    world.createScene("s");
    struct Late : Recorder {
        using Recorder::Recorder;
        // The Late object is created first and would lead by creation order; an order of 100 moves
        // it behind the plain Recorder.
        int executionOrder() const override { return 100; }
    };
    world.createObject("a").addComponent<Late>("late");
    world.createObject("b").addComponent<Recorder>("normal");
    frame(world);
    EXPECT_LT(indexOf("normal.update"), indexOf("late.update"));
}

}  // namespace
}  // namespace engine
