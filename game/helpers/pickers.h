#pragma once
// Pickers that draw without repetition: NicknamePicker over the lines of a text file under
// the assets folder (empty lines kept, so an empty file gives one empty name), and
// RandomSpritePicker over every sprite of a folder under the assets folder.

#include "engine/assets/asset_file_path.h"
#include "engine/object/component.h"
#include "game/helpers/no_repeat_draw.h"

#include <string>
#include <vector>

namespace game {

class NicknamePicker : public engine::Component {
public:
    std::string nameFile;  // path under the assets folder

    static NicknamePicker* Ins();  // the first one of the loaded scenes, or null
    std::string GetRandomName();
    std::vector<std::string> GetAvailableNamesList() const { return _draw.Available(); }

    // The names of a text: split at every line feed, empty lines kept.
    static std::vector<std::string> SplitNames(const std::string& text);

    void onCreate() override;

private:
    NoRepeatDraw<std::string> _draw;
};

class RandomSpritePicker : public engine::Component {
public:
    std::string spritesPath;  // folder under the assets folder

    static RandomSpritePicker* Ins();
    engine::SpritePath GetRandomSprite();

    void onCreate() override;

private:
    NoRepeatDraw<engine::SpritePath> _draw;
};

}  // namespace game
