/*
 * Reads JSON text into a struct that has one field of each supported kind, and checks the accepted
 * forms, the exact message for each rejected one, and that written values read back. A DataFile
 * supplies the name and counts problems, a FieldReader on top of it converts values, and
 * LogCapture collects the messages. Kinds must be registered before fieldsOf<Kinds>() is used, so
 * each test that needs it calls registerKinds first.
 */
#include "engine/assets/field_list.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

enum class Tier { Common = 1, Rare = 2, Legandary = 3 };
// These spellings are part of the data format: files, written output and error messages all use
// them exactly as they stand, "Legandary" included.
constexpr auto enumTable(Tier) {
    return makeEnumTable<Tier>("Tier", {{"Common", Tier::Common}, {"Rare", Tier::Rare}, {"Legandary", Tier::Legandary}});
}

struct Kinds {
    bool on = false;
    int count = 0;
    uint8_t small = 0;
    float speed = 0;
    double amount = 0;
    std::string label;
    Tier tier = Tier::Common;
    Vec2 size{0, 0};
    Vec3 offset{0, 0, 0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    std::vector<float> weights;
    std::map<Tier, int> cards;
    std::map<int, std::string> names;
};

// Called by several tests so that each can run alone or in any order; in a full run the same
// struct is therefore registered more than once.
void registerKinds() {
    registerStruct<Kinds>("Kinds")
        .field("on", &Kinds::on)
        .field("count", &Kinds::count)
        .field("small", &Kinds::small)
        .field("speed", &Kinds::speed)
        .field("amount", &Kinds::amount)
        .field("label", &Kinds::label)
        .field("tier", &Kinds::tier)
        .field("size", &Kinds::size)
        .field("offset", &Kinds::offset)
        .field("turn", &Kinds::turn)
        .field("tint", &Kinds::tint)
        .field("weights", &Kinds::weights)
        .field("cards", &Kinds::cards)
        .field("names", &Kinds::names);
}

struct Case {
    const char* data;
    const char* problem;  // the one line expected, or "" for none
};

TEST(FieldCodecTest, EachKindReadsItsOwnFormAndReportsAnyOtherWithThePath) {
    registerKinds();
    // Number limits come from the field's type: 3000000000 is above the int maximum of 2147483647,
    // 256 is above the 255 of uint8_t, and 1e300 is far beyond a float. A whole number may be
    // written as 4.0 but not 2.5. A rotation is given as three angles, though it is held as a
    // quaternion. Paths follow JSON Pointer, where a slash inside a key is written ~1, so "a/b" is
    // reported as /a~1b.
    const Case cases[] = {
        {R"({"on": true, "count": -3, "small": 255, "speed": 1.5, "amount": 1e12, "label": "x"})", ""},
        {R"({"count": 4.0, "tier": "Legandary", "size": [1, 2], "turn": [0, 90, 0], "tint": "#FF000080"})",
         ""},
        {R"({"tier": 2, "tint": [1, 0, 0], "weights": [1, 2.5], "cards": {"Rare": 3}, "names": {"-4": "a"}})",
         ""},
        {R"({"on": 1})", "t.json: /on: expected true or false"},
        {R"({"count": 2.5})", "t.json: /count: expected a whole number"},
        {R"({"count": "2"})", "t.json: /count: expected a whole number"},
        {R"({"count": 3000000000})", "t.json: /count: number out of range"},
        {R"({"small": 256})", "t.json: /small: number out of range"},
        {R"({"small": -1})", "t.json: /small: number out of range"},
        {R"({"speed": "fast"})", "t.json: /speed: expected a number"},
        {R"({"speed": 1e300})", "t.json: /speed: number out of range"},
        {R"({"label": null})", "t.json: /label: expected a string"},
        {R"({"tier": "Epic"})", "t.json: /tier: \"Epic\" is not a Tier (one of Common, Rare, Legandary)"},
        {R"({"tier": true})", "t.json: /tier: expected the name of a Tier (one of Common, Rare, Legandary)"},
        {R"({"size": [1, 2, 3]})", "t.json: /size: expected a list of 2 numbers"},
        {R"({"offset": [1, "2", 3]})", "t.json: /offset/1: expected a number"},
        {R"({"turn": {"y": 90}})", "t.json: /turn: expected a list of 3 numbers"},
        {R"({"tint": "red"})", "t.json: /tint: expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"weights": [1, "x", 3]})", "t.json: /weights/1: expected a number"},
        {R"({"weights": 1})", "t.json: /weights: expected a list"},
        {R"({"cards": {"Epic": 1}})", "t.json: /cards/Epic: not a valid key"},
        {R"({"names": {"one": "a"}})", "t.json: /names/one: not a valid key"},
        {R"({"a/b": 1})", "t.json: /a~1b: unknown field of Kinds"},
    };
    for (const Case& c : cases) {
        // Fresh capture, file and target for each case, so no message or value carries over into
        // the next.
        LogCapture log;
        DataFile file("t.json");
        FieldReader reader(file);
        Kinds kinds;
        fieldsOf<Kinds>().read(nlohmann::json::parse(c.data), kinds, reader, "");
        std::vector<std::string> expected;
        if (*c.problem) expected.push_back(c.problem);
        EXPECT_EQ(log.texts(), expected) << c.data;
    }
}

TEST(FieldCodecTest, AMistypedValueLeavesTheFieldAsItWasAndABadListElementIsLeftOut) {
    registerKinds();
    LogCapture log;
    DataFile file("t.json");
    FieldReader reader(file);
    Kinds kinds;
    // Differs from the default 0, so the check can tell a field left alone from one that was
    // reset.
    kinds.count = 7;
    fieldsOf<Kinds>().read(nlohmann::json::parse(R"({"count": "x", "weights": [1, null, 3]})"), kinds, reader,
                           "");
    EXPECT_EQ(kinds.count, 7);
    // The list closes up over the rejected null, so 3 moves from index 2 to index 1.
    EXPECT_EQ(kinds.weights, (std::vector<float>{1, 3}));
    EXPECT_EQ(file.problemCount(), 2);
}

TEST(FieldCodecTest, WrittenFieldsReadBackToTheSameValues) {
    registerKinds();
    Kinds in;
    in.on = true;
    in.count = -12;
    in.small = 200;
    in.speed = 0.1f;
    // Has more digits than a float can hold, so passing through float anywhere would change it.
    in.amount = 123456789.125;
    in.label = "Ünïcode";
    in.tier = Tier::Legandary;
    in.size = {3, 4};
    in.offset = {-1, 0.25f, 8};
    in.turn = eulerToQuat({10, 270, 30});
    in.tint = {0.5f, 0.25f, 1, 0.75f};
    in.weights = {0.3f, 7};
    // Tier(9) has no name in the table, yet it must come back as the same key without a logged
    // problem.
    in.cards = {{Tier::Rare, 2}, {Tier(9), 5}};
    in.names = {{-4, "minus"}, {10, "ten"}};

    FieldWriter writer;
    nlohmann::json written = fieldsOf<Kinds>().write(in, writer);
    EXPECT_EQ(written["speed"].dump(), "0.1") << "floats are written in their shortest form";
    // The angles pass through a quaternion and must still be written as exactly these numbers; the
    // JSON comparison has no tolerance.
    EXPECT_EQ(written["turn"], nlohmann::json::parse("[10, 270, 30]"));
    EXPECT_EQ(written["tier"], "Legandary");

    LogCapture log;
    DataFile file("t.json");
    FieldReader reader(file);
    Kinds out;
    // Goes through dump and parse so that the text form is tested, not just the JSON tree in
    // memory.
    fieldsOf<Kinds>().read(nlohmann::json::parse(written.dump()), out, reader, "");
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(out.on, in.on);
    EXPECT_EQ(out.count, in.count);
    EXPECT_EQ(out.small, in.small);
    EXPECT_EQ(out.speed, in.speed);
    EXPECT_EQ(out.amount, in.amount);
    EXPECT_EQ(out.label, in.label);
    EXPECT_EQ(out.tier, in.tier);
    EXPECT_EQ(out.size, in.size);
    EXPECT_EQ(out.offset, in.offset);
    // Compared by angle because converting to angles and back rounds the components, and a
    // quaternion and its negative are the same rotation.
    EXPECT_LT(angleBetween(out.turn, in.turn), 1e-3f);
    EXPECT_EQ(out.tint, in.tint);
    EXPECT_EQ(out.weights, in.weights);
    EXPECT_EQ(out.cards, in.cards);
    EXPECT_EQ(out.names, in.names);
}

TEST(FieldCodecTest, AssetRecordsRefuseReferencesToSceneObjects) {
    LogCapture log;
    DataFile file("Tandemo/X.json");
    FieldReader reader(file);
    // The second argument is the field path that the message shows; the refused reference yields
    // null, and no registered struct is needed.
    EXPECT_EQ(reader.findLocal("#door", "/door"), nullptr);
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "Tandemo/X.json: /door: references to scene objects are not allowed here"});
}

}  // namespace
}  // namespace engine
