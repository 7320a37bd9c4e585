#include "engine/scene_files/templates.h"

#include "engine/assets/assets_root.h"
#include "engine/assets/data_file.h"
#include "engine/scene_files/scene_file.h"

#include <algorithm>

namespace engine {

Templates& Templates::instance() {
    static Templates templates;
    return templates;
}

// The object table must outlive the templates kept here: touching it first makes it be
// destroyed after this store at exit.
Templates::Templates() {
    Object::liveCount();
}

const GameObject* Templates::get(std::string_view path) {
    auto file = assetFile(path);
    if (!file) return nullptr;
    std::string key = file->lexically_normal().generic_string();
    if (auto it = _loaded.find(key); it != _loaded.end()) return it->second.get();
    if (std::find(_reading.begin(), _reading.end(), key) != _reading.end()) {
        DataFile(std::string(path)).problem("", "the template contains an instance of itself");
        return nullptr;
    }
    _reading.push_back(key);
    auto data = readSceneFile(std::string(path));
    std::unique_ptr<GameObject> root = buildTemplate(World::current(), *data);
    _reading.pop_back();
    return (_loaded[key] = std::move(root)).get();
}

void Templates::clear() {
    _loaded.clear();
    ++_clears;
}

}  // namespace engine
