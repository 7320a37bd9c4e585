/*
 * Exercises object pooling from end to end: pool records and template files go in, objects are
 * taken with PoolInstantiate and handed back with PoolDestroy, and the tests look at where they
 * end up. The records name the templates that are pooled; a clone of any other template is simply
 * destroyed. A pool is reached through the scene's manager and keeps its free objects as inactive
 * children. Records, finder, templates and assets root are shared by the whole process, so the
 * fixture sets them up and undoes them around each test. Destruction takes effect at the end of a
 * frame, which is why checks on handles follow a call to frame().
 */
#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/component_registry/component_registry.h"
#include "engine/object/world.h"
#include "engine/scene_files/templates.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool.h"
#include "game/pools/pool_instantiate.h"
#include "game/pools/pool_obj.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/pools/pools_manager.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Quat;
using engine::Vec3;

// Counts its resets; added at run time to taken objects.
struct CountingPoolObj : PoolObj {
    int resets = 0;
    // Calls the base version as well, so a counted object still gets the normal reset.
    void ResetObj() override {
        ++resets;
        PoolObj::ResetObj();
    }
};

// Compares by distance, since positions that pass through parent transforms pick up small rounding
// errors.
bool near(Vec3 a, Vec3 b) {
    return glm::length(a - b) < 1e-3f;
}

// A world with one live scene, a tween runner and template files in a scratch assets folder:
// "Product" (pooled, at most 2 free, placed at (1, 2, 3), turned 90 degrees, scale 2),
// "Customer" (pooled, with a "Hand" child) and "Crate" (not pooled).
struct PoolsTest : ::testing::Test {
    std::filesystem::path root;
    engine::World world;
    engine::Tweens tweens;

    // The order matters: the files exist before the assets root points at them, and the types are
    // registered before any template holding a PoolObj is read.
    PoolsTest() {
        root = uniqueTestFolder("pools");
        std::filesystem::create_directories(root / "templates");
        write("Product",
              R"({"name": "Product", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
                            "components": [{"$type": "PoolObj"}]})");
        write("Customer", R"({"name": "Customer", "components": [{"$type": "PoolObj"}],
                             "children": [{"name": "Hand"}]})");
        write("Crate", R"({"name": "Crate", "position": [5, 0, 0]})");
        engine::setAssetsRoot(root);
        // Each test uses the same relative template paths in a different folder, so templates
        // loaded by an earlier test must not be served again.
        engine::Templates::instance().clear();
        registerPoolTypes();
        engine::ComponentRegistry::instance().installCloneFixup(world);
        world.createScene("level");
        useRecords(record("Product", 2), record("Customer", 10));
    }
    // Puts back the process-wide state so that the next test starts clean. The assets root is
    // cleared before its folder is deleted.
    ~PoolsTest() override {
        RecordFinder<PoolObjSO>::reset();
        PoolObjSO_Finder::Reset();
        engine::Templates::instance().clear();
        engine::setAssetsRoot({});
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be removed, which
        // matters because an exception leaving a destructor ends the program.
        std::filesystem::remove_all(root, ec);
    }

    // Wraps a single object in the list that a template file holds. The temporary stream closes at
    // the end of the statement, so the file is complete when the function returns.
    void write(const std::string& name, const std::string& object) {
        std::ofstream(root / "templates" / (name + ".template.json")) << R"({"objects": [)" << object << "]}";
    }
    static std::string path(const std::string& name) { return "templates/" + name + ".template.json"; }
    // The record points to its template by the same relative path that prf() uses, so both lead to
    // one template.
    static std::unique_ptr<PoolObjSO> record(const std::string& name, int maxSize,
                                             bool collectionCheck = true) {
        auto so = std::make_unique<PoolObjSO>();
        so->template_ = engine::TemplateRef(path(name));
        so->poolMaxSize = maxSize;
        so->collectionCheck = collectionCheck;
        return so;
    }
    // Replaces the whole list of records. They are pushed one at a time because unique_ptr cannot
    // be copied out of an initializer list. The finder is reset after the swap, so nothing it held
    // from the old list can answer for the new one.
    template <class... R>
    static void useRecords(R... records) {
        std::vector<std::unique_ptr<PoolObjSO>> list;
        (list.push_back(std::move(records)), ...);
        RecordFinder<PoolObjSO>::setRecords(std::move(list));
        PoolObjSO_Finder::Reset();
    }
    // Dereferences the lookup directly, so the name must be one of the templates written by the
    // constructor.
    static const GameObject& prf(const std::string& name) {
        return *engine::Templates::instance().get(path(name));
    }
    Pool* poolOf(const std::string& name) { return PoolsManager::Ins()->GetPool(prf(name)); }
    // Steps the world by 0.02 seconds. Tweens run between the updates and the after-updates, and
    // destroyed objects are flushed last, so a handle to an object destroyed before the call is
    // empty after it.
    void frame() {
        world.time().beginFrame(0.02f);
        world.runFirstFrames();
        world.runUpdates();
        tweens.update(world.time());
        world.runAfterUpdates();
        world.flushDestroyed();
    }
};

TEST_F(PoolsTest, APooledObjectTakenReleasedAndTakenAgainIsTheSameObjectPlacedLikeItsTemplate) {
    GameObject& first = world.createObject("First");
    GameObject& second = world.createObject("Second");
    // A parent that is moved and scaled makes a mix-up of local and world values visible: the
    // object must have the template's values relative to this parent.
    second.transform().setPosition({10, 0, 0});
    second.transform().setLocalScale(Vec3(3));

    GameObject& taken = PoolInstantiate(prf("Product"), &first);
    EXPECT_EQ(taken.name(), "Product") << "no clone suffix: the name maps back to the pool";
    // Spoils position and scale so that the later checks can only pass if taking the object again
    // restores them.
    taken.transform().setPosition({7, 7, 7});
    taken.transform().setLocalScale(Vec3(9));
    // Turns false if the object is destroyed, which tells a real return to the pool from a destroy
    // and a new clone.
    Handle<GameObject> handle(taken);

    PoolDestroy(taken);
    frame();
    ASSERT_TRUE(handle);
    EXPECT_FALSE(taken.activeSelf());
    ASSERT_NE(taken.parent(), nullptr);
    EXPECT_EQ(taken.parent()->name(), "Product_Pool");
    EXPECT_EQ(taken.parent()->parent(), &PoolsManager::Ins()->gameObject());
    EXPECT_TRUE(near(taken.transform().localScale(), Vec3(2))) << "free objects keep the template's scale";

    GameObject& again = PoolInstantiate(prf("Product"), &second);
    EXPECT_EQ(&again, &taken);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.parent(), &second);
    EXPECT_TRUE(near(again.transform().localPosition(), {1, 2, 3}));
    EXPECT_LT(engine::angleBetween(again.transform().localRotation(), engine::eulerToQuat({0, 90, 0})),
              0.01f);
    EXPECT_TRUE(near(again.transform().localScale(), Vec3(2)));
    // Counts objects made, not objects handed out: two takes, one creation.
    EXPECT_EQ(poolOf("Product")->createdCount(), 1u);
}

TEST_F(PoolsTest, ACloneOfANonPooledTemplateIsDestroyedByPoolDestroy) {
    GameObject& parent = world.createObject("Parent");
    GameObject& crate = PoolInstantiate(prf("Crate"), &parent);
    EXPECT_EQ(crate.parent(), &parent);
    EXPECT_TRUE(near(crate.transform().localPosition(), {5, 0, 0}));
    Handle<GameObject> handle(crate);

    PoolDestroy(crate);
    frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.findObject("Crate_Pool"), nullptr) << "a plain template gets no pool";
}

// The parent is moved and turned, so a position wrongly applied as local would miss (4, 5, 6).
// Product takes the pooled path and Crate the plain one, and both must behave alike.
TEST_F(PoolsTest, EveryFormPlacesTheObjectAtTheGivenWorldPositionAndRotation) {
    GameObject& parent = world.createObject("Parent");
    parent.transform().setPosition({0, 10, 0});
    parent.transform().setEulerAngles({0, 45, 0});
    Quat rot = engine::eulerToQuat({0, 30, 0});
    for (const char* name : {"Product", "Crate"}) {
        SCOPED_TRACE(name);
        GameObject& underParent = PoolInstantiate(prf(name), Vec3(4, 5, 6), rot, &parent);
        EXPECT_EQ(underParent.parent(), &parent);
        EXPECT_TRUE(near(underParent.transform().position(), {4, 5, 6}));
        EXPECT_LT(engine::angleBetween(underParent.transform().rotation(), rot), 0.01f);

        GameObject& atRoot = PoolInstantiate(prf(name), Vec3(-1, 0, 2), rot);
        EXPECT_EQ(atRoot.parent(), nullptr);
        EXPECT_TRUE(near(atRoot.transform().position(), {-1, 0, 2}));

        GameObject& plain = PoolInstantiate(prf(name));
        EXPECT_EQ(plain.parent(), nullptr);
        EXPECT_TRUE(plain.activeInHierarchy());
    }
}

// The limit is on free objects, not on objects in use: three can be out at once. The first two
// releases fill the pool and the third object is destroyed.
TEST_F(PoolsTest, WithPoolMaxSizeTwoAThirdReleaseWhileTwoAreFreeDestroysTheObject) {
    GameObject* objects[3];
    for (auto*& o : objects) o = &PoolInstantiate(prf("Product"));
    Handle<GameObject> third(objects[2]);
    for (auto* o : objects) PoolDestroy(*o);
    frame();
    EXPECT_EQ(poolOf("Product")->freeCount(), 2u);
    EXPECT_FALSE(third);

    // The two kept are handed out again before anything new is made.
    PoolInstantiate(prf("Product"));
    PoolInstantiate(prf("Product"));
    EXPECT_EQ(poolOf("Product")->createdCount(), 3u);
    // Both free objects are out again by now, so this take has to make the fourth.
    PoolInstantiate(prf("Product"));
    EXPECT_EQ(poolOf("Product")->createdCount(), 4u);
}

// Products hang under the customer's hand. If they stayed there, the customer would go into its
// pool with them and show them at its next use.
TEST_F(PoolsTest, ACustomerHoldingPooledProductsGivesThemBackToTheirOwnPoolFirst) {
    GameObject& customer = PoolInstantiate(prf("Customer"));
    GameObject& hand = *customer.find("Hand");
    GameObject& held = PoolInstantiate(prf("Product"), &hand);
    GameObject& hidden = PoolInstantiate(prf("Product"), &hand);
    hidden.setActive(false);  // a carried object that is hidden still belongs to its pool

    // Only the customer is released by the test; the two products must be found among its
    // children, the inactive one included.
    PoolDestroy(customer);
    frame();
    Pool* products = poolOf("Product");
    Pool* customers = poolOf("Customer");
    EXPECT_TRUE(products->IsFree(held));
    EXPECT_TRUE(products->IsFree(hidden));
    EXPECT_EQ(held.parent(), &products->gameObject());
    EXPECT_EQ(hand.childCount(), 0u);
    EXPECT_TRUE(customers->IsFree(customer));
    EXPECT_EQ(customer.parent(), &customers->gameObject());

    GameObject& reused = PoolInstantiate(prf("Customer"));
    EXPECT_EQ(&reused, &customer);
    EXPECT_EQ(reused.find("Hand")->childCount(), 0u) << "a reused customer carries nothing";
}

TEST_F(PoolsTest, OnlyTheReleasedObjectsOwnPoolObjsAreResetAndUnpooledPartsStayWithIt) {
    GameObject& customer = PoolInstantiate(prf("Customer"));
    // One counter sits on the released object and one on a child that has no pool. Only the first
    // may be reset, and the child must travel with the customer.
    auto& own = customer.addComponent<CountingPoolObj>();
    GameObject& badge = customer.createChild("Badge");  // not a pooled name
    auto& part = badge.addComponent<CountingPoolObj>();

    PoolDestroy(customer);
    frame();
    EXPECT_EQ(own.resets, 1);
    EXPECT_EQ(part.resets, 0);
    EXPECT_EQ(badge.parent(), &customer);
}

// PoolDestroy on an object that is already free does nothing and logs nothing. Release on the pool
// itself logs an error when collectionCheck is on. In neither case may the free count grow, or one
// object could be handed out twice.
TEST_F(PoolsTest, RemovingAnObjectTwiceIsHarmlessAndADirectSecondReleaseIsReported) {
    GameObject& product = PoolInstantiate(prf("Product"));
    PoolDestroy(product);
    {
        engine::LogCapture log;
        PoolDestroy(product);
        EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0);
    }
    Pool* pool = poolOf("Product");
    EXPECT_EQ(pool->freeCount(), 1u);
    EXPECT_EQ(product.parent(), &pool->gameObject());

    engine::LogCapture log;
    pool->Release(product);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 1) << "collectionCheck is on";
    EXPECT_EQ(pool->freeCount(), 1u);

    useRecords(record("Product", 2, false));
    frame();
    // The existing pool was made under the old record. Destroying the manager takes its pools
    // along, so the next take builds a pool with collectionCheck off.
    world.destroy(PoolsManager::Ins()->gameObject());
    frame();
    GameObject& fresh = PoolInstantiate(prf("Product"));
    PoolDestroy(fresh);
    log.clear();
    poolOf("Product")->Release(fresh);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0) << "collectionCheck is off";
    // The check only governs the report: the object is still listed once.
    EXPECT_EQ(poolOf("Product")->freeCount(), 1u);
}

TEST_F(PoolsTest, ReleasingStopsTheTweensOfTheObjectsTransform) {
    GameObject& product = PoolInstantiate(prf("Product"), Vec3(0), Quat(1, 0, 0, 0));
    // Moves towards x = 100 over one second, so a tween left running would shift the object
    // plainly within the ten frames below.
    tweens.move(product.transform(), {100, 0, 0}, 1.f);
    frame();
    PoolDestroy(product);
    // Read after the release, because the move under the pool may itself be part of where the
    // object now rests.
    Vec3 at = product.transform().position();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(near(product.transform().position(), at));
}

TEST_F(PoolsTest, AFreeObjectDestroyedByHandIsSkippedWhenTaking) {
    GameObject& product = PoolInstantiate(prf("Product"));
    PoolDestroy(product);
    // The object dies while the pool still counts it as free. The next take must pass over it and
    // make a second one.
    world.destroy(product);
    frame();
    GameObject& next = PoolInstantiate(prf("Product"));
    EXPECT_TRUE(next.activeInHierarchy());
    EXPECT_EQ(poolOf("Product")->createdCount(), 2u);
}

TEST_F(PoolsTest, EachSceneStartsWithItsOwnManagerAndNoPools) {
    GameObject& product = PoolInstantiate(prf("Product"));
    PoolDestroy(product);
    // The id is kept instead of the pointer, since the manager is gone after the unload and a new
    // one could get the same address.
    int64_t first = PoolsManager::Ins()->instanceId();
    world.unloadScene(*world.activeScene());
    world.createScene("next");
    PoolsManager& second = *PoolsManager::Ins();
    EXPECT_NE(second.instanceId(), first);
    EXPECT_EQ(second.gameObject().childCount(), 0u);
    GameObject& taken = PoolInstantiate(prf("Product"));
    EXPECT_TRUE(taken.activeInHierarchy());
    // A count of one shows that this is a new pool; one carried over from the first scene would
    // have made its object already.
    EXPECT_EQ(poolOf("Product")->createdCount(), 1u);
}

TEST_F(PoolsTest, TheFinderKnowsPooledNamesAndKeepsTheFirstOfTwoRecordsWithOneName) {
    EXPECT_TRUE(PoolObjSO_Finder::IsPoolObjSO(prf("Product")));
    EXPECT_FALSE(PoolObjSO_Finder::IsPoolObjSO(prf("Crate")));
    EXPECT_EQ(PoolObjSO_Finder::GetPoolObjSO("Crate"), nullptr);

    // Capturing starts before the records are swapped, so the duplicate is caught whether it is
    // reported at the swap or at the first lookup.
    engine::LogCapture log;
    useRecords(record("Product", 5), record("Product", 7));
    const PoolObjSO* found = PoolObjSO_Finder::GetPoolObjSO(prf("Product"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->poolMaxSize, 5);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
