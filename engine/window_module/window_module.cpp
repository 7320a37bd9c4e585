/*
 * Locates the window module, loads it and calls the C function it exports to make the frontend.
 */
#include "engine/window_module/window_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path windowModulePath() {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("FACTORY_WINDOW_MODULE"); chosen && *chosen) return chosen;
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link can't be read, only the file name remains, and dlopen searches the library
    // paths for a name without a slash.
    return (ec ? std::filesystem::path() : program.parent_path()) / FACTORY_WINDOW_MODULE_FILE;
}

std::unique_ptr<WindowFrontend> loadWindowFrontend(std::string& error) {
    const std::filesystem::path path = windowModulePath();
    // Every symbol is bound now, so a module that does not fit the program fails here, not
    // halfway through a frame.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* why = dlerror();
        error = "the window module " + path.string() + " could not be loaded (" + (why ? why : "unknown error") +
                "); run with --headless, or build the factory_window target";
        return nullptr;
    }
    auto entry = reinterpret_cast<WindowFrontendEntry>(dlsym(module, kWindowFrontendEntry));
    if (!entry) {
        error = "the window module " + path.string() + " has no " + kWindowFrontendEntry + " function";
        dlclose(module);
        return nullptr;
    }
    // The module stays open because the frontend's code lives in it; closing it would leave the
    // virtual calls pointing at unmapped memory.
    return std::unique_ptr<WindowFrontend>(entry());
}

}  // namespace engine
