#pragma once
// Loads the window module and makes its frontend (window_frontend.h). The module is the file
// FACTORY_WINDOW_MODULE names, else the one built next to the running program. It stays
// loaded for the rest of the process.
//
//   std::string error;
//   auto frontend = loadWindowFrontend(error);   // null: `error` says which file and why

#include "engine/window_module/window_frontend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The module's path: FACTORY_WINDOW_MODULE when set, else next to /proc/self/exe.
std::filesystem::path windowModulePath();

std::unique_ptr<WindowFrontend> loadWindowFrontend(std::string& error);

}  // namespace engine
