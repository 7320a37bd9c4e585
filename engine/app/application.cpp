/*
 * Keeps track of the current Application, chooses and creates the data folder, and announces focus
 * changes.
 */
#include "engine/app/application.h"

#include "engine/log/log.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {
Application* gCurrent = nullptr;
}

// Remembers the instance it displaces: with A alive, constructing B makes B current, and
// destroying B brings A back.
Application::Application() : _dataPath(defaultDataPath()), _previous(gCurrent) {
    gCurrent = this;
}

Application::~Application() {
    if (gCurrent == this) gCurrent = _previous;
}

Application* Application::current() {
    return gCurrent;
}

std::string Application::versionText() {
    return FACTORY_VERSION_TEXT;
}

// A variable set to an empty string counts as unset. FACTORY_DATA_DIR is used as it stands, while
// the others get subfolders; the working directory is the last resort.
std::filesystem::path Application::defaultDataPath() {
    if (const char* dir = std::getenv("FACTORY_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "candy-factory";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "candy-factory";
    return std::filesystem::current_path() / "candy-factory-data";
}

const std::filesystem::path& Application::persistentDataPath() const {
    if (!_dataPathMade) {
        // Set before the attempt, so a failure is logged once and not retried until another path
        // is set; the path is returned regardless.
        _dataPathMade = true;
        std::error_code ec;
        std::filesystem::create_directories(_dataPath, ec);
        if (ec) log::error("Cannot create the persistent data folder " + _dataPath.string() + ": " + ec.message());
    }
    return _dataPath;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
    _dataPath = std::move(path);
    _dataPathMade = false;
}

void Application::setFocused(bool focused) {
    if (_focused == focused) return;
    // Stored before the event, so a listener reading focused() sees the new value.
    _focused = focused;
    focusChanged.invoke(focused);
}

}  // namespace engine
