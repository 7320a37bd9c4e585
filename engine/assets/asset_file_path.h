#pragma once
// Fields that name a file under the assets folder, such as a sprite or a sound. The file must
// exist when the data is read; an empty path means none.
//   SpritePath icon;   // "sprites/cash.png"

#include "engine/assets/assets_root.h"
#include "engine/assets/field_codec.h"

#include <filesystem>
#include <string>

namespace engine {

template <class Kind>
struct AssetFilePath {
    std::string path;
    bool empty() const { return path.empty(); }
    std::filesystem::path file() const { return assetsRoot() / path; }
    friend bool operator==(const AssetFilePath&, const AssetFilePath&) = default;
};

struct SpriteFileKind {
    static constexpr const char* noun = "sprite";
};
struct SoundFileKind {
    static constexpr const char* noun = "sound";
};
using SpritePath = AssetFilePath<SpriteFileKind>;
using SoundPath = AssetFilePath<SoundFileKind>;

template <class Kind>
struct FieldCodec<AssetFilePath<Kind>> {
    static std::string kind() { return std::string(Kind::noun) + " path"; }
    static bool read(const json& j, AssetFilePath<Kind>& out, const FieldReader& r, const std::string& path) {
        if (!j.is_string()) {
            r.problem(path, "expected the path of a " + std::string(Kind::noun));
            return false;
        }
        std::string text = j.get<std::string>();
        if (!text.empty()) {
            auto file = assetFile(text);
            std::error_code ec;
            if (!file || !std::filesystem::is_regular_file(*file, ec)) {
                r.problem(path, std::string(Kind::noun) + " \"" + text + "\" not found");
                return false;
            }
        }
        out.path = std::move(text);
        return true;
    }
    static json write(const AssetFilePath<Kind>& v, FieldWriter&) { return v.path; }
};

}  // namespace engine
