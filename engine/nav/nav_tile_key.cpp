#include "engine/nav/nav_tile_key.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <xxhash.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>

namespace engine {

namespace {
template <class T>
void append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What the carving step reads of a carve (a cylinder's corners are never set).
std::string carveBytes(const NavCarve& c) {
    std::string out;
    append(out, c.shape);
    if (c.shape == NavCarve::Shape::Cylinder) {
        append(out, c.base);
        append(out, c.radius);
    } else {
        for (const Vec3& corner : c.corners) append(out, corner);
    }
    append(out, c.minY);
    append(out, c.maxY);
    append(out, c.bounds.min);
    append(out, c.bounds.max);
    return out;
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
        add("/proc/self/exe");
        for (void* code : {reinterpret_cast<void*>(&rcBuildContours), reinterpret_cast<void*>(&dtCreateNavMeshData)}) {
            Dl_info info{};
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
    append(out, uint32_t(inputs.triangles.size()));
    out.append(reinterpret_cast<const char*>(inputs.triangles.data()), inputs.triangles.size() * sizeof(float));
    return out;
}

NavTileKey::NavTileKey(int tx, int tz, const std::string& inputsKey, const std::vector<NavCarve>& carves)
    : _tx(tx), _tz(tz) {
    std::vector<std::string> parts;
    parts.reserve(carves.size());
    for (const NavCarve& c : carves) parts.push_back(carveBytes(c));
    std::sort(parts.begin(), parts.end());
    size_t size = inputsKey.size() + sizeof(uint32_t);
    for (const std::string& p : parts) size += p.size();
    _bytes.reserve(size);
    _bytes = inputsKey;
    append(_bytes, uint32_t(parts.size()));
    for (const std::string& p : parts) _bytes += p;
    _hash = navTileHash(_bytes.data(), _bytes.size());
}

NavTileKey NavTileKey::withHash(int tx, int tz, std::string bytes, NavTileHash hash) {
    NavTileKey key;
    key._tx = tx;
    key._tz = tz;
    key._bytes = std::move(bytes);
    key._hash = hash;
    return key;
}

}  // namespace engine
