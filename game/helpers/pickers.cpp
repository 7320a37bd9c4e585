/*
 * Fills each picker's draw list once, in onCreate, from a text file or a folder of images, and
 * then hands out random entries from it. Both pickers take their random numbers from the one
 * PickerRandom generator. Read failures are logged and still leave a picker that can be asked.
 */
#include "game/helpers/pickers.h"

#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {

std::vector<std::string> NicknamePicker::SplitNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        // With no further line feed the rest of the text is the last name, so "a\nb\n" gives "a",
        // "b" and "", and an empty text gives one empty name.
        size_t end = text.find('\n', start);
        names.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

NicknamePicker* NicknamePicker::Ins() {
    return engine::sceneInstance<NicknamePicker>();
}

void NicknamePicker::onCreate() {
    std::string text;
    if (auto file = engine::assetFile(nameFile)) {
        // Binary mode keeps the bytes as they are, so a carriage return before a line feed stays
        // in the name.
        std::ifstream in(*file, std::ios::binary);
        if (in) {
            std::ostringstream all;
            all << in.rdbuf();
            text = all.str();
        } else {
            engine::log::error("NicknamePicker: cannot read the name file " + nameFile);
        }
    } else {
        engine::log::error("NicknamePicker: the name file \"" + nameFile + "\" is not under the assets folder");
    }
    // After a failed read the text is empty, so GetRandomName gives an empty string.
    _draw.SetEntries(SplitNames(text));
}

std::string NicknamePicker::GetRandomName() {
    return _draw.Draw(PickerRandom());
}

RandomSpritePicker* RandomSpritePicker::Ins() {
    return engine::sceneInstance<RandomSpritePicker>();
}

void RandomSpritePicker::onCreate() {
    std::vector<engine::SpritePath> sprites;
    auto folder = engine::assetFile(spritesPath);
    std::error_code ec;
    if (!folder || !std::filesystem::is_directory(*folder, ec)) {
        engine::log::error("RandomSpritePicker: no sprite folder \"" + spritesPath + "\" under the assets folder");
    } else {
        std::vector<std::string> paths;
        // Subfolders are searched too. The extension test is exact, so "a.PNG" is left out.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".png")
                paths.push_back(std::filesystem::relative(entry.path(), engine::assetsRoot()).generic_string());
        // Directory iteration has no set order; sorting makes the entry order depend on the paths
        // alone.
        std::sort(paths.begin(), paths.end());
        for (std::string& p : paths) {
            engine::SpritePath sprite;
            sprite.path = std::move(p);
            sprites.push_back(std::move(sprite));
        }
    }
    // With no folder or no images the list is empty and a draw gives a default SpritePath.
    _draw.SetEntries(std::move(sprites));
}

engine::SpritePath RandomSpritePicker::GetRandomSprite() {
    return _draw.Draw(PickerRandom());
}

}  // namespace game
