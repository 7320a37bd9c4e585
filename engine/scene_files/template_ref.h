#pragma once
// A field that refers to a template object by its file:
//   TemplateRef product_PRF;   // "templates/apple.template.json" in data, null for none
// The file must exist when the referring data is read; the template itself is read on first
// get(), and its own problems are reported against its file.

#include "engine/assets/assets_root.h"
#include "engine/assets/field_codec.h"
#include "engine/scene_files/templates.h"

#include <string>

namespace engine {

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    bool empty() const { return _path.empty(); }
    // The template, found once and kept while the store and the assets folder stay the same
    // (pools and floating texts ask for theirs at every spawn).
    const GameObject* get() const {
        if (_path.empty()) return nullptr;
        const Templates& store = Templates::instance();
        if (!_found || _foundAtClears != store.clears() || _foundAtRoot != assetsRootVersion()) {
            _found = Templates::instance().get(_path);
            _foundAtClears = store.clears();
            _foundAtRoot = assetsRootVersion();
        }
        return _found;
    }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a._path == b._path; }

private:
    std::string _path;
    mutable const GameObject* _found = nullptr;  // null: not looked for, or the file gave none
    mutable uint64_t _foundAtClears = 0;
    mutable uint64_t _foundAtRoot = 0;
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string kind() { return "template"; }
    static bool read(const json& j, TemplateRef& out, const FieldReader& r, const std::string& path);
    static json write(const TemplateRef& v, FieldWriter&) {
        return v.empty() ? json(nullptr) : json(v.path());
    }
};

}  // namespace engine
