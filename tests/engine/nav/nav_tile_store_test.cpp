/*
 * Exercises a folder of navigation tiles that outlives the run that filled it. The common path is
 * to build a small real tile with buildFloorTile, store it under its key through one NavTileStore
 * and look it up through a second one on the same folder, which plays a later or a concurrent run.
 * Other tests damage, age or block the files underneath and then check what find returns, what the
 * counters say and how much is logged. The last test goes through a whole room, comparing
 * navigation meshes built without the folder, while filling it and from it. The fixture gives each
 * test a fresh folder, so no entry carries over.
 */
#include "engine/nav/nav_tile_store.h"

#include "nav_fixture.h"

#include "engine/log/log.h"
#include "engine/nav/nav_tile_cache.h"
#include "engine/nav/nav_world.h"

#include <recastnavigation/DetourNavMesh.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Copies the content out so that comparisons look at bytes and not at pointers. A tile that tests
// false becomes an empty string.
std::string tileBytes(const NavTileData& tile) {
    return tile ? std::string(reinterpret_cast<const char*>(tile.data.get()), size_t(tile.size)) : std::string();
}

// A file that cannot be opened reads as an empty string, with no error raised here.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncation matters because some damaged contents are shorter than the entry they replace. The
// stream is a temporary, so it is flushed and closed before the function returns.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A real tile: a 3 x 3 floor in tile (0, 0), carved by a pillar when asked.
struct BuiltTile {
    NavTileKey key;
    NavTileData tile;
};
// The default of 99 means no pillar; a smaller value carves one at that x and z 0. The settings,
// the inputs, the 1024 and the carves that shape the tile also go into its key, so a carved and a
// plain floor get different keys.
BuiltTile buildFloorTile(float pillarX = 99) {
    NavBuildSettings settings;
    NavTriangles floor;
    floor.addBox(Mat4(1.f), {0, -0.1f, 0}, {3, 0.2f, 3});
    NavTileInputs inputs = navTileInputs(settings, floor, floor.bounds.min, 0, 0);
    std::vector<NavCarve> carves;
    if (pillarX < 99) carves.push_back(NavCarve::cylinder({pillarX, 0, 0}, 0.3f, 1));
    NavTileVoxels voxels = voxeliseNavTile(settings, inputs);
    NavTileData tile = buildNavTile(settings, voxels, carves, 0, 0, 1024);
    return {NavTileKey(0, 0, navTileInputsKey(settings, inputs, 1024), carves), std::move(tile)};
}

struct NavTileStoreTest : ::testing::Test {
    fs::path folder;
    NavTileStoreTest() {
        // mkdtemp replaces the X characters in place, so it needs a writable string that it can
        // turn into the name of the new folder.
        std::string pattern = (fs::path(::testing::TempDir()) / "nav-tiles-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~NavTileStoreTest() override {
        // The overload with an error code does not throw when a removal fails, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Counts regular files directly in the folder, hidden temporary ones included, and does not
    // descend into subfolders. The bool adds 0 or 1.
    int files() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder)) n += e.is_regular_file();
        return n;
    }
};

TEST_F(NavTileStoreTest, AnEntryWrittenIsReadBackByAnotherRunAsTheSameTile) {
    BuiltTile built = buildFloorTile();
    ASSERT_TRUE(built.tile);
    ASSERT_TRUE(isNavTileData(built.tile.data.get(), built.tile.size, 0, 0));
    EXPECT_FALSE(isNavTileData(built.tile.data.get(), built.tile.size, 1, 0)) << "another cell's";
    EXPECT_FALSE(isNavTileData(built.tile.data.get(), built.tile.size - 4, 0, 0)) << "cut short";
    // A tile with nothing walkable is a result worth keeping too, so it gets a key and is stored
    // as an empty NavTileData.
    const NavTileKey empty = NavTileKey(0, 0, "inputs that leave nothing walkable", {});
    {
        NavTileStore writer(folder);
        EXPECT_FALSE(writer.find(built.key));
        writer.store(built.key, built.tile);
        writer.store(empty, NavTileData{});
        EXPECT_EQ(writer.written(), 2);
    }
    NavTileStore reader(folder);  // a later run
    auto found = reader.find(built.key);
    ASSERT_TRUE(found);
    EXPECT_EQ(tileBytes(*found), tileBytes(built.tile));
    EXPECT_EQ(found->polygons, built.tile.polygons);
    auto none = reader.find(empty);
    // Two levels are tested here: the outer result says that an entry exists, the inner one that
    // its tile is empty. Mixing them up would turn a known empty tile into a miss.
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    // The empty tile counts as a hit just as the full one does.
    EXPECT_EQ(reader.hits(), 2);
    EXPECT_EQ(reader.ignored(), 0);
    NavTileStore::Usage usage = reader.usage();
    EXPECT_EQ(usage.entries, 2);
    EXPECT_GT(usage.bytes, 0u);
    EXPECT_EQ(files(), 2) << "no temporary files are left";
}

TEST_F(NavTileStoreTest, EntriesThatDoNotHoldAreLeftOutOnceLoggedAndWrittenAgainWhole) {
    BuiltTile built = buildFloorTile(0.5f);
    ASSERT_TRUE(built.tile);
    const fs::path entry = NavTileStore(folder).entryPath(built.key.hash());
    NavTileStore(folder).store(built.key, built.tile);
    const std::string whole = readFile(entry);
    // Takes the string by value, so `whole` stays intact for the next case. Toggling one bit
    // guarantees that the byte differs from what it was.
    auto flip = [](std::string s, size_t at) {
        s[at] = char(s[at] ^ 0x40);
        return s;
    };
    // The same key and a tile that is not Detour's, with a checksum that holds.
    std::string foreignTile = [&] {
        // Written by the store itself, in a subfolder, so that the entry is well formed apart from
        // its tile and the entry under test is not overwritten. The 17 is the length of the text
        // without its terminator.
        fs::path other = folder / "other";
        fs::create_directory(other);
        NavTileStore(other).store(built.key, copyNavTile(reinterpret_cast<const unsigned char*>("not a tile at all"), 17, 1));
        return readFile(NavTileStore(other).entryPath(built.key.hash()));
    }();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The bytes of a case replace the whole entry file, so no case depends on what the one before
    // it left behind.
    const Case cases[] = {
        {"empty", ""},
        {"cut in its header", whole.substr(0, 10)},
        {"truncated", whole.substr(0, whole.size() - 100)},
        {"without its checksum", whole.substr(0, whole.size() - 8)},
        {"padded", whole + std::string(16, '\0')},
        {"a byte of the tile flipped", flip(whole, whole.size() - 50)},
        {"a byte of the key flipped", flip(whole, 40)},
        {"a size in the header changed", flip(whole, 16)},
        {"another program's file", "#!/bin/sh\necho hello\n" + std::string(200, ' ')},
        {"another layout version", flip(whole, 8)},
        {"a tile Detour would not take", foreignTile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(entry, c.bytes);
        // Created anew for each case and before the store, so the count below starts at zero and
        // covers the opening too.
        LogCapture log;
        NavTileStore store(folder);
        EXPECT_FALSE(store.find(built.key));
        EXPECT_FALSE(store.find(built.key));
        // Both finds count as ignored while the log gets one warning, so a damaged entry that is
        // looked up repeatedly does not flood the log.
        EXPECT_EQ(store.ignored(), 2);
        EXPECT_EQ(log.countAtLevel(LogLevel::Warning), 1) << "one line a run";
        store.store(built.key, built.tile);  // the tile built again replaces it
        auto found = NavTileStore(folder).find(built.key);
        ASSERT_TRUE(found);
        EXPECT_EQ(tileBytes(*found), tileBytes(built.tile));
    }
}

TEST_F(NavTileStoreTest, TwoRunsWritingOneEntryAtOnceLeaveAWholeEntry) {
    BuiltTile built = buildFloorTile(0.4f);
    ASSERT_TRUE(built.tile);
    std::atomic<bool> writing{true};
    // Each thread opens its own store on the shared folder, as separate runs would; together they
    // write the same entry 600 times.
    auto write = [&] {
        NavTileStore store(folder);
        for (int i = 0; i < 300; ++i) store.store(built.key, built.tile);
    };
    // Plain integers suffice: the reader thread writes them before it ends, and they are read here
    // after its join.
    int64_t ignored = 0, hits = 0;
    std::thread reader([&] {
        NavTileStore store(folder);
        while (writing) store.find(built.key);
        ignored = store.ignored();
        hits = store.hits();
    });
    std::thread a(write), b(write);
    a.join();
    b.join();
    // Cleared after both writers are joined, so the reader keeps looking for as long as entries
    // are being replaced.
    writing = false;
    reader.join();
    EXPECT_EQ(ignored, 0) << "a reader never sees half an entry";
    // Without a hit, the zero above would prove nothing, since a reader that only missed would
    // also have ignored nothing.
    EXPECT_GT(hits, 0);
    auto found = NavTileStore(folder).find(built.key);
    ASSERT_TRUE(found);
    EXPECT_EQ(tileBytes(*found), tileBytes(built.tile));
    EXPECT_EQ(files(), 1) << "one entry, no temporary files left";
}

TEST_F(NavTileStoreTest, AKeyOfTheSameHashIsAMissNeverTheOtherTile) {
    BuiltTile plain = buildFloorTile(), carved = buildFloorTile(0.5f);
    const NavTileHash same{1, 2};
    // withHash pairs real key bytes with a chosen hash, which forces a collision. Both keys then
    // lead to the same entry file, and the key bytes are what tells them apart.
    NavTileKey a = NavTileKey::withHash(0, 0, plain.key.bytes(), same);
    NavTileKey b = NavTileKey::withHash(0, 0, carved.key.bytes(), same);
    NavTileStore store(folder);
    store.store(a, plain.tile);
    EXPECT_FALSE(store.find(b));
    EXPECT_EQ(store.ignored(), 0) << "a whole entry of another key is no damage";
    // Through the cache in front, with nothing of either in memory.
    NavTileCache cache(1 << 20);
    cache.useStore(std::make_unique<NavTileStore>(folder));
    EXPECT_FALSE(cache.find(b));
    auto found = cache.find(a);
    ASSERT_TRUE(found);
    EXPECT_EQ(tileBytes(*found), tileBytes(plain.tile));
}

TEST_F(NavTileStoreTest, AFolderThatCannotBeMadeIsNeverWrittenAndEveryFindMisses) {
    // A regular file where a parent folder is needed makes creation fail whatever rights the user
    // running the test has.
    writeFile(folder / "file", "x");
    LogCapture log;
    NavTileStore store(folder / "file" / "tiles");
    EXPECT_FALSE(store.writable());
    BuiltTile built = buildFloorTile();
    store.store(built.key, built.tile);
    store.store(built.key, built.tile);
    EXPECT_FALSE(store.find(built.key));
    EXPECT_EQ(store.written(), 0);
    // One warning has to cover the opening, two stores and a find.
    EXPECT_EQ(log.countAtLevel(LogLevel::Warning), 1);
}

TEST_F(NavTileStoreTest, TheFolderKeepsWithinItsBoundDroppingTheLeastRecentlyUsed) {
    BuiltTile built = buildFloorTile();
    // Keys differ in their input text alone and share one tile, so the entries are of nearly equal
    // size and the bound can be thought of in entries.
    auto keyOf = [](int i) { return NavTileKey(0, 0, "inputs " + std::to_string(i), {}); };
    NavTileStore roomy(folder, uint64_t(1) << 30);
    auto age = [&](int i, int hoursAgo) {
        timespec times[2];
        // Access and modification time get the same value, so the order of age is the same by
        // either. Entry 0 becomes 48 hours old and entry 39 becomes 9.
        times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - hoursAgo * 3600;
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ASSERT_EQ(::utimensat(AT_FDCWD, roomy.entryPath(keyOf(i).hash()).c_str(), times, 0), 0);
    };
    for (int i = 0; i < 40; ++i) {
        roomy.store(keyOf(i), built.tile);
        age(i, 48 - i);  // entry 0 the oldest
    }
    EXPECT_TRUE(roomy.find(keyOf(0)));  // used now: the newest
    const uint64_t full = roomy.usage().bytes;
    // Half the bytes of 40 similar entries is room for about 20. Entries 1 and 15 therefore fall
    // well outside, while 39 and the just used 0 fall well inside.
    const uint64_t bound = full / 2;

    NavTileStore tight(folder, bound);  // a run opening it with a smaller bound
    // Checked before this store has written anything, so the trimming must have happened on
    // opening.
    EXPECT_LE(tight.usage().bytes, bound);
    EXPECT_TRUE(tight.find(keyOf(0))) << "used lately";
    EXPECT_FALSE(tight.find(keyOf(1))) << "the least recently used went first";
    EXPECT_FALSE(tight.find(keyOf(15)));
    EXPECT_TRUE(tight.find(keyOf(39)));
    // Eighty more entries are about four times what the bound holds, so trimming has to go on
    // during the writes.
    for (int i = 40; i < 120; ++i) tight.store(keyOf(i), built.tile);
    EXPECT_LE(tight.usage().bytes, bound) << "its own writes trim it too";
    EXPECT_TRUE(tight.find(keyOf(119)));
}

TEST_F(NavTileStoreTest, OpeningTheFolderRemovesWhatDeadRunsLeftHalfWrittenAndNothingElse) {
    // The first two names share one pattern and differ in age; the third is old but has another
    // pattern. A file must be both old and named like a temporary entry to be removed.
    const fs::path dead = folder / ("." + std::string(32, 'a') + ".4242.0.tmp");
    const fs::path writing = folder / ("." + std::string(32, 'b') + ".4243.0.tmp");
    const fs::path others = folder / ".notes.tmp";
    for (const fs::path& p : {dead, writing, others}) writeFile(p, "half");
    for (const fs::path& p : {dead, others}) {
        // Two hours back. The file named `writing` keeps the current time from its creation just
        // above.
        timespec old[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), old, 0), 0);
    }
    NavTileStore store(folder);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(writing)) << "a run may be writing it now";
    EXPECT_TRUE(fs::exists(others)) << "not one of ours";
}

// A room built by one run with the folder, then by a later one (an empty memory cache): the
// later one takes every tile from the folder and voxelises nothing, and its mesh is the one
// a build without any cache makes.
TEST_F(NavTileStoreTest, ALaterRunTakesEveryTileFromTheFolderAndGetsTheSameMesh) {
    // Room and memory cache end with each call, so two builds can share tiles through the folder
    // alone. The result holds the raw bytes of the tiles in slot order, followed by the counters.
    auto build = [&](bool withFolder) {
        NavRoom room;  // an empty memory cache of its own
        if (withFolder) room.tileCache.useStore(std::make_unique<NavTileStore>(folder));
        room.floor("Step", {3, 0.3f, -3}, {2, 2});
        room.pillar({1.6f, 0, 1.6f}, 0.3f);
        room.frame();
        const NavWorld& nav = *room.surface->navWorld();
        std::vector<std::string> tiles;
        const dtNavMesh& mesh = *nav.mesh();
        // getMaxTiles gives the number of slots, not of loaded tiles; a slot in use is recognised
        // by its header.
        for (int i = 0; i < mesh.getMaxTiles(); ++i)
            if (const dtMeshTile* t = mesh.getTile(i); t && t->header)
                tiles.emplace_back(reinterpret_cast<const char*>(t->data), size_t(t->dataSize));
        return std::tuple(tiles, nav.tilesFromCache(), nav.tilesVoxelised(), nav.tileCount());
    };
    auto [plain, plainCached, plainVoxelised, count] = build(false);
    auto [cold, coldCached, coldVoxelised, coldCount] = build(true);
    // Has to come after the cold build, which fills the folder that this one reads.
    auto [warm, warmCached, warmVoxelised, warmCount] = build(true);
    // Zero here shows that the folder started empty, so the hits of the warm build come from what
    // the cold one wrote.
    EXPECT_EQ(coldCached, 0);
    EXPECT_EQ(warmCached, count);
    EXPECT_EQ(warmVoxelised, 0);
    EXPECT_EQ(cold, plain);
    EXPECT_EQ(warm, plain);
}

}  // namespace
}  // namespace engine
