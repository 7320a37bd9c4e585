#pragma once
// A world with one screen-space canvas of 800 x 600 pixels at scale 1, an input and an event
// system, and helpers that build UI objects and drive frames through the real input path.

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace engine {

struct UiFixture : ::testing::Test {
    World world;
    Input input;
    EventSystem events;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;

    UiFixture() {
        Screen::setSize(800, 600);
        world.createScene("ui");
        root = &world.createObject("Canvas");
        canvas = &root->addComponent<Canvas>();
    }

    // A child placed by its bottom-left corner in its parent's space (parent pivot at centre).
    RectTransform& box(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
        RectTransform& rect = RectTransform::create(parent, name);
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(centre);
        return rect;
    }
    // A button on the canvas with its centre at a screen point (the canvas centre is 400, 300).
    Button& button(const char* name, Vec2 screenCentre, Vec2 size = {100, 50}) {
        RectTransform& rect = box(*root, name, screenCentre - Vec2(400, 300), size);
        rect.gameObject().addComponent<Image>();
        return rect.gameObject().addComponent<Button>();
    }

    void frame() {
        input.beginFrame();
        events.process(input);
        world.runFirstFrames();
        world.runUpdates();
        world.runAfterUpdates();
        world.flushDestroyed();
    }
    void press(Vec2 at) {
        input.queuePointerMove(at);
        input.queuePointerButton(PointerButton::Primary, true);
        frame();
    }
    void release(Vec2 at) {
        input.queuePointerMove(at);
        input.queuePointerButton(PointerButton::Primary, false);
        frame();
    }
    void click(Vec2 at) {
        press(at);
        release(at);
    }
    DrawList2D draw() {
        DrawList2D list;
        Canvas::drawAll(list);
        return list;
    }
};

inline void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

}  // namespace engine
