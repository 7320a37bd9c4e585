/*
 * Covers the resource display and bookkeeping: number formatting, the count of flying icons, and
 * ResourceManager with its labels and subscribers. The manager tests share a fixture that gives
 * each test a save folder of its own and starts it with 25 cash and 5 diamonds. A change goes
 * through ResourceManager, which updates the saved row, then the registered label, then the
 * subscribers. Star has no start record, so it stands for a resource without a row.
 */
#include "game/resources/resource_format.h"
#include "game/resources/resource_label.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "tests/support/test_folder.h"

#include "engine/app/frame_loop.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace game;

namespace {

// Amounts below 1000 lose their fraction toward zero, so 999.9 gives 999 and -5.7 gives -5. Larger
// ones are divided by the step of their suffix and rounded to one decimal, with a trailing zero
// dropped: 1050 is 1.05 and prints 1.1K, while 1049.9 prints 1K. The suffix is chosen before
// rounding, which is why 999999 becomes 1000K and not 1M. Negative amounts get no suffix at any
// size.
TEST(ResourceFormat, AmountsPrintInTheShortFormat) {
    struct Case {
        double amount;
        const char* text;
    } cases[] = {
        {0, "0"},       {999, "999"},      {999.9, "999"},    {-5.7, "-5"},          {1000, "1K"},
        {1500, "1.5K"}, {1234567, "1.2M"}, {999999, "1000K"}, {2.5e9, "2.5B"},       {1e33, "1No"},
        {1050, "1.1K"}, {1049.9, "1K"},    {15e15, "15Q"},    {-2e9, "-2000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResourceFormat::Format(c.amount), c.text) << c.amount;
}

TEST(ResourceFormat, AmountsBeyondTheLastSuffixUseTheExponentFormWithAWarning) {
    engine::LogCapture capture;
    EXPECT_EQ(ResourceFormat::Format(1e36), "1e36");
    EXPECT_TRUE(capture.contains("Currency Formatting went wrong. Amount: 1E+36, Max supported: 1E+33"));
    // The exponent form keeps at most two decimals, so 1.2345 is cut to 1.23, and a whole mantissa
    // is printed without any, as in 1e36.
    EXPECT_EQ(ResourceFormat::Format(1.2345e40), "1.23e40");
}

TEST(ResourceFormat, TheDecimalSeparatorFollowsTheLocaleSetting) {
    ResourceFormat::setDecimalSeparator(',');
    EXPECT_EQ(ResourceFormat::Format(1500), "1,5K");
    // The separator is a process-wide setting; left as a comma it would change the text expected
    // by other tests.
    ResourceFormat::setDecimalSeparator('.');
}

// The cases fit one icon for every 10 units, held between 1 and 10: 50 gives 5, 250 stops at 10,
// and 0.5, 0 and -20 still give one icon.
TEST(ResourceLabel, IconCountsFollowTheEarnedAmount) {
    struct Case {
        double amount;
        int icons;
    } cases[] = {{50, 5}, {0.5, 1}, {250, 10}, {-20, 1}, {100, 10}, {0, 1}};
    for (const Case& c : cases) EXPECT_EQ(ResourceLabel::IconCount(c.amount), c.icons) << c.amount;
}

std::filesystem::path freshFolder(const std::string& name) {
    return freshTestFolder("resources-" + name);
}

// A level scene with a cash label.
class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() : scenes(world), loop(world, scenes, input, app) {
        // Each test saves into a folder named after itself, set before any save table is used, so
        // rows left by one test cannot reach another.
        app.setPersistentDataPath(
            freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        loop.setClock(engine::ClockMode::AsFastAsPossible);
        world.createScene("level");
        RecordFinder<ResourceSO>::Records records;
        records.push_back(std::make_unique<ResourceSO>(ResourceSO{ResourceSaveId::Cash, {}, 25}));
        records.push_back(std::make_unique<ResourceSO>(ResourceSO{ResourceSaveId::Diamond, {}, 5}));
        // The records have to be in place before DefaultAmount, which creates the rows from them:
        // 25 for Cash and 5 for Diamond.
        RecordFinder<ResourceSO>::setRecords(std::move(records));
        ResourceSO_Finder::DefaultAmount();
    }
    // The records live in a static finder and would otherwise remain for tests outside this
    // fixture.
    ~ResourceManagerTest() override { RecordFinder<ResourceSO>::reset(); }

    // Builds a label with its icon and text on a canvas of its own. The object is inactive until
    // the fields are set, so the component does not start without its type or its references. The
    // text is filled in when a frame runs, so callers run one before reading it.
    ResourceLabel& makeLabel(ResourceSaveId type, const char* name) {
        engine::GameObject& canvas = world.createObject(std::string(name) + "Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::RectTransform& label = engine::RectTransform::create(canvas, name);
        engine::RectTransform& icon = engine::RectTransform::create(label.gameObject(), "Icon");
        engine::RectTransform& text = engine::RectTransform::create(label.gameObject(), "Text");
        label.gameObject().setActive(false);
        auto& l = label.gameObject().addComponent<ResourceLabel>();
        l.resourceType = type;
        l.resourceIcon = &icon.gameObject().addComponent<engine::Image>();
        l.resourceText = &text.gameObject().addComponent<engine::Text>();
        label.gameObject().setActive(true);
        return l;
    }

    // Expects the row to exist, as the result of Get is dereferenced unchecked.
    double amount(ResourceSaveId id) { return ResourceSaveTable::Ins()->Get(id)->amount; }

    engine::Application app;
    // Declared before the scene manager and the loop, which are constructed with references to it,
    // and so destroyed after them.
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;
    engine::Tweens tweens;
};

// Reads the saved amount from inside the callback, which proves that the row had already changed
// when subscribers were called.
struct Subscriber : engine::Component {
    int calls = 0;
    double seen = 0;
    void onCash() {
        ++calls;
        seen = ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount;
    }
};

TEST_F(ResourceManagerTest, AnEarningChangesTheRowRefreshesTheLabelAndThenCallsSubscribers) {
    ResourceLabel& label = makeLabel(ResourceSaveId::Cash, "Cash");
    auto& sub = world.createObject("sub").addComponent<Subscriber>();
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Cash, &sub, &Subscriber::onCash);
    loop.runFrame();
    EXPECT_EQ(label.resourceText->text(), "25");

    // 25 at the start plus 1475 gives 1500, shown as 1.5K.
    ResourceManager::Ins()->AddEarn(ResourceSaveId::Cash, 1475, ResourceSource::ProductSell);
    EXPECT_EQ(amount(ResourceSaveId::Cash), 1500);
    EXPECT_EQ(label.resourceText->text(), "1.5K");
    EXPECT_EQ(sub.calls, 1);
    EXPECT_EQ(sub.seen, 1500);

    ResourceManager::Ins()->AddEarn(ResourceSaveId::Cash, -2000, ResourceSource::RoomUnlock);
    EXPECT_EQ(amount(ResourceSaveId::Cash), -500) << "spending is not refused";
    // The spending above was the second call. Once unsubscribed, the component must not hear the
    // next change, so the count stays at 2.
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Cash, &sub, &Subscriber::onCash);
    ResourceManager::Ins()->SetResourceAmount(ResourceSaveId::Cash, 0);
    EXPECT_EQ(sub.calls, 2);
    // Nothing was ever subscribed to Star; removing it anyway must pass without effect.
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Star, &sub, &Subscriber::onCash);
}

TEST_F(ResourceManagerTest, AnEarningWithFlyingIconsShowsTheAmountWhenTheyArrive) {
    ResourceLabel& label = makeLabel(ResourceSaveId::Cash, "Cash");
    // The label needs a frame to start and register before the earning; without a label the
    // manager would take the plain path that the next test covers.
    loop.runFrame();
    ResourceManager::Ins()->AddEarnUISpawn(ResourceSaveId::Cash, 75, {10, 10}, ResourceSource::ProductSell);
    EXPECT_EQ(amount(ResourceSaveId::Cash), 100);
    // Without a particle manager in the scene the icons "arrive" at once.
    EXPECT_EQ(label.resourceText->text(), "100");
}

TEST_F(ResourceManagerTest, WithoutALabelAnEarningWithIconsIsAPlainEarning) {
    ResourceManager::Ins()->AddEarnUISpawn(ResourceSaveId::Diamond, 3, {0, 0}, ResourceSource::AD);
    EXPECT_EQ(amount(ResourceSaveId::Diamond), 8);
}

TEST_F(ResourceManagerTest, OnlyTheFirstLabelOfAResourceIsRegisteredAndAZeroLabelHides) {
    ResourceLabel& first = makeLabel(ResourceSaveId::Diamond, "D1");
    ResourceLabel& second = makeLabel(ResourceSaveId::Diamond, "D2");
    first.hideIfZero = true;
    loop.runFrame();
    EXPECT_EQ(second.resourceText->text(), "5") << "the second still shows its row on its first frame";
    ResourceManager::Ins()->SetResourceAmount(ResourceSaveId::Diamond, 0);
    // Reaching 0 deactivates the object because hideIfZero is set. It also stays registered, as
    // the last check shows, which is why the second label does not take its place.
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(second.resourceText->text(), "5") << "only the first label is refreshed";
    ResourceManager::Ins()->SetResourceAmount(ResourceSaveId::Diamond, 4);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "a hidden label stays hidden";
    EXPECT_EQ(ResourceManager::Ins()->GetLabel(ResourceSaveId::Diamond), &first);
}

TEST_F(ResourceManagerTest, AChangeOfAResourceWithoutARowIsLoggedAndKept) {
    engine::LogCapture capture;
    ResourceManager::Ins()->AddEarn(ResourceSaveId::Star, 3, ResourceSource::Chest);
    // The missing row is created at 0 and the earning is then applied to it, so the 3 are not
    // lost.
    EXPECT_EQ(amount(ResourceSaveId::Star), 3);
    EXPECT_TRUE(capture.contains("Resource row of Star is missing; it is created with amount 0"));
}

TEST_F(ResourceManagerTest, StartAmountsAreGivenOnlyToResourcesWithoutARow) {
    ResourceManager::Ins()->SetResourceAmount(ResourceSaveId::Cash, 7);
    // A second call, after the one in the fixture. Cash keeps 7 and does not go back to 25, and
    // Diamond stays at 5 without being added twice.
    ResourceSO_Finder::DefaultAmount();
    EXPECT_EQ(amount(ResourceSaveId::Cash), 7);
    EXPECT_EQ(amount(ResourceSaveId::Diamond), 5);
}

}  // namespace
