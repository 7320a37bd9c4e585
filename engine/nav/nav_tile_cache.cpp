#include "engine/nav/nav_tile_cache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>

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
}  // namespace

std::string NavTileCache::key(int tile, const std::vector<NavCarve>& carves) {
    std::vector<std::string> parts;
    parts.reserve(carves.size());
    for (const NavCarve& c : carves) parts.push_back(carveBytes(c));
    std::sort(parts.begin(), parts.end());
    std::string out;
    append(out, tile);
    for (const std::string& p : parts) out += p;
    return out;
}

std::optional<NavTileData> NavTileCache::find(const std::string& key) {
    auto found = _index.find(key);
    if (found == _index.end()) return std::nullopt;
    _recent.splice(_recent.begin(), _recent, found->second);
    const Entry& e = *found->second;
    NavTileData tile;
    if (!e.data.empty()) {
        auto* copy = static_cast<unsigned char*>(dtAlloc(e.data.size(), DT_ALLOC_PERM));
        if (!copy) return std::nullopt;
        std::memcpy(copy, e.data.data(), e.data.size());
        tile.data.reset(copy);
        tile.size = int(e.data.size());
        tile.polygons = e.polygons;
    }
    return tile;
}

void NavTileCache::store(const std::string& key, int tile, const NavTileData& data) {
    if (auto old = _index.find(key); old != _index.end()) erase(old->second);
    Entry e;
    e.key = key;
    e.tile = tile;
    if (data) {
        e.data.assign(data.data.get(), data.data.get() + data.size);
        e.polygons = data.polygons;
    }
    size_t cost = e.key.size() + e.data.size() + sizeof(Entry);
    if (cost > _budget) return;
    _recent.push_front(std::move(e));
    _index.emplace(key, _recent.begin());
    _bytes += cost;
    while (_bytes > _budget) erase(std::prev(_recent.end()));
}

void NavTileCache::dropTile(int tile) {
    for (auto it = _recent.begin(); it != _recent.end();) {
        auto next = std::next(it);
        if (it->tile == tile) erase(it);
        it = next;
    }
}

void NavTileCache::clear() {
    _recent.clear();
    _index.clear();
    _bytes = 0;
}

void NavTileCache::erase(std::list<Entry>::iterator it) {
    _bytes -= it->key.size() + it->data.size() + sizeof(Entry);
    _index.erase(it->key);
    _recent.erase(it);
}

}  // namespace engine
