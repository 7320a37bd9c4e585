#pragma once
// Whole-file writes that survive a crash or a power cut at any moment. The text goes to a
// temporary file in the same folder, which is flushed to disk and renamed over the target;
// the folder is flushed too, so the rename itself is durable. The target therefore always
// holds either the old text or the new one, never a mix. A write made with
// Durability::Current skips both flushes: the file is whole and current for every later
// reader, and a kill of the program loses nothing, but only a later syncFile() makes it
// survive a power cut.
//
// Paths are never followed through links. Something that is not a regular file where the
// temporary file or the backup goes (a folder, a link, a pipe) is moved aside, so it cannot
// block saving; a file that is not regular, or larger than maximumFileBytes, reads as failed.
//
// With FileBackup::Keep the file being replaced stays beside the new one as "<name>.bak".
// It was written the same way, so it is whole. Also here: reading a whole file, and moving
// a damaged file aside under a timestamped name so that nothing ever overwrites it.
//
// Plain functions, safe on any thread as long as two threads never write the same path.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FileBackup { None, Keep };
enum class Durability { Durable, Current };

// No file this engine writes comes near this; a larger one is damaged.
inline constexpr std::uintmax_t maximumFileBytes = 64u << 20;

// Returns false and describes the failure in `error`; the target is then unchanged.
// Creates the folder when it does not exist yet.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text, FileBackup backup,
                         std::string& error, Durability durability = Durability::Durable);

// Flushes a file written with Durability::Current, and its folder, to the device.
bool syncFile(const std::filesystem::path& path, std::string& error);

std::filesystem::path backupPathOf(const std::filesystem::path& path);

enum class FileReadState { Read, Missing, Failed };

struct FileRead {
    FileReadState state = FileReadState::Missing;
    std::string text;
    std::string error;  // why it failed, when state is Failed
};

FileRead readWholeFile(const std::filesystem::path& path);

// "<name>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... when taken): where a damaged
// file is kept.
std::filesystem::path damagedPathFor(const std::filesystem::path& path);

// Renames `path` to "<name>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... when taken).
// Returns the new path, or an empty path with `error` set when the file could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& path, std::string& error);

}  // namespace engine
