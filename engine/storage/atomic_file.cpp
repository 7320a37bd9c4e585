#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/log/log.h"
#include "engine/log/text_format.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folder a file is in; "." for a bare name.
fs::path folderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string describeErrno(std::string_view what, const fs::path& path) {
    return formatText("{0} {1}: {2}", what, path.string(), std::strerror(errno));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return _fd; }
    // Closing can report a deferred write error, so callers that wrote check it.
    bool close() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}

// Something other than a regular file at `path` is moved aside (a folder or a link there would
// block or redirect every write); a regular file is removed. Returns false when neither worked.
bool clearForWriting(const fs::path& path, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        error = describeErrno("cannot inspect", path);
        return false;
    }
    if (S_ISREG(info.st_mode)) {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
        error = describeErrno("cannot remove", path);
        return false;
    }
    fs::path aside = moveAside(path, error);
    if (aside.empty()) return false;
    log::warning(formatText("{0} was not a file; moved aside to {1}", path.string(), aside.string()));
    return true;
}

// Creates `path` for writing. What stands in the way is cleared and a missing folder is made,
// both only once the creation failed for them, so a write pays for no checks beforehand.
int createFile(const fs::path& path, std::string& error) {
    auto create = [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644); };
    int fd = create();
    if (fd < 0 && errno == EEXIST) {
        if (!clearForWriting(path, error)) return -1;
        fd = create();
    } else if (fd < 0 && errno == ENOENT) {
        fs::path folder = folderOf(path);
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            error = formatText("cannot create folder {0}: {1}", folder.string(), ec.message());
            return -1;
        }
        fd = create();
    }
    if (fd < 0) error = describeErrno("cannot create", path);
    return fd;
}

bool writeNewFile(const fs::path& path, std::string_view text, Durability durability, std::string& error) {
    FileDescriptor file(createFile(path, error));
    if (file.get() < 0) return false;
    if (!writeAll(file.get(), text)) {
        error = describeErrno("cannot write", path);
        return false;
    }
    if (durability == Durability::Durable && ::fsync(file.get()) != 0) {
        error = describeErrno("cannot flush", path);
        return false;
    }
    if (!file.close()) {
        error = describeErrno("cannot close", path);
        return false;
    }
    return true;
}

bool syncFolder(const fs::path& folder, std::string& error) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        error = describeErrno("cannot open folder", folder);
        return false;
    }
    // Some file systems cannot flush a folder; their renames are as durable as they get.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        error = describeErrno("cannot flush folder", folder);
        return false;
    }
    return true;
}

// The old file becomes the backup through a hard link renamed into place, so the target
// exists at every moment; without hard links the backup is a copy written atomically.
bool keepBackup(const fs::path& path, std::string& error) {
    fs::path backup = backupPathOf(path);
    fs::path staged = backup;
    staged += ".tmp";
    // A folder or a link where the backup goes is set aside, never replaced blindly.
    struct stat info {};
    if (::lstat(backup.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !clearForWriting(backup, error))
        return false;
    int linked = ::link(path.c_str(), staged.c_str());
    if (linked != 0 && errno == EEXIST) {
        if (!clearForWriting(staged, error)) return false;
        linked = ::link(path.c_str(), staged.c_str());
    }
    if (linked == 0) {
        if (::rename(staged.c_str(), backup.c_str()) == 0) return true;
        error = describeErrno("cannot rename", staged);
        ::unlink(staged.c_str());
        return false;
    }
    if (errno == ENOENT) return true;
    FileRead old = readWholeFile(path);
    if (old.state == FileReadState::Missing) return true;
    if (old.state == FileReadState::Failed) {
        error = old.error;
        return false;
    }
    if (!writeNewFile(staged, old.text, Durability::Durable, error)) return false;
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
        error = describeErrno("cannot rename", staged);
        return false;
    }
    return true;
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

fs::path backupPathOf(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

bool writeFileAtomically(const fs::path& path, std::string_view text, FileBackup backup, std::string& error,
                         Durability durability) {
    fs::path temporary = path;
    temporary += ".tmp";
    if (!writeNewFile(temporary, text, durability, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (backup == FileBackup::Keep && !keepBackup(path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = describeErrno("cannot rename", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    return durability == Durability::Current || syncFolder(folderOf(path), error);
}

bool syncFile(const fs::path& path, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        error = describeErrno("cannot open", path);
        return false;
    }
    if (::fsync(file.get()) != 0) {
        error = describeErrno("cannot flush", path);
        return false;
    }
    return syncFolder(folderOf(path), error);
}

FileRead readWholeFile(const fs::path& path) {
    FileRead result;
    // No links followed and no waiting on a pipe: a save path is a plain file or it is damaged.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.state = FileReadState::Failed;
        result.error = errno == ELOOP ? path.string() + " is a link, not a file" : describeErrno("cannot open", path);
        return result;
    }
    result.state = FileReadState::Failed;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.error = describeErrno("cannot inspect", path);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = path.string() + " is not a regular file";
        return result;
    }
    auto tooLarge = [&] {
        result.error = formatText("{0} is larger than {1} MB", path.string(), maximumFileBytes >> 20);
        result.text.clear();
        return result;
    };
    if (std::uintmax_t(info.st_size) > maximumFileBytes) return tooLarge();
    result.text.reserve(size_t(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            result.error = describeErrno("cannot read", path);
            result.text.clear();
            return result;
        }
        result.text.append(buffer, size_t(got));
        // The file may grow while it is read.
        if (result.text.size() > maximumFileBytes) return tooLarge();
    }
    result.state = FileReadState::Read;
    return result;
}

fs::path damagedPathFor(const fs::path& path) {
    fs::path base = path;
    base += ".damaged-" + timestampNow();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::is_symlink(target, ec); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    return target;
}

fs::path moveAside(const fs::path& path, std::string& error) {
    fs::path target = damagedPathFor(path);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = describeErrno("cannot move aside", path);
        return {};
    }
    return target;
}

}  // namespace engine
