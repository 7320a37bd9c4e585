/*
 * Gives a test its own directory to write into and the means to check what landed there. A
 * TempFolder takes its path from uniqueTestFolder, builds file paths with operator/, and deletes
 * the whole tree when it goes out of scope. The free functions work on plain paths: two move whole
 * files as raw bytes, two look up entries by the start of their names.
 */
#pragma once
// A fresh folder for one test, under $FACTORY_TEST_TMP (or the system's temporary folder),
// removed with everything in it when the test ends.

#include "tests/support/test_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() { _path = uniqueTestFolder("storage"); }
    ~TempFolder() {
        // The overload taking an error code reports a failed removal there instead of throwing,
        // and an exception leaving a destructor would terminate the test program.
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Files in `folder` whose name starts with `prefix`.
inline int countFilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
    return count;
}

inline std::filesystem::path firstFileStartingWith(const std::filesystem::path& folder,
                                                   const std::string& prefix) {
    // Directory order is unspecified, so with several matches any one may come back; with none the
    // path is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return entry.path();
    return {};
}

}  // namespace engine::testing
