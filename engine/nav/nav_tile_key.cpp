/*
 * Flattens what a tile build reads into one byte string and hashes it with XXH3. navTileInputsKey
 * writes the long part for settings and geometry, and the NavTileKey constructor adds sorted carve
 * records and hashes the whole. Values are written as raw memory, so the order and types of the
 * fields are part of the key: changing either gives other keys for the same tile.
 */
#include "engine/nav/nav_tile_key.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <xxhash.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {
// Copies the object's memory, padding included, so T should be a type without padding whose value
// lies wholly in its bytes.
template <class T>
void append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What the carving step reads of a carve (a cylinder's corners are never set), in a record of
// one size for both shapes (the shape comes first; the rest of a cylinder's record is zero).
using CarveRecord = std::array<unsigned char, sizeof(NavCarve::Shape) + 4 * sizeof(Vec3) + 4 * sizeof(float) +
                                                  2 * sizeof(Vec3)>;
CarveRecord carveRecord(const NavCarve& c) {
    // Bytes that put() does not reach stay zero, so equal carves give equal records. A polygon
    // leaves room for two floats unused at the end, a cylinder more.
    CarveRecord record{};
    size_t at = 0;
    auto put = [&](const auto& value) {
        std::memcpy(record.data() + at, &value, sizeof value);
        at += sizeof value;
    };
    put(c.shape);
    if (c.shape == NavCarve::Shape::Cylinder) {
        put(c.base);
        put(c.radius);
    } else {
        for (const Vec3& corner : c.corners) put(corner);
    }
    put(c.minY);
    put(c.maxY);
    put(c.bounds.min);
    put(c.bounds.max);
    return record;
}

// The files holding the code that builds tiles, each by path, device, inode, size and change
// time: rebuilding the program or upgrading a library gives every tile a new key.
NavTileHash builderIdentity() {
    static const NavTileHash identity = [] {
        std::string files;
        auto add = [&files](const char* path) {
            struct stat st {};
            if (!path || stat(path, &st) != 0) return;
            files += path;
            append(files, st.st_dev);
            append(files, st.st_ino);
            append(files, st.st_size);
            append(files, st.st_mtim.tv_sec);
            append(files, st.st_mtim.tv_nsec);
        };
        // stat follows this link to the running program. The path text is the same for every
        // program, so the inode, size and times tell them apart.
        add("/proc/self/exe");
        // One function from each library stands for the file it was loaded from; with static
        // linking that is the program itself.
        for (void* code : {reinterpret_cast<void*>(&rcBuildContours), reinterpret_cast<void*>(&dtCreateNavMeshData)}) {
            Dl_info info{};
            // A relative name would be looked up from the current directory, so it is skipped.
            if (dladdr(code, &info) && info.dli_fname && info.dli_fname[0] == '/') add(info.dli_fname);
        }
        return navTileHash(files.data(), files.size());
    }();
    return identity;
}
}  // namespace

std::string NavTileHash::hex() const {
    static const char digits[] = "0123456789abcdef";
    std::string out(32, '0');
    // The most significant byte of high comes first: high 0 and low 1 give 31 zeros and then a 1.
    for (int i = 0; i < 16; ++i) {
        uint64_t word = i < 8 ? high : low;
        int shift = (7 - i % 8) * 8;
        unsigned byte = unsigned(word >> shift) & 0xff;
        out[size_t(i * 2)] = digits[byte >> 4];
        out[size_t(i * 2 + 1)] = digits[byte & 15];
    }
    return out;
}

NavTileHash navTileHash(const void* data, size_t size) {
    XXH128_hash_t h = XXH3_128bits(data, size);
    return {h.low64, h.high64};
}

std::string navTileInputsKey(const NavBuildSettings& s, const NavTileInputs& inputs, int maxPolygons) {
    std::string out;
    out.reserve(128 + inputs.triangles.size() * sizeof(float));
    append(out, kNavTileFormat);
    append(out, uint32_t(DT_NAVMESH_VERSION));
    append(out, builderIdentity());
    for (float value : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope})
        append(out, value);
    append(out, s.tileSize);
    append(out, maxPolygons);
    append(out, inputs.tx);
    append(out, inputs.tz);
    append(out, inputs.box.min);
    append(out, inputs.box.max);
    // The count marks where the triangles end, so their bytes cannot be confused with the carve
    // data that follows.
    append(out, uint32_t(inputs.triangles.size()));
    out.append(reinterpret_cast<const char*>(inputs.triangles.data()), inputs.triangles.size() * sizeof(float));
    return out;
}

NavTileKey::NavTileKey(int tx, int tz, const std::string& inputsKey, const std::vector<NavCarve>& carves)
    : _tx(tx), _tz(tz) {
    std::vector<CarveRecord> records;
    records.reserve(carves.size());
    for (const NavCarve& c : carves) records.push_back(carveRecord(c));
    // Sorting makes the order of the carves irrelevant. Duplicates stay, so a carve listed twice
    // gives another key.
    std::sort(records.begin(), records.end());
    _bytes.reserve(inputsKey.size() + sizeof(uint32_t) + records.size() * sizeof(CarveRecord));
    _bytes = inputsKey;
    append(_bytes, uint32_t(records.size()));
    for (const CarveRecord& r : records) _bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
    _hash = navTileHash(_bytes.data(), _bytes.size());
}

// The hash is taken as given and not checked against the bytes.
NavTileKey NavTileKey::withHash(int tx, int tz, std::string bytes, NavTileHash hash) {
    NavTileKey key;
    key._tx = tx;
    key._tz = tz;
    key._bytes = std::move(bytes);
    key._hash = hash;
    return key;
}

}  // namespace engine
