/*
 * Keeps finished tiles as checksummed files in a folder that several runs may share. An entry is a
 * header, the whole key, the tile bytes and a checksum, named by the key's hash; store() writes it
 * under a temporary name and renames it, and find() checks it before copying the tile out. A
 * file's modification time serves as its last use, which markUsed() refreshes and trim() sorts by.
 * A write failure ends writing for this object, while reading goes on.
 */
#include "engine/nav/nav_tile_store.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/nav/nav_tile_cache.h"
#include "engine/storage/atomic_file.h"

#include <xxhash.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {

namespace {
constexpr char kMagic[8] = {'N', 'A', 'V', 'T', 'I', 'L', 'E', 'S'};
constexpr uint32_t kLayout = 1;  // of the file; the tile's own format is in the key
constexpr char kSuffix[] = ".tile";
constexpr char kTempSuffix[] = ".tmp";
// A hit marks its entry used at most this often, so busy runs do not rewrite the folder's
// metadata at every find.
constexpr time_t kTouchAfterSeconds = 3600;
// Temporary files this old belong to runs that died while writing.
constexpr time_t kStaleTempSeconds = 3600;

struct Header {
    char magic[8];
    uint32_t layout;
    uint32_t keySize;
    uint32_t dataSize;
    int32_t polygons;
};
// 8 + 4 * 4 bytes: no padding with stray contents reaches the file.
static_assert(sizeof(Header) == 24);
constexpr size_t kChecksumSize = sizeof(uint64_t);

bool endsWith(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// What a file takes: its blocks, or its size where small files live inside the folder's records.
// ".<32 hex digits>.<pid>.<n>.tmp": a file store() had not yet renamed into place.
bool isTempName(const std::string& name) {
    // The length test comes first so that index 33, the dot after the 32 digits, exists.
    if (name.size() < 34 || name[0] != '.' || name[33] != '.' || !endsWith(name, kTempSuffix)) return false;
    return std::all_of(name.begin() + 1, name.begin() + 33, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A 2,600-byte file in 8 blocks counts as 4,096; with 0 blocks reported it counts as 2,600.
uint64_t onDisk(const struct stat& st) {
    return std::max(uint64_t(st.st_blocks) * 512, uint64_t(st.st_size));
}

bool writeAll(int fd, const char* data, size_t size) {
    // write() may take part of the data or be interrupted by a signal, so the loop goes on from
    // where it stopped.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}
}  // namespace

NavTileStore::NavTileStore(std::filesystem::path folder, uint64_t maxBytes)
    : _folder(std::move(folder)), _maxBytes(maxBytes) {
    // If the folder cannot be made or written, the constructor still succeeds and find() can be
    // called; trim() is skipped.
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec || !std::filesystem::is_directory(_folder, ec)) {
        cannotWrite(ec ? ec.message() : "not a folder");
        return;
    }
    if (::access(_folder.c_str(), W_OK | X_OK) != 0) {
        cannotWrite(std::strerror(errno));
        return;
    }
    trim();
}

std::filesystem::path NavTileStore::entryPath(const NavTileHash& hash) const {
    return _folder / (hash.hex() + kSuffix);
}

// Returns nothing for a missing, unfit or foreign entry, so the caller builds the tile. An
// optional with an empty tile is a hit whose inputs leave nothing walkable. Unfit files count as
// ignored, not as misses.
std::optional<NavTileData> NavTileStore::find(const NavTileKey& key) {
    const std::filesystem::path file = entryPath(key.hash());
    FileRead read = readWholeFile(file);
    if (read.state == FileReadState::Missing) {
        ++_misses;
        return std::nullopt;
    }
    const std::string& bytes = read.text;
    const char* why = nullptr;
    if (read.state == FileReadState::Failed)
        why = "unreadable or not a file";
    else if (bytes.size() < sizeof(Header) + kChecksumSize)
        why = "too short for an entry";
    Header header{};
    if (!why) {
        std::memcpy(&header, bytes.data(), sizeof header);
        uint64_t checksum = 0;
        std::memcpy(&checksum, bytes.data() + bytes.size() - kChecksumSize, kChecksumSize);
        // The order matters: the layout must match before the size fields mean anything, and the
        // sizes must add up before the key and data can be located. The sum is done in 64 bits, so
        // large 32-bit sizes cannot wrap.
        if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
            why = "not a navigation tile entry";
        else if (header.layout != kLayout)
            why = "of another version";
        else if (sizeof header + uint64_t(header.keySize) + header.dataSize + kChecksumSize != bytes.size())
            why = "truncated or padded";
        else if (XXH3_64bits(bytes.data(), bytes.size() - kChecksumSize) != checksum)
            why = "damaged (checksum)";
    }
    if (why) {
        ignore(file, why);
        return std::nullopt;
    }
    const char* storedKey = bytes.data() + sizeof header;
    if (header.keySize != key.bytes().size() || std::memcmp(storedKey, key.bytes().data(), header.keySize) != 0) {
        ++_misses;  // another key of the same hash: never its tile
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(storedKey + header.keySize);
    // The checksum shows that the file is as written; this shows that it holds a tile for the
    // wanted cell.
    if (header.dataSize > 0 && !isNavTileData(data, int(header.dataSize), key.tx(), key.tz())) {
        ignore(file, "not a whole tile");
        return std::nullopt;
    }
    NavTileData tile = copyNavTile(data, header.dataSize, header.polygons);
    if (header.dataSize > 0 && !tile) {
        ++_misses;  // out of memory: built instead
        return std::nullopt;
    }
    ++_hits;
    markUsed(file);
    return tile;
}

void NavTileStore::markUsed(const std::filesystem::path& file) {
    struct stat st {};
    // A null times argument sets the file's times to now. An entry last marked 50 minutes ago is
    // left alone, one marked 61 minutes ago is refreshed.
    if (::lstat(file.c_str(), &st) == 0 && st.st_mtime + kTouchAfterSeconds < std::time(nullptr))
        ::utimensat(AT_FDCWD, file.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

void NavTileStore::store(const NavTileKey& key, const NavTileData& data) {
    if (!_writable) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.layout = kLayout;
    header.keySize = uint32_t(key.bytes().size());
    // An empty tile is written with dataSize 0, which records that these inputs leave nothing
    // walkable.
    header.dataSize = data ? uint32_t(data.size) : 0;
    header.polygons = data ? data.polygons : 0;
    std::string bytes;
    bytes.reserve(sizeof header + header.keySize + header.dataSize + kChecksumSize);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += key.bytes();
    if (data) bytes.append(reinterpret_cast<const char*>(data.data.get()), size_t(data.size));
    // Covers the header and key as well as the data, the same range find() sums.
    const uint64_t checksum = XXH3_64bits(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&checksum), kChecksumSize);

    // A name of this run's own: two runs writing one entry each rename a whole file into place.
    const std::string name = key.hash().hex();
    // It sits in the same folder because rename cannot cross file systems. The leading dot keeps
    // it out of usage() and out of the entries trim() counts.
    const std::filesystem::path temp =
        _folder / ("." + name + "." + std::to_string(::getpid()) + "." + std::to_string(_nextTemp++) + kTempSuffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != EEXIST) cannotWrite(std::strerror(errno));  // else a dead run's name: skip this one
        return;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    int error = errno;
    // close is called first in the test so that the descriptor is released after a failed write
    // too.
    ok = ::close(fd) == 0 && ok;
    // rename replaces an existing entry in one step: a reader opens either the old file or the new
    // one, whole.
    if (ok && ::rename(temp.c_str(), entryPath(key.hash()).c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        cannotWrite(std::strerror(error));
        return;
    }
    ++_written;
    // Rounded up to 4 KiB: 5,000 bytes count as 8,192. The folder is measured again once more than
    // a sixteenth of the limit has been written, which saves listing it at every store.
    _writtenSinceTrim += (bytes.size() + 4095) / 4096 * 4096;
    if (_writtenSinceTrim > _maxBytes / 16) trim();
}

NavTileStore::Usage NavTileStore::usage() const {
    Usage usage;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat st {};
        if (name[0] == '.' || !endsWith(name, kSuffix) || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        ++usage.entries;
        usage.bytes += onDisk(st);
    }
    return usage;
}

void NavTileStore::trim() {
    _writtenSinceTrim = 0;
    struct Found {
        std::filesystem::path path;
        time_t used;
        uint64_t bytes;
    };
    std::vector<Found> entries;
    uint64_t total = 0;
    const time_t now = std::time(nullptr);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (isTempName(name)) {
            // A younger one may belong to a run still writing.
            if (st.st_mtime + kStaleTempSeconds < now) ::unlink(it->path().c_str());
            continue;
        }
        if (name[0] == '.' || !endsWith(name, kSuffix)) continue;
        entries.push_back({it->path(), st.st_mtime, onDisk(st)});
        total += onDisk(st);
    }
    if (total <= _maxBytes) return;
    std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) { return a.used < b.used; });
    // Going down to three quarters leaves room, so the next few writes do not delete again: a
    // limit of 100 MiB is cut to 75.
    const uint64_t target = _maxBytes / 4 * 3;
    for (const Found& e : entries) {
        if (total <= target) break;
        // An entry already gone (ENOENT) is taken off the total too, as it no longer takes space;
        // min keeps the unsigned total from wrapping.
        if (::unlink(e.path.c_str()) == 0 || errno == ENOENT) total -= std::min(total, e.bytes);
    }
}

void NavTileStore::ignore(const std::filesystem::path& file, const char* why) {
    ++_ignored;
    if (_warnedIgnored) return;
    _warnedIgnored = true;
    log::warning(formatText("Navigation tile cache: {0} is {1}; left out, the tile is built (further ones are not logged)",
                            file.string(), why));
}

void NavTileStore::cannotWrite(const std::string& why) {
    // The warning is logged once, and store() returns at once from then on.
    if (!_writable) return;
    _writable = false;
    log::warning(formatText("Navigation tile cache {0} cannot be written ({1}): tiles are built and kept in memory only",
                            _folder.string(), why));
}

}  // namespace engine
