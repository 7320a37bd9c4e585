#pragma once
// The engine's stored preferences of the running program ("prefs.json" in the persistent data
// folder), for the few values kept outside the save file. Opened on first use and again when
// the data folder changes; changes are written by save() and when the program ends.

#include "engine/storage/preferences.h"

namespace game {

class StoredPreferences {
public:
    static engine::Preferences& Ins();
};

}  // namespace game
