// A shop-sized screen of 40 rows (image, icon, price text, button) in a vertical layout:
// cost of one frame's pointer routing and draw-list build, and heap allocations per frame,
// with the pointer hovering, tapping, or hovering while an icon flies over the rows.

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

#include "bench/support/heap_counter.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

struct Shop {
    World world;
    Input input;
    EventSystem events;
    DrawList2D list;
    GameObject* flyer = nullptr;

    Shop() {
        Screen::setSize(1080, 1920);
        world.createScene("shop");
        GameObject& root = world.createObject("Canvas");
        root.addComponent<Canvas>().referenceResolution = {1080, 1920};
        RectTransform& panel = RectTransform::create(root, "Panel");
        panel.stretchToParent();
        panel.gameObject().addComponent<CanvasGroup>().setAlpha(0.9f);
        auto& layout = panel.gameObject().addComponent<VerticalLayoutGroup>();
        layout.spacing = 4;
        layout.controlChildWidth = true;
        layout.childForceExpandHeight = false;
        for (int i = 0; i < 40; ++i) {
            RectTransform& row = RectTransform::create(panel.gameObject(), "Row");
            row.setSizeDelta({0, 40});
            row.gameObject().addComponent<Image>().sprite = "Tandemo/Sprites/UI/shop_row_background";
            RectTransform& icon = RectTransform::create(row.gameObject(), "Icon");
            icon.gameObject().addComponent<Image>().sprite = "Tandemo/Sprites/UI/icon_diamond_pack";
            RectTransform& price = RectTransform::create(row.gameObject(), "Price");
            price.gameObject().addComponent<Text>().setText("1.25M diamonds for you");
            row.gameObject().addComponent<Button>();
        }
        RectTransform& flying = RectTransform::create(root, "FlyingIcon");
        flying.setSizeDelta({60, 60});
        flying.gameObject().addComponent<Image>().sprite = "Tandemo/Sprites/UI/icon_diamond_pack";
        flyer = &flying.gameObject();
    }
    void frame(bool pressed) {
        input.queuePointerMove({540, 960});
        input.queuePointerButton(PointerButton::Primary, pressed);
        input.beginFrame();
        events.process(input);
        Canvas::drawAll(list);
    }
};

// Argument 0: the pointer only hovers; 1: it presses and releases on alternate frames; 2: it
// hovers while an icon flies across the screen, a step a frame.
void BM_CanvasFrame(benchmark::State& state) {
    Shop shop;
    bool tapping = state.range(0) == 1;
    bool flying = state.range(0) == 2;
    bool pressed = false;
    for (int i = 0; i < 10; ++i) shop.frame(pressed = !pressed);
    long before = heapAllocations();
    long frames = 0;
    for (auto _ : state) {
        if (flying) shop.flyer->transform().setPosition({float(frames % 1000), 960, 0});
        shop.frame(pressed = tapping && !pressed);
        benchmark::DoNotOptimize(shop.list.vertices.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(heapAllocations() - before) / double(frames);
    state.counters["vertices"] = double(shop.list.vertices.size());
}
BENCHMARK(BM_CanvasFrame)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
