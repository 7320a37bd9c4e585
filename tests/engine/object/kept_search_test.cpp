/*
 * Checks that a KeptSearch<Worker> held across scene changes yields the same workers in the same
 * order as a fresh search, with the world's count of whole-scene searches showing when it really
 * searched. One world is walked through reactivating, deleting and adding, so each expectation
 * builds on the steps before it.
 */
#include "engine/object/kept_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Worker : Component {};
struct Lamp : Component {};

std::vector<Worker*> seen(KeptSearch<Worker>& search, World& world) {
    std::vector<Worker*> out;
    search.forEach(world, [&](Worker& w) { out.push_back(&w); });
    return out;
}

TEST(KeptSearchTest, FindsWhatASearchFindsAndSearchesAgainOnlyWhenOneCanHaveAppeared) {
    World world;
    world.setActiveScene(world.createScene("level"));
    Worker& first = world.createObject("first").addComponent<Worker>();
    GameObject& pen = world.createObject("pen");
    Worker& penned = pen.createChild("penned").addComponent<Worker>();
    pen.setActive(false);
    KeptSearch<Worker> workers;

    const uint64_t before = world.wholeSceneSearches();
    EXPECT_EQ(seen(workers, world), (std::vector<Worker*>{&first}));
    // The direct findObjectsOfType call is the second counted search, so this repeated seen() must
    // have cost none.
    EXPECT_EQ(seen(workers, world), world.findObjectsOfType<Worker>());
    const uint64_t searched = world.wholeSceneSearches();
    EXPECT_EQ(searched, before + 2) << "one search of its own, one by the test";

    // penned was inactive during the only search so far, yet must show up now without another one.
    pen.setActive(true);
    EXPECT_EQ(seen(workers, world), (std::vector<Worker*>{&first, &penned})) << "reactivated";
    world.createObject("lamp").addComponent<Lamp>();
    world.destroy(first.gameObject());
    world.flushDestroyed();
    EXPECT_EQ(seen(workers, world), (std::vector<Worker*>{&penned})) << "deleted";
    EXPECT_EQ(world.wholeSceneSearches(), searched) << "nothing a search could find anew: no search";

    Worker& hired = world.createObject("hired").addComponent<Worker>();
    EXPECT_EQ(seen(workers, world), (std::vector<Worker*>{&penned, &hired})) << "added";
    EXPECT_EQ(world.wholeSceneSearches(), searched + 1);
}

}  // namespace
}  // namespace engine
