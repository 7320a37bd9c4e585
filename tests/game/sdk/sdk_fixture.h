#pragma once
// A running SDK: world, scenes, input, application and frame loop with the SDK scene at
// build index 0 and an empty start scene at 1. Adapters are added to the SDK scene as
// objects whose component registers hooks on creation, the way real adapters do.

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_run_mode.h"
#include "game/sdk/zelk_sdk_scene.h"

#include "engine/app/frame_loop.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk::testing {

// Runs a callback on creation: stands in for an adapter filling its hook slots.
struct HookRegistrar : engine::Component {
    explicit HookRegistrar(std::function<void(HookRegistrar&)> registerHooks)
        : _registerHooks(std::move(registerHooks)) {}
    void onCreate() override { _registerHooks(*this); }
    std::function<void(HookRegistrar&)> _registerHooks;
};

inline ZelkAdapterObject adapter(std::string name, std::function<void(HookRegistrar&)> registerHooks) {
    return {std::move(name),
            [registerHooks](engine::GameObject& o) { o.addComponent<HookRegistrar>(registerHooks); }};
}

// A service start-up that takes `frames` frames, with a log line at each end.
inline engine::Routine takeFrames(std::string name, int frames) {
    engine::log::info("Fake " + name + " start");
    for (int i = 0; i < frames; ++i) co_await engine::nextFrame();
    engine::log::info("Fake " + name + " end");
}

class SdkFixture : public ::testing::Test {
protected:
    explicit SdkFixture(bool editorPlay) : scenes(world), loop(world, scenes, input, app) {
        ZelkRunMode::setEditorPlay(editorPlay);
        loop.setClock(engine::ClockMode::AsFastAsPossible);
        _loaded = scenes.sceneLoaded.connect([this](engine::Scene& s) {
            if (s.buildIndex() == 1) logLinesWhenStartSceneLoaded = int(log.texts().size());
        });
    }
    ~SdkFixture() override { ZelkRunMode::setEditorPlay(false); }

    void startSdk(std::vector<ZelkAdapterObject> adapters = {}) {
        scenes.addToBuildList(sdkSceneEntry(scenes, config, std::move(adapters)));
        scenes.addToBuildList({"Start", nullptr, [](engine::World&, engine::Scene& s, const std::any&) {
                                   s.createObject("StartSceneMarker");
                               }});
        scenes.loadSceneNow(0);
    }

    int currentBuildIndex() const { return scenes.currentScene() ? scenes.currentScene()->buildIndex() : -1; }

    // Runs frames until the start scene is current; returns the frames it took, or -1.
    int runUntilStartScene(int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            loop.runFrame();
            if (currentBuildIndex() == 1) return frame;
        }
        return -1;
    }

    // SDK and fake-adapter lines, in the order they were written.
    std::vector<std::string> sdkLines() const {
        std::vector<std::string> out;
        for (const std::string& line : log.texts())
            if (line.rfind("ZelSdk", 0) == 0 || line.rfind("Fake ", 0) == 0) out.push_back(line);
        return out;
    }

    engine::LogCapture log;
    int logLinesWhenStartSceneLoaded = -1;
    std::shared_ptr<ZelkConfigObject> config = std::make_shared<ZelkConfigObject>();
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;

private:
    engine::Connection _loaded;
};

}  // namespace zelk::testing
