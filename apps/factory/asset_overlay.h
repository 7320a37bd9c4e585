#pragma once
// A run's own assets folder, for variants of the game played without editing the shipped files:
// - `--assets DIR` lays DIR over the shipped assets: a file of DIR replaces the shipped file of
//   the same relative path, and a file the game does not ship is added;
// - a record override changes one value of an asset record:
//     --set Tandemo/Rooms/Level1/Room2_JuicePress.unlockCost=500
//     --set Tandemo/Rooms/Level1/Room2_JuicePress._roomUpgrades.0.upgradesAr.1.cost=900
//   The key is the record's path as data names it (a '/' in the key marks a record; the
//   services' setting keys never hold one), then the field and, for lists and objects inside
//   it, the index or name of each step. The value is read as JSON when it is JSON ("500",
//   "true", "[1, 2]"), else as text ("Rare").
// A record or field that does not exist, or a value its field cannot take, refuses the run
// with one line. The folder is built in a temporary folder out of hard links to the shipped
// files (copies where links cannot be made); an overridden record is written anew, never
// through a link; the folder is removed when the overlay goes.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Whether a `--set` key names a record value rather than a service setting.
bool isRecordOverrideKey(std::string_view key);

// Takes the record overrides ("KEY=VALUE" texts whose key names a record) out of `setValues`,
// in their order; the service settings stay.
std::vector<std::string> takeRecordOverrides(std::vector<std::string>& setValues);

class AssetOverlay {
public:
    // The folder: `shipped` with `overlayDir` (none when empty) laid over it and `overrides`
    // ("KEY=VALUE") applied. Null with `error` set to one line when it cannot be built. The
    // record types must be registered.
    static std::unique_ptr<AssetOverlay> build(const std::filesystem::path& shipped,
                                               const std::filesystem::path& overlayDir,
                                               const std::vector<std::string>& overrides, std::string& error);
    ~AssetOverlay();
    AssetOverlay(const AssetOverlay&) = delete;
    AssetOverlay& operator=(const AssetOverlay&) = delete;

    const std::filesystem::path& root() const { return _root; }

private:
    explicit AssetOverlay(std::filesystem::path root) : _root(std::move(root)) {}
    std::filesystem::path _root;
};
