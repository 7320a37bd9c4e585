/*
 * Checks the tile cache without a world: first its keys, then what it keeps and what it drops. A
 * key is made from a cell, the bytes of the build inputs and the carves, so equal work must give
 * equal keys and changed work another one. The cache compares the whole key and not just its hash,
 * and it drops the least recently used tiles to stay within its limit in bytes.
 */
#include "engine/nav/nav_tile_cache.h"

#include <recastnavigation/DetourAlloc.h>

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

NavTileData tileOf(const std::string& bytes) {
    // The 3 is the polygon count, which a test below reads back from a found tile.
    return copyNavTile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 3);
}

std::string bytesOf(const NavTileData& tile) {
    return tile ? std::string(reinterpret_cast<const char*>(tile.data.get()), size_t(tile.size)) : std::string();
}

NavTileKey keyOf(const std::string& name) {
    return NavTileKey(0, 0, name, {});
}

NavTileInputs floorInputs(Vec3 floorCenter) {
    NavTriangles floor;
    floor.addBox(Mat4(1.f), floorCenter, {3, 0.2f, 3});
    return navTileInputs(NavBuildSettings{}, floor, {-2, 0, -2}, 0, 0);
}

TEST(NavTileCacheTest, KeysMatchTheSameInputsAndCarvesInAnyOrderAndNothingElse) {
    const NavBuildSettings settings;
    const std::string inputs = navTileInputsKey(settings, floorInputs({0, -0.1f, 0}), 1024);
    NavCarve pillar = NavCarve::cylinder({1, 0, 2}, 0.4f, 1);
    Mat4 place(1.f);
    place[3] = Vec4(-2, 0, 1, 1);
    NavCarve crate = NavCarve::box(place, {0, 0.5f, 0}, {1, 1, 1});
    // The order in which carves are given must not reach the key, or the same field would miss its
    // own tiles.
    NavTileKey both(0, 0, inputs, {pillar, crate});
    EXPECT_EQ(NavTileKey(0, 0, inputs, {crate, pillar}).bytes(), both.bytes());
    EXPECT_EQ(NavTileKey(0, 0, inputs, {crate, pillar}).hash(), both.hash());
    struct Case {
        const char* what;
        NavTileKey key;
    };
    // Carves are compared without rounding: a shift of 0.0001 already makes another key.
    NavCarve nudged = NavCarve::cylinder({1, 0, 2.0001f}, 0.4f, 1);
    NavCarve taller = NavCarve::cylinder({1, 0, 2}, 0.4f, 1.5f);
    NavBuildSettings finer;
    finer.cellSize = 0.05f;
    NavTileInputs otherCell = floorInputs({0, -0.1f, 0});
    // The key built from this still gets cell 0, 0, so the difference has to come from the inputs.
    otherCell.tx = 1;
    const Case differ[] = {
        {"one carve fewer", NavTileKey(0, 0, inputs, {pillar})},
        {"a carve nudged by a hair", NavTileKey(0, 0, inputs, {nudged, crate})},
        {"a carve taller", NavTileKey(0, 0, inputs, {taller, crate})},
        {"the same carve twice", NavTileKey(0, 0, inputs, {pillar, pillar, crate})},
        {"the floor moved", NavTileKey(0, 0, navTileInputsKey(settings, floorInputs({0.01f, -0.1f, 0}), 1024), {pillar, crate})},
        {"other settings", NavTileKey(0, 0, navTileInputsKey(finer, floorInputs({0, -0.1f, 0}), 1024), {pillar, crate})},
        {"another polygon limit", NavTileKey(0, 0, navTileInputsKey(settings, floorInputs({0, -0.1f, 0}), 512), {pillar, crate})},
        {"another cell", NavTileKey(0, 0, navTileInputsKey(settings, otherCell, 1024), {pillar, crate})},
    };
    for (const Case& c : differ) {
        EXPECT_NE(c.key.bytes(), both.bytes()) << c.what;
        EXPECT_NE(c.key.hash(), both.hash()) << c.what;
    }
}

TEST(NavTileCacheTest, GivesBackExactCopiesAndDropsTheLeastRecentlyUsedFirst) {
    const std::string big(1000, 'x');
    // A tile here has 1001 bytes, so three take 3003 and leave 497 for the rest, while four would
    // need 4004.
    NavTileCache cache(3500);  // room for three of these with their keys
    for (int i = 0; i < 3; ++i) cache.store(keyOf("k" + std::to_string(i)), tileOf(big + char('a' + i)));
    ASSERT_EQ(cache.entries(), 3u);
    // The lookup counts as a use, so k1 is now the oldest, followed by k2 and then k0.
    auto first = cache.find(keyOf("k0"));  // now the most recently used
    ASSERT_TRUE(first);
    EXPECT_EQ(bytesOf(*first), big + 'a');
    EXPECT_EQ(first->polygons, 3);

    cache.store(keyOf("k3"), tileOf(big + 'd'));
    EXPECT_FALSE(cache.find(keyOf("k1"))) << "the least recently used went";
    EXPECT_TRUE(cache.find(keyOf("k0")));
    EXPECT_TRUE(cache.find(keyOf("k2")));
    EXPECT_LE(cache.bytes(), 3500u);

    cache.store(keyOf("empty"), NavTileData{});  // inputs that leave nothing walkable
    auto empty = cache.find(keyOf("empty"));
    // The outer value says that the key is known, the inner one that its tile holds no data, so an
    // empty result is told apart from a miss.
    ASSERT_TRUE(empty);
    EXPECT_FALSE(*empty);

    cache.clear();
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_FALSE(cache.find(keyOf("k0")));
}

TEST(NavTileCacheTest, AKeyOfTheSameHashNeverGetsTheOtherKeysTile) {
    const NavTileHash same{42, 7};
    // With the hash forced to be equal, only the inputs can tell the two keys apart.
    NavTileKey a = NavTileKey::withHash(0, 0, "inputs of a", same);
    NavTileKey b = NavTileKey::withHash(0, 0, "inputs of b", same);
    NavTileCache cache(1 << 20);
    cache.store(a, tileOf("tile a"));
    EXPECT_FALSE(cache.find(b));
    // One hash holds one tile, so storing b drops a: the cost is a miss for a, not a wrong tile.
    cache.store(b, tileOf("tile b"));
    EXPECT_FALSE(cache.find(a)) << "b took its place";
    auto found = cache.find(b);
    ASSERT_TRUE(found);
    EXPECT_EQ(bytesOf(*found), "tile b");
}

}  // namespace
}  // namespace engine
