/*
 * These tests fill a World with meshes and check what SceneBatches gathers from it and what
 * NullRenderer counts for a frame. SceneFixture owns the world and places meshes. The batch tests
 * call collect() and read the groups directly, while the renderer tests go through beginFrame and
 * drawScene and then read stats(). Destroying an object is deferred, so flushDestroyed() has to
 * run before the mesh count can drop.
 */
#include "engine/render/scene_batches.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The helper returns a reference to the new component, so a test can go on to change colour,
// visibility or the enabled state after placing the mesh.
struct SceneFixture : ::testing::Test {
    World world;
    SceneFixture() { world.createScene("scene"); }

    MeshRenderer& mesh(MeshKind kind, Vec3 at = {0, 0, 0}, int layer = 0) {
        GameObject& o = world.createObject("Mesh");
        o.transform().setPosition(at);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh = kind;
        r.layer = layer;
        return r;
    }
};

// The meshes are added out of order on purpose: the layer 1 sphere comes first but must end up in
// the last batch. The expected order is layer 0 boxes (two instances), layer 0 spheres (one),
// layer 1 spheres (one).
TEST_F(SceneFixture, meshes_are_grouped_by_layer_then_kind_with_their_placement_and_colour) {
    mesh(MeshKind::Sphere, {1, 0, 0}, 1);
    mesh(MeshKind::Box, {2, 0, 0});
    MeshRenderer& red = mesh(MeshKind::Box, {3, 0, 0});
    red.color = {1, 0, 0, 1};
    mesh(MeshKind::Sphere, {4, 0, 0});

    SceneBatches scene;
    scene.collect(world);
    ASSERT_EQ(scene.batches().size(), 3u);
    EXPECT_EQ(scene.instanceCount(), 4u);
    const auto& b = scene.batches();
    EXPECT_EQ(b[0].layer, 0);
    EXPECT_EQ(b[0].mesh, MeshKind::Box);
    EXPECT_EQ(b[0].instances.size(), 2u);
    EXPECT_EQ(b[1].mesh, MeshKind::Sphere);
    EXPECT_EQ(b[1].layer, 0);
    EXPECT_EQ(b[2].layer, 1);
    bool sawRed = false;
    // The order of instances inside a batch is not part of the contract, so the red box is found
    // by its colour. Column 3 of the model matrix holds the translation, so its x must be the 3
    // the box was placed at.
    for (const MeshInstance& i : b[0].instances)
        if (i.color == Color{1, 0, 0, 1}) {
            sawRed = true;
            EXPECT_FLOAT_EQ(i.model[3].x, 3);
        }
    EXPECT_TRUE(sawRed);
}

// Five boxes go in and each of the last four is left out for a different reason, so a count above
// 1 means that one of those states is being ignored.
TEST_F(SceneFixture, hidden_disabled_inactive_and_destroyed_meshes_are_left_out) {
    mesh(MeshKind::Box);
    mesh(MeshKind::Box).visible = false;
    mesh(MeshKind::Box).setEnabled(false);
    mesh(MeshKind::Box).gameObject().setActive(false);
    GameObject& doomed = mesh(MeshKind::Box).gameObject();
    world.destroy(doomed);
    world.flushDestroyed();

    SceneBatches scene;
    scene.collect(world);
    EXPECT_EQ(scene.instanceCount(), 1u);
}

// Switching the component and then its object off and on must neither lose the mesh nor register
// it twice.
TEST_F(SceneFixture, a_mesh_enabled_again_is_drawn_once) {
    MeshRenderer& r = mesh(MeshKind::Capsule);
    r.setEnabled(false);
    r.setEnabled(true);
    r.gameObject().setActive(false);
    r.gameObject().setActive(true);
    SceneBatches scene;
    scene.collect(world);
    EXPECT_EQ(scene.instanceCount(), 1u);
}

TEST_F(SceneFixture, meshes_of_another_world_are_not_drawn) {
    mesh(MeshKind::Box);
    World other;
    other.createScene("other");
    other.createObject("Elsewhere").addComponent<MeshRenderer>();
    SceneBatches scene;
    scene.collect(world);
    EXPECT_EQ(scene.instanceCount(), 1u);
}

// There is no camera in this test, and the null renderer still counts the meshes, without culling.
// Three boxes and a plane make 4 meshes in 2 batches, and two quads make 4 triangles, with the
// text counted apart. After two frames the frame count is 2 while the other numbers are those of a
// single frame.
TEST_F(SceneFixture, the_null_renderer_counts_what_a_frame_would_draw) {
    for (int i = 0; i < 3; ++i) mesh(MeshKind::Box, {float(i), 0, 0});
    mesh(MeshKind::Plane);
    DrawList2D list;
    Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.addQuad(corners, uvs, Color::white(), "");
    list.addQuad(corners, uvs, Color::white(), "sprites/coin.png");
    list.addText("Hello", {0, 0}, {100, 20}, 14, Color::black(), TextAlign::MiddleCenter);

    NullRenderer renderer;
    for (int frame = 0; frame < 2; ++frame) {
        renderer.beginFrame();
        renderer.drawScene();
        renderer.drawCanvas(list);
        renderer.endFrame();
    }
    const RenderStats& s = renderer.stats();
    EXPECT_EQ(s.frames, 2);
    EXPECT_EQ(s.meshes, 4u);
    EXPECT_EQ(s.meshBatches, 2u);
    EXPECT_EQ(s.canvasTriangles, 4u);
    EXPECT_EQ(s.canvasTexts, 1u);
}

// A camera at the origin looking along +Z (60 degrees up and down, 4:3, clip planes 0.3 and
// 100): which meshes the view keeps.
TEST_F(SceneFixture, meshes_outside_the_camera_view_are_culled_and_those_reaching_into_it_kept) {
    // The width of the view follows from the screen's aspect ratio: 800 / 600 turns the 5.77 half
    // height at depth 10 into a half width of 7.70.
    Screen::setSize(800, 600);
    GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    Camera& camera = eye.addComponent<Camera>();
    camera.farClip = 100;
    struct Case {
        const char* what;
        MeshKind kind;
        Vec3 at;
        Vec3 scale;
        bool kept;
    };
    // At depth 10 the view reaches 5.77 up and down and 7.70 to either side.
    const Case cases[] = {
        {"straight ahead", MeshKind::Box, {0, 0, 10}, {1, 1, 1}, true},
        {"behind the camera", MeshKind::Box, {0, 0, -5}, {1, 1, 1}, false},
        {"far to the right", MeshKind::Box, {30, 0, 10}, {1, 1, 1}, false},
        {"just past the left edge", MeshKind::Box, {-9, 0, 10}, {1, 1, 1}, false},
        {"its corner over the left edge", MeshKind::Box, {-7.9f, 0, 10}, {1, 1, 1}, true},
        {"below, but tall enough to reach in", MeshKind::Cylinder, {0, -8, 10}, {1, 3, 1}, true},
        {"below and short", MeshKind::Cylinder, {0, -8, 10}, {1, 0.5f, 1}, false},
        {"beyond the far plane", MeshKind::Sphere, {0, 0, 120}, {1, 1, 1}, false},
        {"a floor plane whose centre is off to the side", MeshKind::Plane, {40, -2, 10}, {8, 1, 8}, true},
    };
    // Culling has to go by a mesh's extent, not its centre. The box at x = -7.9 has its centre
    // outside the 7.70 limit, but its inner side lies at -7.4 and is kept. The one at -9 reaches
    // -8.5, still outside the 8.08 that the view spans at its back face, depth 10.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = world.createObject("Mesh");
        o.transform().setPosition(c.at);
        o.transform().setLocalScale(c.scale);
        o.addComponent<MeshRenderer>().mesh = c.kind;

        // A new renderer for each case starts with fresh stats, and destroying the object at the
        // end leaves the next case a world with one mesh.
        NullRenderer renderer;
        renderer.beginFrame();
        renderer.drawScene();
        renderer.endFrame();
        EXPECT_EQ(renderer.stats().meshes, c.kept ? 1u : 0u);
        EXPECT_EQ(renderer.stats().meshesCulled, c.kept ? 0u : 1u);
        world.destroy(o);
        world.flushDestroyed();
    }
}

TEST_F(SceneFixture, a_child_is_culled_where_its_parent_puts_it) {
    Screen::setSize(800, 600);
    GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    // The room stands off to the side; its machine sits at the room's origin, in view only
    // once the room moves in front of the camera.
    GameObject& room = world.createObject("Room");
    room.transform().setPosition({40, 0, 10});
    GameObject& machine = world.createObject("Machine");
    // KeepWorldPosition::No keeps the machine's local position of zero, so it lands at the room's
    // (40, 0, 10), outside the view. Moving the room alone must then bring it into view on the
    // next frame, which fails if the machine's old world position is reused.
    machine.setParent(&room, KeepWorldPosition::No);
    machine.addComponent<MeshRenderer>();
    NullRenderer renderer;
    renderer.beginFrame();
    renderer.drawScene();
    EXPECT_EQ(renderer.stats().meshes, 0u);
    room.transform().setPosition({0, 0, 10});
    renderer.beginFrame();
    renderer.drawScene();
    EXPECT_EQ(renderer.stats().meshes, 1u);
}

TEST_F(SceneFixture, a_screenshot_from_the_null_renderer_is_skipped_with_a_warning) {
    // The capture exists before the request, so the warning is seen whichever of the following
    // calls writes it.
    LogCapture capture;
    NullRenderer renderer;
    renderer.requestScreenshot("never.png");
    renderer.beginFrame();
    renderer.endFrame();
    EXPECT_TRUE(capture.contains("Screenshot \"never.png\" skipped: this renderer draws no pixels"));
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
}  // namespace engine
