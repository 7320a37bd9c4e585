/*
 * Gives presentation tests a complete environment that is rebuilt for each test case. The
 * constructor writes JSON files to a scratch folder, registers the component types those files
 * name, points the global asset lookup at the folder and empties the global caches. The destructor
 * undoes the global state, so records and templates of one test don't reach the next. Tests then
 * call advance(), which repeats frame(), to move the world and the tweens forward on one shared
 * clock.
 */
#pragma once
// A world with one live scene, an 800 x 600 screen, a tween runner and a scratch assets
// folder holding the floating-text record and templates: "FloatingTextUI" (a label and a
// background image), "FloatingText3D" (a label, at scale 0.5) and the pooled flying icon
// "PRF_ui_icon_fx" (an image). frame() runs the phases in the frame loop's order.

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/component_registry/component_registry.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/scene_files/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/presentation/floating_texts_so.h"
#include "game/presentation/presentation_types.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace game {

// The bound is strict, so a tolerance of 0 fails even for two equal points.
inline bool near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-3f) {
    return glm::length(a - b) < tolerance;
}

struct PresentationFixture : ::testing::Test {
    std::filesystem::path root;
    engine::World world;
    engine::Tweens tweens;

    PresentationFixture() {
        root = uniqueTestFolder("presentation");
        writeTemplate("FloatingTextUI", R"({"name": "FloatingTextUI",
            "components": [{"$type": "FloatingTextUI", "_background": "#bg"}],
            "children": [{"name": "Label", "components": [{"$type": "Text"}]},
                         {"id": "bg", "name": "Background", "components": [{"$type": "Image"}]}]})");
        writeTemplate("FloatingText3D", R"({"name": "FloatingText3D", "scale": [0.5, 0.5, 0.5],
            "components": [{"$type": "FloatingText3D"}],
            "children": [{"name": "Label", "components": [{"$type": "Text"}]}]})");
        writeTemplate("PRF_ui_icon_fx", R"({"name": "PRF_ui_icon_fx", "components": [{"$type": "Image"}]})");
        writeFile("Tandemo/Helper/FloatingText/FloatingTextsSO.json",
                  R"({"$type": "FloatingTextsSO", "_floatingTexts_PRF": [
                        "templates/FloatingTextUI.template.json", "templates/FloatingText3D.template.json"]})");

        engine::registerComponent<engine::Text>("Text");
        engine::registerComponent<engine::Image>("Image").field("sprite", &engine::Image::sprite);
        engine::registerComponent<engine::CanvasGroup>("CanvasGroup");
        registerPoolTypes();
        registerPresentationTypes();
        // The caches outlive a single test and are keyed by paths that every test reuses, so they
        // are emptied once the root points at the new folder.
        engine::setAssetsRoot(root);
        engine::Templates::instance().clear();
        engine::Assets::clearCache();
        FloatingTextsSO::Reset();
        engine::ComponentRegistry::instance().installCloneFixup(world);
        engine::Screen::setSize(800, 600);
        world.createScene("level");

        auto icon = std::make_unique<PoolObjSO>();
        icon->template_ = engine::TemplateRef(templatePath("PRF_ui_icon_fx"));
        std::vector<std::unique_ptr<PoolObjSO>> records;
        records.push_back(std::move(icon));
        // The list is moved in, so `records` must not be used afterwards. The finder is reset
        // after the swap so that it can't answer from an earlier list.
        RecordFinder<PoolObjSO>::setRecords(std::move(records));
        PoolObjSO_Finder::Reset();
    }
    ~PresentationFixture() override {
        RecordFinder<PoolObjSO>::reset();
        PoolObjSO_Finder::Reset();
        FloatingTextsSO::Reset();
        engine::Templates::instance().clear();
        engine::Assets::clearCache();
        engine::setAssetsRoot({});
        // The error_code overload reports a failure instead of throwing, because an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static std::string templatePath(const std::string& name) {
        return "templates/" + name + ".template.json";
    }
    void writeFile(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    void writeTemplate(const std::string& name, const std::string& object) {
        // Wraps the object in the template file's "objects" array, so callers pass one bare JSON
        // object.
        writeFile(templatePath(name), R"({"objects": [)" + object + "]}");
    }

    // The clock moves first so that every later phase sees the new dt. Destroyed objects are
    // flushed last, so one marked during the frame can still be reached until the frame ends.
    void frame(float dt = 0.01f) {
        world.time().beginFrame(dt);
        world.runFirstFrames();
        world.runUpdates();
        world.runRoutines();
        tweens.update(world.time());
        world.runAfterUpdates();
        world.runEndOfFrame();
        world.flushDestroyed();
    }
    // Frames of 10 ms covering `seconds`.
    void advance(float seconds) {
        // Rounds instead of truncating, since a float quotient such as 0.21f / 0.01f may land just
        // below 21 and would then lose a frame.
        for (int i = 0, n = int(std::lround(seconds / 0.01f)); i < n; ++i) frame();
    }
};

}  // namespace game
