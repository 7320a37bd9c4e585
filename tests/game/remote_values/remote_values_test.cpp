/*
 * Checks how remote records get their data: the fixed defaults of RemoteValuesGetter, the lazily
 * made ActiveData of a record type, the JSON log, and the starter task that loads a whole folder.
 * The record types derive from RemoteFieldBase and are found through one process-wide loader,
 * which a test replaces with a lambda, with the file-reading loader, or leaves empty. ActiveData
 * is kept per record type for the whole run, so a test that needs a first lookup uses a type of
 * its own. The fixture clears the loader after each of its tests.
 */
#include "game/remote_values/remote_field_base.h"
#include "game/remote_values/remote_record_loader.h"
#include "tests/support/test_folder.h"
#include "game/remote_values/remote_starter_task.h"
#include "game/remote_values/remote_values_getter.h"

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game {

enum class RoomId : int { Candy = 0, Chocolate = 1, Milk = 5 };

namespace {

struct Tuning {
    int offers = 3;
    std::string title = "Sweet";
};
// The JSON library finds this function by argument type. The ordered JSON type keeps insertion
// order, so offers is written before title, and the exact string compared in the LogJson test
// depends on that.
void to_json(nlohmann::ordered_json& j, const Tuning& t) {
    j = {{"offers", t.offers}, {"title", t.title}};
}

struct TuningSO : RemoteFieldBase<TuningSO, Tuning> {
    static constexpr std::string_view TypeName = "TuningSO";
    std::string RemoteKey() const override { return "tuning"; }
};

// A separate type from TuningSO because active data is held per type: had TuningSO been used
// already, its kept data would hide the authored value.
struct AuthoredTuningSO : RemoteFieldBase<AuthoredTuningSO, Tuning> {
    static constexpr std::string_view TypeName = "AuthoredTuningSO";
    std::string RemoteKey() const override { return "authored_tuning"; }
};

// Writes its name into a list owned by the test, so the order of LoadData calls can be read
// afterwards. It holds only a reference, so the list must outlive the record.
struct CountingRecord : RemoteFieldBase<> {
    explicit CountingRecord(std::string name, std::vector<std::string>& loads)
        : name(std::move(name)), loads(loads) {}
    void LoadData() override { loads.push_back(name); }
    std::string name;
    std::vector<std::string>& loads;
};

// Authored in files, read through the installed loader.
struct FileTuningSO : RemoteFieldBase<FileTuningSO, Tuning> {
    static constexpr std::string_view TypeName = "FileTuningSO";
    std::string RemoteKey() const override { return "file_tuning"; }
    void LoadData() override { ++loads; }
    // Static because the loader creates the record instances itself and the test has no handle on
    // them; the count covers all instances in the process.
    static inline int loads = 0;
};
// Does not derive from RemoteFieldBase, which makes it the record that a remote lookup has to
// leave out.
struct PlainSO {
    int value = 0;
};

class RemoteRecords : public ::testing::Test {
protected:
    // The loader is shared by the whole process, and some lambdas capture the fixture or locals of
    // the test. Clearing it here keeps a later call from reaching destroyed objects, and gives the
    // next test an empty start.
    ~RemoteRecords() override { RemoteFieldBase<>::setRecordLoader({}); }
    std::vector<std::string> askedPaths;
};

TEST(RemoteValuesGetter, EveryValueHoldsItsDefaultFromFirstUse) {
    EXPECT_EQ(RemoteValuesGetter::CashRewardedInvestorFactor(), 72.f);
    EXPECT_EQ(RemoteValuesGetter::CashRewardedStartDelay(), 120.f);
    EXPECT_EQ(RemoteValuesGetter::CashRewardedDelay(), 60.f);
    EXPECT_EQ(RemoteValuesGetter::CashRewardedOfferDuration(), 25.f);
    EXPECT_EQ(RemoteValuesGetter::WorkerRewardedStartDelay(), 120.f);
    EXPECT_EQ(RemoteValuesGetter::InterStartDelay(), 100.f);
    EXPECT_EQ(RemoteValuesGetter::InterDelay(), 130.f);
}

TEST(RemoteValuesGetter, RoomFactorsPassTheRoomRecordsOwnFactorThroughForEveryRoom) {
    for (RoomId room : {RoomId::Candy, RoomId::Chocolate, RoomId::Milk}) {
        // The factor has to come back bit for bit, hence the exact float comparison; 0 is included
        // to show that it is passed on like any other value and not replaced by a default.
        for (float factor : {1.07f, 1.15f, 0.f}) {
            EXPECT_EQ(RemoteValuesGetter::GetRoomSellPriceFactor(room, factor), factor);
            EXPECT_EQ(RemoteValuesGetter::GetRoomUpgradePriceFactor(room, factor), factor);
        }
    }
}

TEST_F(RemoteRecords, ActiveDataWithoutARecordIsAFreshDefaultKeptForTheRun) {
    RemoteFieldBase<>::setRecordLoader([this](const std::string& path) {
        askedPaths.push_back(path);
        return std::vector<std::shared_ptr<RemoteFieldBase<>>>{};
    });
    // Taken by reference on purpose: the write of 4 below must land in the kept object, and the
    // second call must return the same address and not a new default with 3 offers.
    Tuning& first = TuningSO::ActiveData();
    EXPECT_EQ(first.offers, 3);
    first.offers = 4;
    EXPECT_EQ(&TuningSO::ActiveData(), &first);
    EXPECT_EQ(TuningSO::ActiveData().offers, 4);
    // The path asked for is the folder followed by the TypeName of the record. Three calls to
    // ActiveData leave a single entry, so an empty result is remembered too.
    EXPECT_EQ(askedPaths, std::vector<std::string>{"Tandemo/Remote/TuningSO"}) << "looked up once";
}

TEST_F(RemoteRecords, ActiveDataTakesTheAuthoredRecordsDefaultData) {
    RemoteFieldBase<>::setRecordLoader([](const std::string& path) {
        std::vector<std::shared_ptr<RemoteFieldBase<>>> found;
        if (path == "Tandemo/Remote/AuthoredTuningSO") {
            auto record = std::make_shared<AuthoredTuningSO>();
            // Differs from the 3 that a fresh Tuning carries, so a result of 9 can only have come
            // from this record.
            record->defaultData.offers = 9;
            found.push_back(record);
        }
        return found;
    });
    EXPECT_EQ(AuthoredTuningSO::ActiveData().offers, 9);
}

TEST_F(RemoteRecords, LogJsonWritesTheKeyTheJsonAndTheCompressedJson) {
    engine::LogCapture log;
    TuningSO record;
    // Active data survives from test to test, and another test sets offers to 4 on this same type.
    // Resetting it makes the expected JSON independent of that.
    TuningSO::ActiveData() = Tuning{};
    record.LogJson();
    std::string json = R"({"offers":3,"title":"Sweet"})";
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"tuning", json, StringCompressor::CompressString(json)}));
    EXPECT_EQ(StringCompressor::DecompressString(log.texts()[2]), json);
}

TEST_F(RemoteRecords, TheStarterTaskLoadsEveryRecordOfTheFolderInTheOrderFound) {
    std::vector<std::string> loads;
    RemoteFieldBase<>::setRecordLoader([&](const std::string& path) {
        askedPaths.push_back(path);
        // The names come in reverse alphabetical order, so a task that sorted its records would
        // give a, b and fail the check.
        return std::vector<std::shared_ptr<RemoteFieldBase<>>>{std::make_shared<CountingRecord>("b", loads),
                                                               std::make_shared<CountingRecord>("a", loads)};
    });
    engine::World world;
    world.createScene("Start");
    world.createObject("RemoteStarterTask").addComponent<RemoteStarterTask>();
    EXPECT_TRUE(loads.empty()) << "nothing before the first frame";
    world.runFirstFrames();
    EXPECT_EQ(loads, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(askedPaths, std::vector<std::string>{"Tandemo/Remote/"});
}

TEST_F(RemoteRecords, TheInstalledLoaderReadsTheRemoteFolderAndPassesOverOtherRecords) {
    // Tuning is described first, as the type of the defaultData field in the record registered
    // after it. That lets the nested object in the file fill the offers and title members.
    engine::registerStruct<Tuning>("Tuning").field("offers", &Tuning::offers).field("title", &Tuning::title);
    registerRemoteRecord<FileTuningSO>("FileTuningSO").field("defaultData", &FileTuningSO::defaultData);
    engine::registerRecord<PlainSO>("PlainSO").field("value", &PlainSO::value);
    std::filesystem::path root = freshTestFolder("remote-records");
    std::filesystem::create_directories(root / "Tandemo/Remote");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(root / "Tandemo/Remote/FileTuningSO.json")
        << R"({"$type": "FileTuningSO", "defaultData": {"offers": 7, "title": "Sour"}})";
    std::ofstream(root / "Tandemo/Remote/Plain.json") << R"({"$type": "PlainSO", "value": 1})";
    engine::setAssetsRoot(root);
    engine::Assets::clearCache();
    installRemoteRecordLoader();

    EXPECT_EQ(FileTuningSO::ActiveData().offers, 7);
    EXPECT_EQ(FileTuningSO::ActiveData().title, "Sour");
    EXPECT_EQ(RemoteFieldBase<>::LoadAll("Tandemo/Remote/").size(), 1u) << "the plain record is no remote record";
    EXPECT_TRUE(RemoteFieldBase<>::LoadAll("Tandemo/Remote/NoSuchSO").empty());
    EXPECT_TRUE(RemoteFieldBase<>::LoadAll("Tandemo/Elsewhere/").empty());

    engine::World world;
    world.createScene("Start");
    world.createObject("RemoteStarterTask").addComponent<RemoteStarterTask>();
    world.runFirstFrames();
    // The count stays at 1 although ActiveData and LoadAll have already read the record: those
    // calls only fetch it, and LoadData is left to the starter task.
    EXPECT_EQ(FileTuningSO::loads, 1) << "a record placed under the folder is found and loaded";
    // Root and cache are global, so both are put back for the tests that follow.
    engine::setAssetsRoot({});
    engine::Assets::clearCache();
}

// Installs no loader and relies on the fixture having removed the one from the previous test. The
// task must then run its first frames without records, and LoadAll must return an empty list.
TEST_F(RemoteRecords, WithoutAnAssetLoaderTheStarterTaskFindsNothing) {
    engine::World world;
    world.createScene("Start");
    world.createObject("RemoteStarterTask").addComponent<RemoteStarterTask>();
    world.runFirstFrames();
    EXPECT_TRUE(RemoteFieldBase<>::LoadAll("Tandemo/Remote/").empty());
}

}  // namespace
}  // namespace game
