#pragma once
// Scratch folders for tests: under the run's scratch root (FACTORY_TEST_TMP, which CTest sets
// to a folder of the build tree), else /tmp.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path testScratchRoot() {
    const char* tmp = std::getenv("FACTORY_TEST_TMP");
    return tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path();
}

// `name` under the scratch root, emptied and made anew.
inline std::filesystem::path freshTestFolder(const std::string& name) {
    std::filesystem::path dir = testScratchRoot() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A new folder named `prefix` plus a unique suffix, for tests that may run side by side;
// empty when it cannot be made.
inline std::filesystem::path uniqueTestFolder(const std::string& prefix) {
    std::filesystem::path base = testScratchRoot();
    std::filesystem::create_directories(base);
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}
