#pragma once
// A running game for products and machines: a world with one live scene run by the frame
// loop in 10 ms steps, a tween runner, save tables (for room upgrade levels), and a scratch
// assets folder for templates and records written by the test. Products are built in code
// with a skin manager; every data type of the production floor is registered.

#include "engine/anim/animator.h"
#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/input/input.h"
#include "engine/component_registry/component_registry.h"
#include "engine/object/world.h"
#include "engine/render/render_component_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_files/templates.h"
#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_obj_so.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/production/fruit_skin_manager.h"
#include "game/production/product_converter_interfaces.h"
#include "game/production/product_obj.h"
#include "game/production/product_types.h"
#include "tests/support/test_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <unistd.h>

namespace game::testing {

inline bool near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-3f) {
    return glm::length(a - b) < tolerance;
}
inline bool near(engine::Quat a, engine::Quat b, float degrees = 0.5f) {
    return engine::angleBetween(a, b) < degrees;
}

// A scratch folder, removed when the fixture is gone: declared first, it outlives the save
// writer of the game below it.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        path = uniqueTestFolder("production");
        std::filesystem::create_directories(path / "data");
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The worker a machine serves, reduced to what a machine asks of it: gestures are recorded,
// walks arrive at once, and a pull waits until the test finishes it with finishPull().
class FakeConverterWorker : public engine::Component, public ProductConverterWorker {
public:
    std::vector<std::string> gestures;
    std::vector<BasePullObject*> pulled;
    std::function<void()> onPullEnd;
    engine::Animator* animator = nullptr;

    void TriggerWorkAnim(std::string_view key) override { gestures.emplace_back(key); }
    void WalkToPos(engine::Vec3 pos, std::function<void()> onReached) override {
        transform().setPosition(pos);
        if (onReached) onReached();
    }
    bool PullObj(BasePullObject& pullObject, std::function<void()> onEnd) override {
        pulled.push_back(&pullObject);
        onPullEnd = std::move(onEnd);
        return true;
    }
    engine::Animator* WorkerAnimator() const override { return animator; }
    void finishPull() {
        if (auto end = std::exchange(onPullEnd, nullptr)) end();
    }
};

struct ProductionFixture : ::testing::Test {
    static constexpr float kStep = 0.01f;

    ScratchFolder scratch;
    const std::filesystem::path root = scratch.path;
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes{world};
    engine::Input input;
    engine::FrameLoop loop{world, scenes, input, app};
    engine::Tweens tweens;

    ProductionFixture() {
        app.setPersistentDataPath(root / "data");
        engine::registerRenderComponentTypes();
        registerPoolTypes();
        registerProductionTypes();
        engine::setAssetsRoot(root);
        engine::Templates::instance().clear();
        engine::Assets::clearCache();
        RecordFinder<PoolObjSO>::setRecords({});
        PoolObjSO_Finder::Reset();
        engine::ComponentRegistry::instance().installCloneFixup(world);
        world.createScene("level");
        loop.setClock(engine::ClockMode::AsFastAsPossible, kStep);
        engine::attachToFrameLoop(loop, tweens);
        loop.runFrame();
    }
    ~ProductionFixture() override {
        RecordFinder<PoolObjSO>::reset();
        PoolObjSO_Finder::Reset();
        engine::Templates::instance().clear();
        engine::Assets::clearCache();
        engine::setAssetsRoot({});
    }

    void writeFile(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // "templates/<name>.template.json" holding one root object.
    std::string writeTemplate(const std::string& name, const std::string& object) {
        std::string path = "templates/" + name + ".template.json";
        writeFile(path, R"({"objects": [)" + object + "]}");
        return path;
    }
    // Makes the template of that path pooled.
    void poolTemplate(const std::string& path) {
        auto record = std::make_unique<PoolObjSO>();
        record->template_ = engine::TemplateRef(path);
        std::vector<std::unique_ptr<PoolObjSO>> records;
        records.push_back(std::move(record));
        RecordFinder<PoolObjSO>::setRecords(std::move(records));
        PoolObjSO_Finder::Reset();
    }

    void frame() { loop.runFrame(); }
    // From now on each frame advances `seconds` of game time.
    void setFrameSeconds(float seconds) { loop.setClock(engine::ClockMode::AsFastAsPossible, seconds); }
    // Frames of 10 ms covering `seconds`.
    void advance(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i) frame();
    }

    ProductObj& makeProduct(ProductId id = ProductId::Fruit, FruitSkinId fruit = FruitSkinId::Strawberry,
                            GoldenObjState state = GoldenObjState::Basic, engine::Vec3 at = {0, 0, 0}) {
        engine::GameObject& o = world.createObject("Product");
        o.transform().setPosition(at);
        auto& skin = o.addComponent<FruitSkinManager>();
        skin._curFruitId = fruit;
        skin._curGoldenObjState = state;
        auto& product = o.addComponent<ProductObj>();
        product._productId = id;
        product._skinManager = skin;
        return product;
    }

    static std::shared_ptr<const engine::AnimatorController> controller(const std::string& text) {
        return engine::loadAnimatorController(nlohmann::json::parse(text));
    }
};

}  // namespace game::testing
