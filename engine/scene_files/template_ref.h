#pragma once
// A field that refers to a template object by its file:
//   TemplateRef product_PRF;   // "templates/apple.template.json" in data, null for none
// The file must exist when the referring data is read; the template itself is read on first
// get(), and its own problems are reported against its file.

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
    const GameObject* get() const { return _path.empty() ? nullptr : Templates::instance().get(_path); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

private:
    std::string _path;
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
