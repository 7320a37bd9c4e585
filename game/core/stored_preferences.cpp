#include "game/core/stored_preferences.h"

#include "engine/app/application.h"

#include <memory>

namespace game {

engine::Preferences& StoredPreferences::Ins() {
    static std::unique_ptr<engine::Preferences> prefs;
    engine::Application* app = engine::Application::current();
    std::filesystem::path folder = app ? app->persistentDataPath() : engine::Application::defaultDataPath();
    if (!prefs || prefs->path().parent_path() != folder) {
        prefs.reset();  // the old folder's changes are written first
        prefs = std::make_unique<engine::Preferences>(folder);
    }
    return *prefs;
}

}  // namespace game
