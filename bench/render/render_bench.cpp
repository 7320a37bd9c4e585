// Frame cost of the window renderer on this machine's GL (llvmpipe when offscreen): 2,000
// boxes under the main camera and 200 canvas elements on top, at 1280×720; and a level's
// layout: five rooms side by side under the level's camera, which shows the first and the edge
// of the second.
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render_gl/gl_api.h"
#include "engine/render_gl/gl_renderer.h"
#include "engine/render_gl/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace engine {
namespace {

// The 2,000 boxes fill 50 columns, which gives the 40 rows of the floor; a different count changes
// the number of rows, not the width.
constexpr int kBoxes = 2000;
constexpr int kCanvasElements = 200;

// World and canvas live side by side because the canvas is no part of the world: drawCanvas() is
// handed the list, while drawScene() gets no world at all. A benchmark therefore has to keep this
// object alive for as long as it draws.
struct BenchScene {
    World world;
    DrawList2D canvas;

    BenchScene() {
        world.createScene("bench");
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 18, -30});
        cam.transform().setRotation(eulerToQuat({30, 0, 0}));
        cam.addComponent<Camera>();
        // A 50 × 40 floor of boxes, as rows of machines and crates would stand.
        for (int i = 0; i < kBoxes; ++i) {
            GameObject& o = world.createObject("Box");
            // Integer division picks the row: box 1999 is column 49 and row 39, so it stands at x
            // 24, z 39.
            o.transform().setPosition({float(i % 50) - 25.f, 0, float(i / 50)});
            // Heights run from 0.5 to 1.7 in seven steps; with five reds and three blues the look
            // of a box repeats only after 105 boxes.
            o.transform().setLocalScale({0.8f, 0.5f + float(i % 7) * 0.2f, 0.8f});
            MeshRenderer& r = o.addComponent<MeshRenderer>();
            r.color = {0.3f + float(i % 5) * 0.15f, 0.5f, 0.9f - float(i % 3) * 0.2f, 1};
        }
        // Panels, icons (three textures, interleaved) and labels, as a busy HUD draws.
        const char* sprites[] = {"", "sprites/coin.png", "sprites/diamond.png", "sprites/star.png"};
        Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < kCanvasElements; ++i) {
            // A grid of 20 columns and 10 rows that just fits the 1280×720 window: element 199
            // starts at (1198, 640), and a 56-unit quad there would end at (1254, 696).
            float x = float(i % 20) * 62.f + 20.f, y = float(i / 20) * 70.f + 10.f;
            // One element in four is a label, so the 200 elements are 50 texts and 150 quads.
            if (i % 4 == 3) {
                canvas.addText("Cash 12.5K", {x, y}, {x + 60, y + 30}, 18, Color::white(),
                               TextAlign::MiddleCenter);
                continue;
            }
            // Corners go in the same order as uvs, so that each corner gets its own end of the
            // texture.
            Vec2 quad[4] = {{x, y}, {x + 56, y}, {x + 56, y + 56}, {x, y + 56}};
            canvas.addQuad(quad, uvs, {1, 1, 1, 0.9f}, sprites[i % 4]);
        }
    }
};

// Five rooms of 400 boxes, 14 apart along X as the level lays them out, the camera above the
// first at the level's offset and angle.
struct RoomsScene {
    // Five times 400 is again 2,000 boxes, the same number as in BenchScene, so the two scenes can
    // be compared.
    static constexpr int kRooms = 5, kBoxesPerRoom = 400;
    static constexpr float kSpacing = 14;
    World world;

    RoomsScene() {
        world.createScene("rooms");
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 21, -21});
        cam.transform().setRotation(eulerToQuat({45, 0, 0}));
        cam.addComponent<Camera>();
        for (int room = 0; room < kRooms; ++room)
            for (int i = 0; i < kBoxesPerRoom; ++i) {
                GameObject& o = world.createObject("Box");
                // Boxes reach from -6 to 5.4 around their room's centre along X; the second room,
                // centred at 14, begins at 8 and so leaves a gap of 2.6 between the outermost box
                // centres.
                o.transform().setPosition(
                    {float(room) * kSpacing + float(i % 20) * 0.6f - 6.f, 0, float(i / 20) * 0.45f - 4.5f});
                o.transform().setLocalScale({0.4f, 0.5f + float(i % 7) * 0.2f, 0.4f});
                o.addComponent<MeshRenderer>().color = {0.3f + float(room) * 0.15f, 0.5f, 0.9f, 1};
            }
    }
};

// The renderer is declared after the window and so is destroyed before it. It stays null when the
// window fails to open, which is why callers test only the renderer.
struct WindowBench {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    WindowBench() {
        // The final 0 keeps a value already set in the environment, so a run can still choose a
        // real display; it has to happen before the window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Window::open(
            {.title = "render bench", .width = 1280, .height = 720, .resizable = false, .vsync = false});
        if (window) renderer = GlRenderer::create(*window);
    }
    // Built on first use and shared by the window benchmarks, so opening the window is paid for
    // once; a failed attempt is not repeated.
    static WindowBench& get() {
        static WindowBench bench;
        return bench;
    }
};

// glFinish makes each iteration include the rasterising, not just the queueing.
void frame(Renderer& r, const DrawList2D* canvas, bool scene) {
    r.beginFrame();
    if (scene) r.drawScene();
    // Drawn after the scene so that the canvas lies on top; a null list leaves the canvas out.
    if (canvas) r.drawCanvas(*canvas);
    r.endFrame();
    glFinish();
}

// The scene is built in full whatever the flags say, so the variants differ only in what frame()
// draws. Building it comes before the loop and is not timed.
void runWindow(benchmark::State& state, bool scene, bool canvas) {
    WindowBench& w = WindowBench::get();
    if (!w.renderer) {
        state.SkipWithError("no window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    BenchScene s;
    // The picture is requested and its frame drawn ahead of the loop, which keeps this extra work
    // out of the timing. Only the variant with both scene and canvas does it.
    if (const char* shot = std::getenv("RENDER_BENCH_SCREENSHOT"); shot && scene && canvas) {
        w.renderer->requestScreenshot(shot);
        frame(*w.renderer, &s.canvas, true);
    }
    for (auto _ : state) frame(*w.renderer, canvas ? &s.canvas : nullptr, scene);
    state.counters["meshes"] = double(w.renderer->stats().meshes);
    state.counters["canvas_triangles"] = double(w.renderer->stats().canvasTriangles);
    // A rate divides the iterations by the measured time, which is wall time here: 500 frames in 2
    // s read as 250.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WindowFrame_2000Boxes_200CanvasElements(benchmark::State& state) {
    runWindow(state, true, true);
}
void BM_WindowFrame_Empty(benchmark::State& state) {
    runWindow(state, false, false);
}
void BM_WindowFrame_2000BoxesOnly(benchmark::State& state) {
    runWindow(state, true, false);
}
void BM_WindowFrame_200CanvasElementsOnly(benchmark::State& state) {
    runWindow(state, false, true);
}

void BM_WindowFrame_FiveRooms_OneOnScreen(benchmark::State& state) {
    WindowBench& w = WindowBench::get();
    if (!w.renderer) {
        state.SkipWithError("no window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    RoomsScene s;
    for (auto _ : state) frame(*w.renderer, nullptr, true);
    state.counters["meshes"] = double(w.renderer->stats().meshes);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Repeats the steps of frame() without glFinish(), since there is no GL context to finish; it
// needs no window and so runs even where one cannot be opened.
void BM_NullRendererFrame_2000Boxes_200CanvasElements(benchmark::State& state) {
    BenchScene s;
    NullRenderer r;
    for (auto _ : state) {
        r.beginFrame();
        r.drawScene();
        r.drawCanvas(s.canvas);
        r.endFrame();
    }
    state.counters["meshes"] = double(r.stats().meshes);
}

// Wall time, because a software rasteriser such as llvmpipe works on threads of its own, which the
// CPU time of the main thread would miss.
BENCHMARK(BM_WindowFrame_2000Boxes_200CanvasElements)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFrame_Empty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFrame_2000BoxesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFrame_200CanvasElementsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFrame_FiveRooms_OneOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NullRendererFrame_2000Boxes_200CanvasElements)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
