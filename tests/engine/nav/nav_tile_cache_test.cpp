#include "engine/nav/nav_tile_cache.h"

#include <recastnavigation/DetourAlloc.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

NavTileData tileOf(const std::string& bytes) {
    NavTileData tile;
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), bytes.size());
    tile.data.reset(data);
    tile.size = int(bytes.size());
    tile.polygons = 3;
    return tile;
}

std::string bytesOf(const NavTileData& tile) {
    return tile ? std::string(reinterpret_cast<const char*>(tile.data.get()), size_t(tile.size)) : std::string();
}

TEST(NavTileCacheTest, KeysMatchTheSameCarvesInAnyOrderAndNothingElse) {
    NavCarve pillar = NavCarve::cylinder({1, 0, 2}, 0.4f, 1);
    Mat4 place(1.f);
    place[3] = Vec4(-2, 0, 1, 1);
    NavCarve crate = NavCarve::box(place, {0, 0.5f, 0}, {1, 1, 1});
    std::string both = NavTileCache::key(5, {pillar, crate});
    EXPECT_EQ(NavTileCache::key(5, {crate, pillar}), both);
    struct Case {
        const char* what;
        std::string key;
    };
    NavCarve nudged = NavCarve::cylinder({1, 0, 2.0001f}, 0.4f, 1);
    NavCarve taller = NavCarve::cylinder({1, 0, 2}, 0.4f, 1.5f);
    const Case differ[] = {
        {"another tile", NavTileCache::key(6, {pillar, crate})},
        {"one carve fewer", NavTileCache::key(5, {pillar})},
        {"a carve nudged by a hair", NavTileCache::key(5, {nudged, crate})},
        {"a carve taller", NavTileCache::key(5, {taller, crate})},
        {"the same carve twice", NavTileCache::key(5, {pillar, pillar})},
    };
    for (const Case& c : differ) EXPECT_NE(c.key, both) << c.what;
}

TEST(NavTileCacheTest, GivesBackExactCopiesAndDropsTheLeastRecentlyUsedFirst) {
    const std::string big(1000, 'x');
    NavTileCache cache(3500);  // room for three of these with their keys
    for (int i = 0; i < 3; ++i) cache.store("k" + std::to_string(i), i, tileOf(big + char('a' + i)));
    ASSERT_EQ(cache.entries(), 3u);
    auto first = cache.find("k0");  // now the most recently used
    ASSERT_TRUE(first);
    EXPECT_EQ(bytesOf(*first), big + 'a');
    EXPECT_EQ(first->polygons, 3);

    cache.store("k3", 3, tileOf(big + 'd'));
    EXPECT_FALSE(cache.find("k1")) << "the least recently used went";
    EXPECT_TRUE(cache.find("k0"));
    EXPECT_TRUE(cache.find("k2"));
    EXPECT_LE(cache.bytes(), 3500u);

    cache.store("empty", 7, NavTileData{});  // inputs that leave nothing walkable
    auto empty = cache.find("empty");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(*empty);

    cache.dropTile(3);
    EXPECT_FALSE(cache.find("k3"));
    EXPECT_TRUE(cache.find("k0"));
    cache.clear();
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_FALSE(cache.find("k0"));
}

}  // namespace
}  // namespace engine
