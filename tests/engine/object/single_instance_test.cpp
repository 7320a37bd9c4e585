/*
 * Checks the lookups that hand out one instance of a component type: sceneInstance finds a placed
 * one, sceneOrNewInstance finds or makes one, newInstance and newInstanceOn make one without
 * searching, and existingInstance returns only what is already held. What a lookup holds is tied
 * to the component type and carries over from call to call, so the cases use different Single<N>
 * types. The tests follow a held instance through destruction, scene loads and the end of its
 * world, and watch the log and the search count for repeated misses.
 */
#include "engine/object/single_instance.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// One type per case, so no case sees the instance another one held.
template <int N>
class Single : public Component {};

// Makes the new scene active before unloading the old one, so the world is not left without an
// active scene in between. The old pointer has to be read first, and is null if no scene was
// active.
void loadNextScene(World& world, const char* name) {
    Scene* old = world.activeScene();
    world.setActiveScene(world.createScene(name));
    if (old) world.unloadScene(*old);
}

TEST(SingleInstanceTest, SceneInstanceIsFoundOnceAndFoundAgainAfterItIsDestroyed) {
    using T = Single<1>;
    World world;
    world.setActiveScene(world.createScene("level"));
    LogCapture log;
    EXPECT_EQ(sceneInstance<T>(), nullptr);
    EXPECT_EQ(sceneInstance<T>(), nullptr);
    EXPECT_EQ(log.count("Single<1> not found in the loaded scenes"), 1) << "a miss is logged once, not on every call";
    EXPECT_EQ(world.activeScene()->rootCount(), 0u) << "a missing instance is never created";

    GameObject& closed = world.createObject("panel");
    T& placed = closed.addComponent<T>();
    closed.setActive(false);  // panels are placed closed
    EXPECT_EQ(sceneInstance<T>(), &placed);

    GameObject& other = world.createObject("second");
    other.addComponent<T>();
    EXPECT_EQ(sceneInstance<T>(), &placed) << "the first one found is kept";

    // The held instance is only marked here and exists until the flush, yet the lookup must
    // already move on to the second object. The check after the flush repeats this once it is
    // really gone.
    world.destroy(closed);
    EXPECT_EQ(sceneInstance<T>(), other.getComponent<T>()) << "one being destroyed is passed over";
    world.flushDestroyed();
    EXPECT_EQ(sceneInstance<T>(), other.getComponent<T>());
}

// A Single<N> waits in a scene that is not live (a store of templates); `bringIn` makes one
// appear in the live scene. Until then the missing instance is searched for once only.
template <int N>
void expectMissRememberedUntilBroughtIn(const char* how, void (*bringIn)(World&, Scene& store, GameObject& stored)) {
    SCOPED_TRACE(how);
    using T = Single<N>;
    World world;
    world.setActiveScene(world.createScene("level"));
    // Single<0> plays the unrelated component: the cases use 20 to 25, so it never counts as a T.
    world.createObject("bystander").addComponent<Single<0>>();
    Scene& store = world.createScene("templates", -1, World::Live::No);
    GameObject& stored = world.createObjectIn(store, "stored");
    // The only T sits in a scene that is not live, so the lookup must miss it although it exists
    // in the world.
    stored.addComponent<T>();

    const uint64_t before = world.wholeSceneSearches();
    ASSERT_EQ(sceneInstance<T>(), nullptr);
    const uint64_t searched = world.wholeSceneSearches();
    ASSERT_GT(searched, before) << "the first miss searches";
    world.createObject("other").createChild("child").addComponent<Single<0>>();  // not a T
    // Root 0 is the bystander, created first. Neither switching it off nor adding another type can
    // make a T appear, so the remembered miss must survive both.
    world.activeScene()->root(0).setActive(false);  // panels open and close every frame
    EXPECT_EQ(sceneInstance<T>(), nullptr);
    EXPECT_EQ(world.wholeSceneSearches(), searched) << "a repeated miss does not search again";

    bringIn(world, store, stored);
    T* found = sceneInstance<T>();
    ASSERT_NE(found, nullptr);
    // Where bringIn clones, this tells the copy in the live scene from the stored template, which
    // stays behind.
    EXPECT_TRUE(found->gameObject().scene()->isLive());
}

TEST(SingleInstanceTest, AMissIsRememberedUntilAComponentCanHaveAppearedInALiveScene) {
    expectMissRememberedUntilBroughtIn<20>("a component added", [](World& world, Scene&, GameObject& stored) {
        world.createObject("late").addComponent(stored.component(0).clone());
    });
    expectMissRememberedUntilBroughtIn<21>("a clone at the root",
                                           [](World& world, Scene&, GameObject& stored) { world.instantiate(stored); });
    // The parent is created inside the call, so the clone arrives below a root rather than as one.
    expectMissRememberedUntilBroughtIn<22>("a clone under a parent", [](World& world, Scene&, GameObject& stored) {
        world.instantiate(stored, &world.createObject("parent"));
    });
    expectMissRememberedUntilBroughtIn<23>("moved under an object of the live scene",
                                           [](World& world, Scene&, GameObject& stored) {
                                               stored.setParent(&world.createObject("parent"));
                                           });
    expectMissRememberedUntilBroughtIn<24>("its scene made live",
                                           [](World& world, Scene& store, GameObject&) { world.activateScene(store); });
    expectMissRememberedUntilBroughtIn<25>("a tree made outside the scenes adopted",
                                           [](World& world, Scene&, GameObject& stored) {
                                               auto tree = std::make_unique<GameObject>("tree");
                                               // The component sits on a child of the adopted tree,
                                               // so adopting has to take notice of more than the
                                               // root.
                                               tree->createChild("leaf").addComponent(stored.component(0).clone());
                                               world.activeScene()->adopt(std::move(tree));
                                           });
}

TEST(SingleInstanceTest, SceneOrNewInstanceFindsAPlacedOneOrMakesOneNamedAfterTheClass) {
    World world;
    // This world gets no createScene call; the object goes where createObject puts it and must
    // still be found.
    GameObject& holder = world.createObject("placed");
    Single<2>& placed = holder.addComponent<Single<2>>();
    EXPECT_EQ(sceneOrNewInstance<Single<2>>(), &placed);

    Single<3>* made = sceneOrNewInstance<Single<3>>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Single<3>");
    EXPECT_EQ(sceneOrNewInstance<Single<3>>(), made);
    world.destroy(made->gameObject());
    Single<3>* remade = sceneOrNewInstance<Single<3>>();
    ASSERT_NE(remade, nullptr);
    // made is marked but not yet flushed, so its address cannot have been reused and the
    // comparison really tells two objects apart.
    EXPECT_NE(remade, made);
    EXPECT_FALSE(remade->isDestroying()) << "one being destroyed is no longer the instance";
}

TEST(SingleInstanceTest, NewInstanceNeverSearchesTheScenes) {
    World world;
    GameObject& holder = world.createObject("placed by hand");
    Single<4>& placed = holder.addComponent<Single<4>>();
    Single<4>* made = newInstance<Single<4>>("Owner");
    ASSERT_NE(made, nullptr);
    // A search would have returned placed, so a different pointer shows that none was made.
    EXPECT_NE(made, &placed);
    EXPECT_EQ(made->gameObject().name(), "Owner");
    EXPECT_EQ(newInstance<Single<4>>("Owner"), made);

    GameObject& host = world.createObject("host");
    // Needs a host because nothing is held yet; the component is added to that object instead of a
    // new one.
    Single<5>* onHost = newInstanceOn<Single<5>>(&host);
    ASSERT_NE(onHost, nullptr);
    EXPECT_EQ(&onHost->gameObject(), &host);
    EXPECT_EQ(newInstanceOn<Single<5>>(nullptr), onHost) << "the held one needs no host";
}

TEST(SingleInstanceTest, OnlyInstancesKeptAcrossLoadsOutliveASceneLoad) {
    World world;
    world.setActiveScene(world.createScene("start"));
    // Four types cover four ways to get an instance: 6 is made and kept, 7 is made and left in its
    // scene, 8 is placed by hand and kept through the lookup, 9 is made by the searching lookup
    // and not kept.
    Single<6>* kept = newInstance<Single<6>, Keep::AcrossLoads>();
    ASSERT_NE(newInstance<Single<7>>(), nullptr);
    GameObject& holder = world.createObject("fader");
    Single<8>& placed = holder.addComponent<Single<8>>();
    // The holder belongs to the scene "start" and would go with it; asking with Keep::AcrossLoads
    // is what lets it stay.
    ASSERT_EQ((sceneInstance<Single<8>, Keep::AcrossLoads>()), &placed);
    ASSERT_EQ(sceneOrNewInstance<Single<9>>()->gameObject().scene(), world.activeScene());

    loadNextScene(world, "level");

    EXPECT_EQ((newInstance<Single<6>, Keep::AcrossLoads>()), kept);
    EXPECT_EQ(kept->gameObject().scene(), &world.persistentScene());
    EXPECT_EQ((sceneInstance<Single<8>, Keep::AcrossLoads>()), &placed);
    Single<7>* remade = newInstance<Single<7>>();
    ASSERT_NE(remade, nullptr);
    // The scene's name shows that this one was made after the load. A pointer comparison could
    // not, since the old object's address may be used again.
    EXPECT_EQ(remade->gameObject().scene()->name(), "level") << "a scene's instance goes with its scene";
    Single<9>* again = sceneOrNewInstance<Single<9>>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().scene()->name(), "level");
}

TEST(SingleInstanceTest, WithoutAWorldEveryKindAnswersNullAndLogs) {
    ASSERT_EQ(World::current(), nullptr);
    LogCapture log;
    EXPECT_EQ(sceneInstance<Single<10>>(), nullptr);
    EXPECT_EQ(sceneOrNewInstance<Single<11>>(), nullptr);
    EXPECT_EQ(newInstance<Single<12>>(), nullptr);
    EXPECT_EQ(newInstanceOn<Single<13>>(nullptr), nullptr);
    // One warning for each of the four lookups above, each of a different type.
    EXPECT_EQ(log.countAtLevel(LogLevel::Warning), 4);
    EXPECT_EQ(log.count("Single<10> asked for without a world"), 1);
    EXPECT_EQ(existingInstance<Single<10>>(), nullptr);

    {
        World world;  // a world that comes later is served
        // The same type was answered with null above; that answer must not stick once there is a
        // world.
        EXPECT_NE(sceneOrNewInstance<Single<11>>(), nullptr);
    }
    EXPECT_EQ(existingInstance<Single<11>>(), nullptr) << "gone with its world";
}

}  // namespace
}  // namespace engine
