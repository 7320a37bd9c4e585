#pragma once
// Facts about the running program: its version text, the persistent data folder, frame-rate
// settings, focus and quit. One instance is current at a time (Application::current()).
//
// The persistent data folder is, in order of precedence: the folder set by the program (the
// --data-dir flag), $FACTORY_DATA_DIR, $XDG_DATA_HOME/candy-factory, ~/.local/share/candy-factory.

#include "engine/event/event.h"

#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();

    // The build's version, e.g. "0.1.0".
    static std::string versionText();

    // The folder, created (if missing) the first time it is asked for: a folder set with
    // setPersistentDataPath replaces the default before anything is made on disk.
    const std::filesystem::path& persistentDataPath() const;
    // Sets the folder. Used by the --data-dir flag and by tests.
    void setPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path defaultDataPath();

    int targetFrameRate() const { return _targetFrameRate; }  // -1: no limit
    void setTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int vSyncCount() const { return _vSyncCount; }
    void setVSyncCount(int count) { _vSyncCount = count; }

    bool focused() const { return _focused; }
    void setFocused(bool focused);
    Event<bool> focusChanged;

    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

private:
    std::filesystem::path _dataPath;
    mutable bool _dataPathMade = false;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
    bool _focused = true;
    bool _quitRequested = false;
    Application* _previous = nullptr;
};

}  // namespace engine
