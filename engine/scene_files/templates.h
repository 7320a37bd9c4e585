#pragma once
// Template objects: authored object trees cloned at run time (world.instantiate). Each
// template file is read on first use and its tree kept for the run outside every scene, so
// it never runs a lifecycle call. Main thread only, like every object.

#include "engine/object/game_object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Templates {
public:
    static Templates& instance();

    // The root object of a template file ("templates/crate.template.json"); null when the file
    // gives none, which is reported once, when it is first read.
    const GameObject* get(std::string_view path);
    // Forgets every template; pointers handed out before dangle. For tests and tools.
    void clear();
    // Counts the clear() calls: a pointer handed out stays good while it stays the same.
    uint64_t clears() const { return _clears; }

private:
    Templates();
    std::map<std::string, std::unique_ptr<GameObject>> _loaded;  // by full file path; null: failed
    std::vector<std::string> _reading;                           // files being read, to stop cycles
    uint64_t _clears = 0;
};

}  // namespace engine
