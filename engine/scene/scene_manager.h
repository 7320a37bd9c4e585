#pragma once
// The build list of scenes and scene loading. A scene is made by its build-list entry: an
// optional `prepare` step that may run on a worker thread (reading and parsing files) and a
// `build` step on the main thread that creates the objects into a scene that is not live yet.
// Loading replaces every scene but the persistent one at the next frame switch: the old
// objects are destroyed, the new scene is built and activated (all of its components are
// created and enabled before any first frame), then `sceneLoaded` is raised.

#include "engine/event/event.h"
#include "engine/object/world.h"

#include <any>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SceneEntry {
    std::string name;
    std::function<std::any()> prepare;  // optional; may run on a worker thread
    std::function<void(World&, Scene&, const std::any& prepared)> build;
};

// A scene load under way; shared with whoever asked for it.
class SceneLoad {
public:
    int buildIndex() const { return _buildIndex; }
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.f : (_prepared ? 0.9f : 0.f); }
    Event<> completed;

private:
    friend class SceneManager;
    int _buildIndex = -1;
    bool _prepared = false;
    bool _done = false;
    std::future<std::any> _future;
    std::any _result;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager made last and not yet deleted (game code loads scenes through it).
    static SceneManager* current();

    void setBuildList(std::vector<SceneEntry> entries) { _entries = std::move(entries); }
    int addToBuildList(SceneEntry entry);
    int buildCount() const { return int(_entries.size()); }
    const SceneEntry* entry(int buildIndex) const;
    int buildIndexOf(std::string_view name) const;

    // Switches to the scene at the next frame switch. A bad index is logged and ignored.
    void loadScene(int buildIndex);
    // Prepares the scene in the background and switches at the first frame switch after the
    // preparation is done.
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    // Builds and activates a scene at once, replacing the current ones (start-up and tests).
    Scene* loadSceneNow(int buildIndex);

    // Called by the frame loop at the end of each frame.
    void applyPendingSwitch();
    bool hasPendingLoad() const { return bool(_pending); }

    Scene* currentScene() const { return _current; }
    Event<Scene&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

private:
    std::shared_ptr<SceneLoad> makeLoad(int buildIndex, bool background);
    void switchTo(SceneLoad& load);

    World& _world;
    std::vector<SceneEntry> _entries;
    std::shared_ptr<SceneLoad> _pending;
    Scene* _current = nullptr;
    SceneManager* _previous = nullptr;
};

}  // namespace engine
