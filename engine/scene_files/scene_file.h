#pragma once
// Scene and template files share one JSON format: a list of root objects.
//   {"objects": [
//     {"id": "door", "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"$type": "Mixer", "$id": "mixer", "$enabled": true, "speed": 2, "output": "#stack"}],
//      "children": [...]},
//     {"template": "templates/crate.template.json", "name": "Crate 2", "position": [1, 0, 0]}]}
// Every key may be left out; the defaults are shown above (name "GameObject"). "rotation" is
// Euler degrees. "id" and "$id" are local ids that references inside the same file use
// ("#door"); a reference may also be a path of names from the roots ("Door/Handle"). An
// object with "template" is a clone of that template; its other keys override or add to the
// clone. A template file holds exactly one root object, which is not a template instance.
//
// Bad data never stops a build: an unknown key or component type, a mistyped value, or a
// dangling reference is one error line with the file and JSON path, and that piece is left out.

#include "engine/object/world.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct SceneFileData {
    std::string path;                    // relative to the assets folder
    std::optional<nlohmann::json> json;  // empty when the file could not be read (reported)
};

// Reads and parses a file; safe on a worker thread (it makes no objects).
std::shared_ptr<const SceneFileData> readSceneFile(std::string path);

// Builds the file's objects into a scene that is not live yet: first every object, then
// every component, then the components' fields, so references reach anything in the file.
// The lifecycle is left to World::activateScene. Returns the number of problems found.
int buildScene(World& world, Scene& scene, const SceneFileData& data);

// The template's root object with its subtree, in no scene; null when the file gives none.
// `world` clones the templates nested in it (null: nested templates are reported and left out).
std::unique_ptr<GameObject> buildTemplate(World* world, const SceneFileData& data);

// The file text of these objects with their subtrees and registered components. Handles into
// the saved objects become local ids; components of unregistered types are left out (warned).
nlohmann::json saveSceneFile(const std::vector<const GameObject*>& roots);

}  // namespace engine
