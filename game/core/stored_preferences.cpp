#include "game/core/stored_preferences.h"

#include "engine/app/application.h"

#include <memory>

namespace game {

engine::Preferences& StoredPreferences::Ins() {
    static std::unique_ptr<engine::Preferences> prefs;
    static std::filesystem::path prefsFolder;  // the folder `prefs` belongs to
    // Asked for every frame by some owners: the folder is compared, not copied.
    engine::Application* app = engine::Application::current();
    if (!prefs || !app || app->persistentDataPath().native() != prefsFolder.native()) {
        std::filesystem::path folder = app ? app->persistentDataPath() : engine::Application::defaultDataPath();
        if (!prefs || folder.native() != prefsFolder.native()) {
            prefs.reset();  // the old folder's changes are written first
            prefs = std::make_unique<engine::Preferences>(folder);
            prefsFolder = std::move(folder);
        }
    }
    return *prefs;
}

}  // namespace game
