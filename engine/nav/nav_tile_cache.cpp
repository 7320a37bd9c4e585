/*
 * Answers tile lookups from a bounded in-memory list kept in order of use, then from an optional
 * disk store whose hits are copied into memory. _recent, _index and _bytes describe the same
 * entries, so keep(), erase() and clear() change them together. After a find that returns nothing,
 * a built tile comes back in through store().
 */
#include "engine/nav/nav_tile_cache.h"

#include "engine/nav/nav_tile_store.h"

#include <DetourAlloc.h>

#include <cstring>

namespace engine {

namespace {
// The process's budget: every distinct tile of a half-hour run of the shipped level (about 0.6
// KB of tile and 2 KB of key each) fits many times over.
constexpr size_t kSharedCacheBytes = size_t(16) << 20;
}  // namespace

// Size 0 and a failed allocation both give an empty tile; callers tell them apart by the size they
// passed.
NavTileData copyNavTile(const unsigned char* data, size_t size, int polygons) {
    NavTileData tile;
    if (size == 0) return tile;
    auto* copy = static_cast<unsigned char*>(dtAlloc(int(size), DT_ALLOC_PERM));
    if (!copy) return tile;
    std::memcpy(copy, data, size);
    tile.data.reset(copy);
    tile.size = int(size);
    tile.polygons = polygons;
    return tile;
}

NavTileCache::NavTileCache(size_t byteBudget) : _budget(byteBudget) {}
NavTileCache::~NavTileCache() = default;

namespace {
NavTileCache* gShared = nullptr;
}  // namespace

NavTileCache& NavTileCache::shared() {
    static NavTileCache cache(kSharedCacheBytes);
    return gShared ? *gShared : cache;
}

// Scopes may nest, provided they end in reverse order.
NavTileCache::Scoped::Scoped(NavTileCache& cache) : _before(gShared) {
    gShared = &cache;
}

NavTileCache::Scoped::~Scoped() {
    gShared = _before;
}

std::optional<NavTileData> NavTileCache::find(const NavTileKey& key) {
    auto found = _index.find(key.hash());
    if (found != _index.end() && found->second->key == key.bytes()) {
        ++_hits;
        // splice moves the node without invalidating the iterator held in _index.
        _recent.splice(_recent.begin(), _recent, found->second);
        const Entry& e = *found->second;
        NavTileData tile = copyNavTile(e.data.data(), e.data.size(), e.polygons);
        if (!e.data.empty() && !tile) return std::nullopt;  // out of memory: built instead
        return tile;
    }
    ++_misses;
    if (!_store) return std::nullopt;
    std::optional<NavTileData> stored = _store->find(key);
    // An optional holding an empty tile is a real answer, that nothing there is walkable, and is
    // kept too.
    if (stored) keep(key, *stored);
    return stored;
}

void NavTileCache::store(const NavTileKey& key, const NavTileData& data) {
    keep(key, data);
    if (_store) _store->store(key, data);
}

void NavTileCache::keep(const NavTileKey& key, const NavTileData& data) {
    // One entry per hash: a key of the same hash (a collision) takes the place of the other.
    if (auto old = _index.find(key.hash()); old != _index.end()) erase(old->second);
    Entry e;
    e.key = key.bytes();
    e.hash = key.hash();
    if (data) {
        e.data.assign(data.data.get(), data.data.get() + data.size);
        e.polygons = data.polygons;
    }
    // Computed before the move empties e, by the same formula erase() subtracts. An entry over the
    // whole budget is not kept, though the older one under its hash is already gone; one that fits
    // survives the loop below, which drops from the back.
    size_t cost = e.key.size() + e.data.size() + sizeof(Entry);
    if (cost > _budget) return;
    _recent.push_front(std::move(e));
    _index.emplace(key.hash(), _recent.begin());
    _bytes += cost;
    while (_bytes > _budget) erase(std::prev(_recent.end()));
}

void NavTileCache::clear() {
    _recent.clear();
    _index.clear();
    _bytes = 0;
}

void NavTileCache::useStore(std::unique_ptr<NavTileStore> store) {
    _store = std::move(store);
}

// The list node goes last because its hash is still needed to find the index entry.
void NavTileCache::erase(std::list<Entry>::iterator it) {
    _bytes -= it->key.size() + it->data.size() + sizeof(Entry);
    _index.erase(it->hash);
    _recent.erase(it);
}

}  // namespace engine
