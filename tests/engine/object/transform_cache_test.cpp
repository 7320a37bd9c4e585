// The cached world matrix against every way a placement can change: after each change a child
// whose matrix was read before must report a new change count, read the matrix the changed
// tree gives now, and land a world move where asked (its parent's cached inverse is fresh).

#include "engine/object/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

// The world matrix computed afresh from the local values, root first.
Mat4 worldFromScratch(const GameObject& object) {
    // Multiplies from the root down by recursion, with scale applied first, then rotation, then
    // translation. It reads only local values, so a stale cached matrix cannot hide in the
    // expected result. In Tree, middle at (0, 1, 0) under top at (1, 2, 3) with scale 2, turned
    // about y, comes out at (1, 4, 3).
    const Transform& t = object.transform();
    Mat4 local = glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                 glm::scale(Mat4(1.f), t.localScale());
    return object.parent() ? worldFromScratch(*object.parent()) * local : local;
}

// glm matrices are indexed by column, then row. The tolerance absorbs the rounding that differs
// when the same product is built up in another way.
void expectNear(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// A chain of three objects with rotation at each level and uneven scales, so a stale or wrongly
// ordered factor shows in the child's matrix. other is a separate root: a new parent for some
// cases, an unrelated branch for others. The pointers are borrowed from world.
struct Tree {
    World world;
    GameObject* top;
    GameObject* middle;
    GameObject* child;
    GameObject* other;

    Tree() {
        world.createScene("s");
        top = &world.createObject("top");
        top->transform().setLocal({1, 2, 3}, eulerToQuat({0, 30, 0}), {2, 2, 2});
        middle = &top->createChild("middle");
        middle->transform().setLocal({0, 1, 0}, eulerToQuat({10, 0, 0}), {1, 0.5f, 1});
        child = &middle->createChild("child");
        child->transform().setLocal({0, 0, 2}, eulerToQuat({0, 0, 45}), {1, 1, 3});
        other = &world.createObject("other");
        other->transform().setLocal({-5, 0, 0}, eulerToQuat({0, 90, 0}), {1, 1, 1});
    }
};

TEST(TransformCache, EveryChangeReachesAChildsCachedWorldMatrix) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    // The re-parenting cases keep the local values and let the child jump to a new place. Keeping
    // the world position instead would work against the check that each case moves the child.
    const Case cases[] = {
        {"parent's local position", [](Tree& t) { t.middle->transform().setLocalPosition({4, 0, 0}); }},
        {"parent's local rotation", [](Tree& t) { t.middle->transform().setLocalEulerAngles({0, 0, 60}); }},
        {"parent's local scale", [](Tree& t) { t.middle->transform().setLocalScale({3, 1, 1}); }},
        {"grandparent's local values",
         [](Tree& t) { t.top->transform().setLocal({0, 0, 0}, eulerToQuat({0, -40, 0}), {1, 1, 1}); }},
        {"own local position", [](Tree& t) { t.child->transform().setLocalPosition({1, 1, 1}); }},
        {"own local rotation", [](Tree& t) { t.child->transform().setLocalRotation(eulerToQuat({20, 0, 0})); }},
        {"own local scale", [](Tree& t) { t.child->transform().setLocalScale({2, 2, 2}); }},
        {"parent's world position", [](Tree& t) { t.middle->transform().setPosition({7, 7, 7}); }},
        {"parent's world rotation", [](Tree& t) { t.middle->transform().setRotation(eulerToQuat({0, 0, 90})); }},
        {"own world position", [](Tree& t) { t.child->transform().setPosition({-1, -2, -3}); }},
        {"re-parented under another", [](Tree& t) { t.child->setParent(t.other, KeepWorldPosition::No); }},
        {"re-parented to the root", [](Tree& t) { t.child->setParent(nullptr, KeepWorldPosition::No); }},
        {"parent re-parented", [](Tree& t) { t.middle->setParent(t.other, KeepWorldPosition::No); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for each case, so a change starts from the known placement and not from
        // what the last case left.
        Tree tree;
        Transform& child = tree.child->transform();
        // Everything read once: the matrices and the parents' inverses are cached.
        child.setPosition(child.position());
        // Taken after the child was set to its own position, since that round trip can shift it by
        // rounding. Any difference found later then comes from the case alone.
        const Mat4 before = child.localToWorld();
        const uint32_t count = child.changeCount();
        EXPECT_EQ(child.changeCount(), count) << "a read is no change";

        c.change(tree);

        EXPECT_NE(child.changeCount(), count);
        expectNear(child.localToWorld(), worldFromScratch(*tree.child));
        // Without this, a case that changes nothing would let a stale matrix pass the check above.
        // The whole matrix is compared because the scale cases change the child's axes and leave
        // its origin in place.
        EXPECT_NE(child.localToWorld(), before) << "each case moves the child";
        const Vec3 target{3, -4, 5};
        // Under a parent, the target is turned into a local position through the parent's inverse.
        // A stale inverse would miss the target even when the matrix above was right.
        child.setPosition(target);
        EXPECT_NEAR(glm::length(child.position() - target), 0.f, 1e-4f);
    }
}

TEST(TransformCache, RepeatedReadsKeepTheCountAndTheMatrix) {
    Tree tree;
    Transform& child = tree.child->transform();
    const Mat4 first = child.localToWorld();
    const uint32_t count = child.changeCount();
    for (int i = 0; i < 3; ++i) {
        // Compared exactly, not within a tolerance: a repeated read must give the very same
        // values.
        EXPECT_EQ(child.localToWorld(), first);
        EXPECT_EQ(child.changeCount(), count);
    }
    // A change on a sibling branch leaves it alone.
    tree.other->transform().setLocalPosition({9, 9, 9});
    EXPECT_EQ(child.changeCount(), count);
}

TEST(TransformCache, SettingTheValuesItHoldsIsNoChangeButAZeroOfTheOtherSignIs) {
    Tree tree;
    Transform& middle = tree.middle->transform();
    Transform& child = tree.child->transform();
    // Reads the matrix once, so that there is a cached value for the parent's setters to
    // invalidate.
    child.localToWorld();
    const uint32_t count = child.changeCount();
    // The values go back into the parent while the count is read on the child, so a needless
    // invalidation would be seen where it costs a new matrix. The three single setters and the
    // combined one must all notice that nothing differs.
    middle.setLocalPosition(middle.localPosition());
    middle.setLocalRotation(middle.localRotation());
    middle.setLocalScale(middle.localScale());
    middle.setLocal(middle.localPosition(), middle.localRotation(), middle.localScale());
    EXPECT_EQ(child.changeCount(), count);

    // The position held is (0, 1, 0), so only the sign of x differs. -0 == +0 is true for floats,
    // so a setter comparing with == would skip this write.
    middle.setLocalPosition({-0.f, 1, 0});  // it holds +0 in x
    EXPECT_NE(child.changeCount(), count);
    // signbit is needed because == cannot tell the two zeros apart.
    EXPECT_TRUE(std::signbit(middle.localPosition().x));
}

}  // namespace
}  // namespace engine
