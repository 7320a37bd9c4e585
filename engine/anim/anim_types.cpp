/*
 * Connects animators to controller files: a path in data becomes a parsed controller, and a
 * controller in use becomes its path again. Reading a field and loading from code both go through
 * loadEntry, which parses a file at the first request and answers later ones from the cache,
 * failures included. Writing searches the same cache for the animator's controller pointer, since
 * the animator is handed only the controller and not its path.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animator.h"
#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/component_registry/component_registry.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// A controller field's value: the file it came from and what it holds.
struct AnimatorControllerFile {
    std::string path;
    std::shared_ptr<const AnimatorController> controller;
};

namespace {

struct ControllerCache {
    struct Entry {
        std::string path;  // as written in data
        std::shared_ptr<const AnimatorController> controller;
        std::string problem;  // why there is no controller
    };
    std::mutex mutex;
    // Entries are never erased, and map nodes do not move, so references to them stay valid after
    // the lock is released. Erasing or reloading an entry would break the callers that hold one.
    std::map<std::string, Entry> byFile;  // by full file path, so a new assets root never serves stale ones
};

ControllerCache& cache() {
    static ControllerCache instance;
    return instance;
}

// `fresh` tells the first read of a file, which is the one to report.
const ControllerCache::Entry& loadEntry(std::string_view path, bool& fresh) {
    static const ControllerCache::Entry outside{"", nullptr, "is outside the assets folder"};
    std::optional<std::filesystem::path> file = assetFile(path);
    fresh = false;
    if (!file) return outside;
    ControllerCache& c = cache();
    // Held through the parsing too, so a second thread asking for the same file waits and never
    // sees a half-filled entry.
    std::lock_guard lock(c.mutex);
    auto [it, added] = c.byFile.try_emplace(file->string());
    ControllerCache::Entry& entry = it->second;
    // A failed entry is returned as it is: a file that was missing at the first request stays "not
    // found" for the run.
    if (!added) return entry;
    fresh = true;
    entry.path = std::string(path);
    std::ifstream in(*file);
    if (!in) {
        entry.problem = "not found";
        return entry;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which is tested
    // next.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    entry.controller = data.is_discarded() ? nullptr : loadAnimatorController(data);
    if (!entry.controller) entry.problem = "is not a valid controller";
    return entry;
}

AnimatorControllerFile controllerFileOf(const Animator& animator) {
    const AnimatorController* current = animator.controller();
    if (!current) return {};
    ControllerCache& c = cache();
    std::lock_guard lock(c.mutex);
    // Matches by pointer, not by content. A controller built in code has no entry and gives an
    // empty path, which the codec writes as null.
    for (const auto& [file, entry] : c.byFile)
        if (entry.controller.get() == current) return {entry.path, entry.controller};
    return {};
}

void setControllerFile(Animator& animator, AnimatorControllerFile file) {
    animator.setController(std::move(file.controller));
}

}  // namespace

template <>
struct FieldCodec<AnimatorControllerFile> {
    static std::string kind() { return "animator controller path"; }
    static bool read(const json& j, AnimatorControllerFile& out, const FieldReader& r,
                     const std::string& path) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            r.problem(path, "expected the path of an animator controller file or null");
            return false;
        }
        const std::string& text = j.get_ref<const std::string&>();
        // An empty string means the same as null: no controller, and no problem reported.
        if (text.empty()) {
            out = {};
            return true;
        }
        bool fresh = false;
        const auto& entry = loadEntry(text, fresh);
        if (!entry.controller) {
            // Reported for each field that names the bad file, not just at its first read, because
            // every such field fails.
            r.problem(path, "animator controller \"" + text + "\" " + entry.problem);
            return false;
        }
        out = {entry.path, entry.controller};
        return true;
    }
    static json write(const AnimatorControllerFile& v, FieldWriter&) {
        if (v.path.empty()) return nullptr;
        return v.path;
    }
};

// The animator's fields live here, beside the codec of its controller file.
void Animator::bindFields(engine::FieldBinder<Animator>& fields) {
    fields.property("controller", &controllerFileOf, &setControllerFile)
        .property("speed", &Animator::speed, &Animator::setSpeed);
}

std::shared_ptr<const AnimatorController> loadAnimatorControllerFile(std::string_view path) {
    bool fresh = false;
    const auto& entry = loadEntry(path, fresh);
    // Stays quiet if a field read has already tried this file, since that read took the fresh
    // flag.
    if (!entry.controller && fresh)
        log::error("Animator controller \"" + std::string(path) + "\" " + entry.problem);
    return entry.controller;
}

void registerAnimTypes() {
    registerComponent<Animator>("Animator");
}

}  // namespace engine
