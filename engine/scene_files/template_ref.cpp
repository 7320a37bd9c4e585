/*
 * Reads a template reference from JSON, checking that the named asset file exists but leaving the
 * template itself unopened.
 */
#include "engine/scene_files/template_ref.h"

#include "engine/assets/assets_root.h"

#include <filesystem>

namespace engine {

bool FieldCodec<TemplateRef>::read(const json& j, TemplateRef& out, const FieldReader& r,
                                   const std::string& path) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        r.problem(path, "expected the path of a template or null");
        return false;
    }
    std::string text = j.get<std::string>();
    auto file = assetFile(text);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        r.problem(path, "template \"" + text + "\" not found");
        return false;
    }
    // `out` changes only on success; after a false return it still holds its earlier value.
    out = TemplateRef(std::move(text));
    return true;
}

}  // namespace engine
