/*
 * These tests draw real frames through GlRenderer into a small window, read them back as PNG
 * screenshots and compare single pixels with colours worked out by hand. Window and renderer are
 * shared by the suite, while the world, camera and lighting are set up again for each test.
 * drawToPng() carries a test's meshes and canvas through one whole frame. Further tests run the
 * frame loop with pushed SDL events, measure text and click an immediate-mode button. World and
 * canvas positions count from the bottom, image rows and GUI rectangles from the top, so most
 * checks convert y.
 */
#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render_gl/gl_renderer.h"
#include "engine/render_gl/window.h"
#include "engine/render_gl/window_systems.h"
#include "engine/input/input.h"
#include "engine/render/immediate_gui.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// The pixel positions in the tests are worked out from these numbers, so changing the window size
// moves the expected places too.
constexpr int kWidth = 400, kHeight = 300;
// Three steps of an 8-bit channel, which leaves room for rounding in the shading and in the stored
// image.
constexpr float kTolerance = 3 / 255.f;

std::filesystem::path scratch(const char* name) {
    std::filesystem::path dir = testScratchRoot() / "render_window";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Alpha is not compared. The label tells which of a test's several pixels was wrong.
void expectColor(const PixelImage& image, int x, int y, Color want, float tolerance, const char* what) {
    Color got = image.pixel(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// Colours of the generated coin sprite (tools/make_icons.py).
const Color kCoinGold{246 / 255.f, 194 / 255.f, 58 / 255.f, 1};
const Color kCoinDark{208 / 255.f, 140 / 255.f, 28 / 255.f, 1};

// One window and renderer for the whole program: opening a GL context per test costs more
// than the tests.
struct RenderFixture : ::testing::Test {
    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<GlRenderer> renderer;

    // If the window does not open, the renderer stays null and SetUp() reports the failure in each
    // test instead of dereferencing a null pointer.
    static void SetUpTestSuite() {
        window = Window::open(
            {.title = "render test", .width = kWidth, .height = kHeight, .resizable = false, .vsync = false});
        if (window) renderer = GlRenderer::create(*window);
    }
    static void TearDownTestSuite() {
        // The renderer was created from the window, so it has to go first.
        renderer.reset();
        window.reset();
    }

    World world;
    Camera* camera = nullptr;

    // This is SetUp() and not a constructor because a failed ASSERT here makes GoogleTest skip the
    // test body, which would otherwise use a null renderer.
    void SetUp() override {
        ASSERT_TRUE(window) << "no window: is SDL_VIDEODRIVER=offscreen set?";
        ASSERT_TRUE(renderer);
        world.createScene("render");
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        // The camera looks along +Z, so an object at z = 0 is 10 units away and turns its -Z side
        // to the viewer.
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->background = {0.2f, 0.3f, 0.5f, 1};
        // The renderer outlives the single test, so the lighting is set again each time and a
        // change made by one test cannot leak into the next.
        renderer->lighting = {
            glm::normalize(Vec3(0.3f, -0.5f, 1.f)), {0.8f, 0.8f, 0.8f, 1}, {0.2f, 0.2f, 0.2f, 1}};
    }

    MeshRenderer& box(Vec3 at, Vec3 scale, Color color, int layer = 0) {
        GameObject& o = world.createObject("Box");
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.color = color;
        r.layer = layer;
        return r;
    }

    // The brightness a face with this normal gets from the fixture's light.
    float shade(Vec3 normal) const {
        // The light's direction is the way the light travels, hence the minus sign. For normal -Z
        // the diffuse part is about 0.86, giving 0.2 + 0.8 · 0.86 = 0.89; for +Z it is clamped to
        // 0 and the ambient 0.2 remains.
        float diffuse = std::max(glm::dot(normal, -renderer->lighting.direction), 0.f);
        return renderer->lighting.ambient.r + renderer->lighting.color.r * diffuse;
    }

    PixelImage drawToPng(const DrawList2D& list, const char* name) {
        auto file = scratch(name);
        // A picture left by an earlier run is deleted first, or a screenshot that was never
        // written would go unnoticed. The request comes before the frame it should capture, and
        // the file is read after endFrame().
        std::filesystem::remove(file);
        renderer->requestScreenshot(file);
        renderer->beginFrame();
        renderer->drawScene();
        renderer->drawCanvas(list);
        renderer->endFrame();
        auto image = readPng(file);
        EXPECT_TRUE(image) << file;
        return image ? *image : PixelImage{};
    }
};

TEST_F(RenderFixture, boxes_and_a_canvas_land_on_their_pixels_in_the_screenshot) {
    box({0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    box({-3, 0, 0}, {1, 1, 1}, {0, 1, 0, 1});

    DrawList2D list;
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec2 quad[4] = {{20, 20}, {120, 20}, {120, 70}, {20, 70}};  // screen pixels, bottom left
    list.addQuad(quad, uvs, {0, 0, 1, 1}, "");
    Vec2 sprite[4] = {{300, 20}, {364, 20}, {364, 84}, {300, 84}};
    list.addQuad(sprite, uvs, Color::white(), "sprites/coin.png");
    list.addText("Coins 120", {150, 240}, {390, 290}, 24, Color::white(), TextAlign::MiddleLeft);

    PixelImage image = drawToPng(list, "boxes_and_canvas.png");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Image rows run top-down: screen y = kHeight - 1 - row.
    expectColor(image, 5, 150, camera->background, kTolerance, "background");
    // The face towards the camera (normal -Z) is lit; a wrongly culled box would show its far side.
    float front = shade({0, 0, -1});
    // Guards the check below: the near and far faces must differ clearly in brightness, or the red
    // pixel could not tell which one was drawn.
    ASSERT_GT(std::abs(front - shade({0, 0, 1})), 0.2f);
    expectColor(image, kWidth / 2, kHeight / 2, {front, 0, 0, 1}, kTolerance, "red box centre");
    // The green box at x = -3, 10 units away: 60° field, so x = 200 - 3 / tan 30° / 10 · 150.
    int greenX = int(200 - 3 / (10 * std::tan(30 * kDegToRad)) * 150);
    // The formula gives 200 - 77.9, so x = 122. The front face is half a unit nearer than the
    // box's centre, which puts its middle near x = 118, but the face is about 27 pixels wide and
    // still covers the tested pixel.
    expectColor(image, greenX, 150, {0, front, 0, 1}, kTolerance, "green box centre");
    expectColor(image, 70, kHeight - 1 - 45, {0, 0, 1, 1}, kTolerance, "canvas quad");
    // The sprite's upper middle is plain gold and its lower middle on the darker ring: upright.
    expectColor(image, 332, kHeight - 1 - 84 + int(0.3f * 64), kCoinGold, 0.05f, "sprite, upper");
    // The sprite's top edge is at row 215. The upper sample is 19 rows below it and the lower one
    // 46, so a sprite drawn upside down would swap the two colours.
    expectColor(image, 332, kHeight - 1 - 84 + int(0.72f * 64), kCoinDark, 0.05f, "sprite, lower");

    // The white text covers the width measureText reports, from the left of its rectangle.
    int left = kWidth, right = -1;
    // The text rectangle spans screen y 240 to 290, which is about rows 9 to 59. Requiring both
    // red and blue above 0.8 rules out the background (0.2, 0.3, 0.5). If no white pixel is found,
    // left stays at 400 and the first check below fails.
    for (int row = 10; row < 60; ++row)
        for (int x = 150; x < 390; ++x)
            if (image.pixel(x, row).r > 0.8f && image.pixel(x, row).b > 0.8f)
                left = std::min(left, x), right = std::max(right, x);
    float measured = measureText("Coins 120", 24).x;
    EXPECT_NEAR(left, 150, 4);
    EXPECT_NEAR(float(right - left + 1), measured, 4);
}

// The red box at z = -2 is nearer than the blue one at z = 3 and would hide it by depth alone; the
// blue box shows because its layer is higher.
TEST_F(RenderFixture, a_higher_layer_draws_over_a_nearer_mesh) {
    box({0, 0, -2}, {2, 2, 0.5f}, {1, 0, 0, 1});
    box({0, 0, 3}, {1, 1, 1}, {0, 0, 1, 1}, 1);
    PixelImage image = drawToPng(DrawList2D{}, "layers.png");
    expectColor(image, kWidth / 2, kHeight / 2, {0, 0, shade({0, 0, -1}), 1}, kTolerance,
                "layer 1 box in front");
}

TEST_F(RenderFixture, without_a_camera_only_the_canvas_is_drawn_on_black) {
    camera->setEnabled(false);
    box({0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    PixelImage image = drawToPng(DrawList2D{}, "no_camera.png");
    expectColor(image, kWidth / 2, kHeight / 2, Color::black(), kTolerance, "centre");
    EXPECT_EQ(renderer->stats().meshes, 0u);
}

TEST_F(RenderFixture, a_missing_sprite_draws_its_flat_colour_and_is_logged_once) {
    LogCapture capture;
    DrawList2D list;
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec2 quad[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    // No other test here uses this sprite name. The renderer is shared, so a name already reported
    // would not be logged again and the count of 1 would fail.
    list.addQuad(quad, uvs, {1, 1, 0, 1}, "sprites/no_such_sprite.png");
    drawToPng(list, "missing_sprite.png");
    PixelImage image = drawToPng(list, "missing_sprite.png");
    expectColor(image, 25, kHeight - 25, {1, 1, 0, 1}, kTolerance, "flat quad");
    EXPECT_EQ(capture.countAtLevel(LogLevel::Warning), 1);
}

TEST_F(RenderFixture, the_frame_loop_draws_each_frame_and_pumps_events_for_the_next_one) {
    Application app;
    SceneManager scenes(world);
    Input input;
    FrameLoop loop(world, scenes, input, app);
    int canvasCalls = 0;
    addWindowSystems(loop, *window, *renderer, [&](DrawList2D& list) {
        ++canvasCalls;
        Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Vec2 quad[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        list.addQuad(quad, uvs, Color::white(), "");
    });
    box({0, 0, 0}, {1, 1, 1}, Color::white());
    // The frame count runs on for the renderer's whole life, across tests, so the test compares
    // against its value before the loop.
    int64_t framesBefore = renderer->stats().frames;

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The event is addressed to this window by its ID, as a real mouse event would be.
    motion.motion.windowID = SDL_GetWindowID(window->native());
    motion.motion.x = 40, motion.motion.y = 10;
    SDL_PushEvent(&motion);
    loop.runFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(0, 0)) << "pumped after this frame's input was read";
    EXPECT_EQ(renderer->stats().frames, framesBefore + 1);
    EXPECT_EQ(renderer->stats().meshes, 1u);
    EXPECT_EQ(renderer->stats().canvasTriangles, 2u);

    // The second frame shows both paths: the motion pumped in frame one now reaches the input as
    // (40, 289), while the quit pumped in this frame is passed to the application without waiting
    // for another one.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop.runFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(40, kHeight - 1 - 10));
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(canvasCalls, 2);
}

TEST_F(RenderFixture, the_window_sets_the_screen_size_and_the_font_measures_texts) {
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
    Vec2 wide = measureText("WWWW", 20), narrow = measureText("iiii", 20);
    EXPECT_GT(wide.x, narrow.x * 2) << "a real font, not the fixed-width estimate";
    // Two lines at size 20 measure 40, so a line is as high as the font size, with no extra
    // spacing.
    EXPECT_FLOAT_EQ(measureText("a\nb", 20).y, 40);
}

// A client with one red button, counting its passes and clicks.
struct RedButton : ImmediateGuiClient {
    GuiRect rect{50, 40, 120, 60};  // pixels from the top left
    int passes = 0, clicks = 0;
    // The pass count shows how often the renderer asks for the GUI, and button() returns true in
    // the pass where a click completes.
    void onGui(ImmediateGui& gui) override {
        ++passes;
        gui.setBackgroundColor({1, 0, 0, 1});
        if (gui.button(rect, "Press", 20)) ++clicks;
    }
};

TEST_F(RenderFixture, immediate_mode_widgets_are_drawn_over_the_canvas_and_take_the_pointer) {
    RedButton client;
    addGuiClient(client);
    Input input;
    // The renderer keeps using this local input for later frames, so the pointer is taken back
    // before the test ends. The client is likewise local and has to be removed.
    renderer->setGuiInput(&input);
    PixelImage image = drawToPng(DrawList2D{}, "gui_button.png");
    // The button covers x 50 to 170 and y 40 to 100 from the top, so (60, 50) is near its corner,
    // away from the text. Image rows count from the top as well and need no conversion.
    expectColor(image, 60, 50, {1, 0, 0, 1}, kTolerance, "the button, beside its label");
    expectColor(image, 300, 200, camera->background, kTolerance, "beside it");
    EXPECT_EQ(client.passes, 1);

    // Input positions run from the bottom left: the button's centre is 70 px from the top.
    const Vec2 centre{110, float(kHeight) - 1 - 70};
    // Queued input becomes visible in beginFrame(), so that call must come between queueing and
    // drawing. Each call draws one frame and so runs one GUI pass: the first picture and these
    // four make the 5 passes expected below.
    auto frameWith = [&](auto queue) {
        queue();
        input.beginFrame();
        drawToPng(DrawList2D{}, "gui_click.png");
    };
    frameWith([&] { input.queuePointerMove(centre); });
    frameWith([&] { input.queuePointerButton(PointerButton::Primary, true); });
    EXPECT_EQ(client.clicks, 0) << "a button fires when it is released";
    frameWith([&] { input.queuePointerButton(PointerButton::Primary, false); });
    EXPECT_EQ(client.clicks, 1);
    frameWith([&] { input.queuePointerMove({300, 20}); });
    EXPECT_EQ(client.clicks, 1);

    // Headless nothing asks for a pass.
    NullRenderer headless;
    headless.beginFrame();
    headless.drawCanvas(DrawList2D{});
    headless.endFrame();
    EXPECT_EQ(client.passes, 5);

    removeGuiClient(client);
    renderer->setGuiInput(nullptr);
    drawToPng(DrawList2D{}, "gui_none.png");
    EXPECT_EQ(client.passes, 5);
}

}  // namespace
}  // namespace engine
