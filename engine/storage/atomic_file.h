#pragma once
// Whole-file writes that survive a crash or a power cut at any moment. The text goes to a
// temporary file in the same folder, which is flushed to disk and renamed over the target;
// the folder is flushed too, so the rename itself is durable. The target therefore always
// holds either the old text or the new one, never a mix.
//
// With FileBackup::Keep the file being replaced stays beside the new one as "<name>.bak".
// It was written the same way, so it is whole. Also here: reading a whole file, and moving
// a damaged file aside under a timestamped name so that nothing ever overwrites it.
//
// Plain functions, safe on any thread as long as two threads never write the same path.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FileBackup { None, Keep };

// Returns false and describes the failure in `error`; the target is then unchanged.
// Creates the folder when it does not exist yet.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text, FileBackup backup,
                         std::string& error);

std::filesystem::path backupPathOf(const std::filesystem::path& path);

enum class FileReadState { Read, Missing, Failed };

struct FileRead {
    FileReadState state = FileReadState::Missing;
    std::string text;
    std::string error;  // why it failed, when state is Failed
};

FileRead readWholeFile(const std::filesystem::path& path);

// Renames `path` to "<name>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... when taken).
// Returns the new path, or an empty path with `error` set when the file could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& path, std::string& error);

}  // namespace engine
