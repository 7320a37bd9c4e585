/*
 * Runs four converter machines through timed conversions and checks their visuals, animation
 * events and handed-over product at chosen moments. The fixture's machine() builds a machine from
 * a JSON animator and an output template, each test's build callback adds the variant's own parts,
 * and feed() starts a conversion whose result lands in handedOver. Tests set the production
 * duration first, since machine() passes the shared upgrade record to the new machine. Time then
 * moves only through frame() and advance(), so expected values follow from the clip's event times,
 * the playback speed and the roughly 0.3 s the input takes to travel in.
 */
#include "tests/game/production/production_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/machines/machine_variant_types.h"
#include "game/machines/product_converter_variants.h"
#include "game/rooms/room_upgrade.h"
#include "game/spawners/spawner_types.h"

#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// A 1 s dip: the candy is done halfway, the clip ends at 1 s.
constexpr char kDipAnimator[] = R"({
  "parameters": [{"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
  "clips": [{"name": "Dip", "length": 1, "events": [
      {"time": 0.5, "handler": "ANM_TriggerCustomEvent", "argument": "CandyDipFinished"},
      {"time": 1, "handler": "ANM_OnAnimationFinish"}]}],
  "states": [{"name": "Idle"}, {"name": "Dip", "clip": "Dip", "speedParameter": "Speed"}],
  "defaultState": "Idle",
  "transitions": [{"from": "Idle", "to": "Dip", "conditions": [{"parameter": "Start", "mode": "if"}]},
                  {"from": "Dip", "to": "Idle", "exitTime": 1}]})";

// A 2 s work clip with the chocolate dipper's, the mixer's and the cow's events.
constexpr char kWorkAnimator[] = R"({
  "parameters": [{"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
  "clips": [{"name": "Work", "length": 2, "events": [
      {"time": 0.1, "handler": "ANM_TriggerCustomEvent", "argument": "StrawAdded"},
      {"time": 0.2, "handler": "ANM_TriggerCustomEvent", "argument": "0"},
      {"time": 0.5, "handler": "ANM_TriggerCustomEvent", "argument": "StartDipperSFX"},
      {"time": 0.6, "handler": "ANM_TriggerCustomEvent", "argument": "StartMilk"},
      {"time": 1.5, "handler": "ANM_TriggerCustomEvent", "argument": "DipFinished"},
      {"time": 2, "handler": "ANM_OnAnimationFinish"}]}],
  "states": [{"name": "Idle"}, {"name": "Work", "clip": "Work", "speedParameter": "Speed"}],
  "defaultState": "Idle",
  "transitions": [{"from": "Idle", "to": "Work", "conditions": [{"parameter": "Start", "mode": "if"}]},
                  {"from": "Work", "to": "Idle", "exitTime": 1}]})";

// A bar with three coatings (none shown), as the dipped and the packaged chocolate are made.
std::string coatedBar(const std::string& name, const std::string& product) {
    // The "#c0" to "#c2" references point at the child ids below, and both lists share one order,
    // so coating index 2 is also child(2), the one named White. Reordering either list would break
    // tests that check a coating through its child index.
    return R"({"name": ")" + name +
           R"(", "components": [{"$type": "ProductObjDipedChocolate", "_productId": ")" + product +
           R"(", "_dipperEffectObjs": ["#c0", "#c1", "#c2"]}, {"$type": "FruitSkinManager"}],
      "children": [{"id": "c0", "name": "Milk", "active": false}, {"id": "c1", "name": "Dark", "active": false},
                   {"id": "c2", "name": "White", "active": false}]})";
}

// Sits on the same object as the animator and collects the arguments of ANM_TriggerCustomEvent.
// The clip-end handler adds no key, which is why four full dips leave exactly four entries.
class EventLog : public engine::Component, public IProductConverterAnim {
public:
    std::vector<std::string> keys;
    // The key arrives as a view, so it is copied into an owned string that stays valid after the
    // call.
    void OnAnimationEvent(std::string_view key) override { keys.emplace_back(key); }
};

// Being the first base of the fixture, this is constructed before ProductionFixture and destroyed
// after it, so the upgrade record outlives what that base owns.
struct RoomRecordParts {
    RoomUpgrade tools;
};

struct MachineVariantsTest : RoomRecordParts, ProductionFixture {
    FakeConverterWorker* worker = nullptr;
    std::vector<ProductObj*> handedOver;

    MachineVariantsTest() {
        // Both registrations come before a machine or template is built, because the JSON
        // templates name their components by "$type".
        registerSpawnerTypes();
        registerMachineVariantTypes();
        tools.roomId = RoomId::Room1;
        tools.upgradeType = RoomUpgradeType::Tools;
        worker = &world.createObject("Worker").addComponent<FakeConverterWorker>();
    }

    // Replaces the whole upgrade list with a single entry. With 8 s and four candies, for example,
    // each dip gets 2 s, so the 1 s dip clip plays at speed 0.5.
    void productionDuration(float seconds) { tools.upgradesAr = {{0, seconds}}; }

    // A machine of type M at `at` with an animator, in and out points, a timer badge and an
    // event log; `build` adds what the variant needs before the machine is created.
    template <class M, class Build>
    M& machine(const char* anim, const char* clip, const std::string& output, Build build,
               engine::Vec3 at = {10, 0, 0}) {
        engine::GameObject& o = world.createObject("Machine");
        o.setActive(false);  // created once built, as a loaded scene object is
        o.transform().setPosition(at);
        engine::GameObject& in = o.createChild("In");
        // The input point lies above the machine and the output point to its side, so a product's
        // position tells which of the two it is at.
        in.transform().setLocalPosition({0, 1, 0});
        engine::GameObject& out = o.createChild("Out");
        out.transform().setLocalPosition({2, 0, 0});
        engine::GameObject& badge = o.createChild("Timer");
        badge.addComponent<engine::CanvasGroup>();
        auto& fill = badge.createChild("Fill").addComponent<engine::Image>();
        badge.addComponent<Timer>()._fillImage = fill;
        auto& animator = o.addComponent<engine::Animator>();
        animator.setController(controller(anim));
        o.addComponent<EventLog>();
        o.addComponent<FruitSkinManager>();
        M& m = o.addComponent<M>();
        m.animator = animator;
        m.productInPos = in;
        m.productOutPos = out;
        m.convertAnim = clip;
        // The output name serves as template name and, for bars, as product id too. "Candy" gives
        // a plain product; other names give a bar with three coatings.
        m.newProductObj = engine::TemplateRef(
            writeTemplate(output, output == "Candy" ? candy() : coatedBar(output, output)));
        // Runs after the shared fields are set, so a builder can already hang children on
        // productInPos or productOutPos, and before activation, so the variant starts with its
        // parts in place.
        build(m, o);
        m.setToolUpgrade(tools);
        o.setActive(true);
        // One frame lets the machine finish starting, so a test can read its playback speed or
        // startup visuals as soon as this returns.
        frame();
        return m;
    }
    static std::string candy() {
        return R"({"name": "Candy", "components": [{"$type": "ProductObj", "_productId": "Candy"},
                   {"$type": "FruitSkinManager"}]})";
    }
    void feed(ProductConverterBase& m, ProductObj& product) {
        // The callback only records the product, so an empty handedOver shows the conversion is
        // still running. The lambda holds the fixture's this pointer and must not outlive the
        // test.
        m.StartConvert(worker, product, [this](ProductObj& p) { handedOver.push_back(&p); });
    }
    static float fillOf(ProductConverterBase& m) { return m.ConvertTimer()->_fillImage->fillAmount(); }
    // Looks at direct children only and reads each one's own flag, so hiding the parent needs a
    // separate check.
    static int activeChildren(engine::GameObject& parent) {
        int n = 0;
        for (size_t i = 0; i < parent.childCount(); ++i) n += parent.child(i).activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(MachineVariantsTest, TheDipperDipsFourCandiesWithinOneProductionDurationAndTimesHalfASecondMore) {
    productionDuration(8);
    engine::GameObject* arm = nullptr;
    auto& dipper =
        machine<ProductConverterDipper>(kDipAnimator, "Dip", "Candy", [&](auto& d, engine::GameObject& o) {
            for (int i = 0; i < 4; ++i) {
                d.productInPos->createChild("Raw").transform().setLocalPosition({float(i) * 0.3f, 0, 0});
                d.productOutPos->createChild("Dipped").transform().setLocalPosition({float(i) * 0.3f, 0, 0});
            }
            arm = &o.createChild("Arm");
            arm->transform().setLocalPosition({1, 2, 0});
            arm->setActive(false);
            d.robotDummyCandy = *arm;
        });
    EXPECT_FLOAT_EQ(dipper.Animator()->getFloat("Speed"), 0.5f);

    feed(dipper, makeProduct(ProductId::Fruit, FruitSkinId::Blueberry, GoldenObjState::Golden));
    EXPECT_EQ(activeChildren(*dipper.productInPos), 4);
    EXPECT_EQ(activeChildren(*dipper.productOutPos), 0);
    // About 0.3 s for the input and 0.3 s for the first candy's trip make 0.6 s, so 0.65 s lands
    // just after the arm receives it.
    advance(0.65f);  // the input in, the first candy at the arm
    EXPECT_TRUE(arm->activeSelf());
    EXPECT_EQ(activeChildren(*dipper.productInPos), 3);
    // The timer runs 8.5 s: half full at 4.25 s.
    advance(4.2f);
    // The total is now 4.85 s, and the timer has run since about 0.6 s: 4.25 / 8.5 = 0.5. A timer
    // of 8 s would show 0.53 and fail the tolerance.
    EXPECT_NEAR(fillOf(dipper), 0.5f, 0.01f);
    // A reference, not a copy, so the check after the handover also sees the later dips.
    const auto& dips = dipper.getComponent<EventLog>()->keys;
    EXPECT_EQ(dips.size(), 2u);
    EXPECT_EQ(activeChildren(*dipper.productOutPos), 2);

    // Four dips of 2 s each and three more candy trips of 0.3 s: the output comes at 9.5 s.
    advance(4.4f);
    EXPECT_TRUE(handedOver.empty());
    // At 9.25 s the fourth candy's dip event has fired, at about 8.5 s, but its clip runs until
    // 9.5 s. The count goes up at the end of the clip, so it still reads 3.
    EXPECT_EQ(dipper.CurCandyCount(), 3);
    advance(0.4f);
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(dips, std::vector<std::string>(4, "CandyDipFinished"));
    EXPECT_EQ(dipper.CurCandyCount(), 0);
    EXPECT_FALSE(dipper.productInPos->activeSelf());
    EXPECT_FALSE(dipper.productOutPos->activeSelf());
    // The output template sets no fruit or gold, so both must have been carried over from the
    // input.
    EXPECT_EQ(handedOver[0]->SkinManager()->CurFruitId(), FruitSkinId::Blueberry);
    EXPECT_TRUE(handedOver[0]->SkinManager()->IsGold());
}

TEST_F(MachineVariantsTest, ABarDippedInCoatingTwoIsPackedInBoxLookTwoAndKeepsTheCoating) {
    productionDuration(2);
    ProductObjDipedChocolate* dummy = nullptr;
    std::vector<engine::GameObject*> visuals;
    auto& dipper = machine<ProductConverterChocolateDipper>(
        kWorkAnimator, "Work", "DipedChocolate", [&](auto& d, engine::GameObject& o) {
            // Index 2 is neither the default-looking 0 nor the first entry, so a coating picked by
            // position alone would be noticed. It needs at least three entries in each coating
            // list.
            d._dipperEffectIndex = 2;
            for (int i = 0; i < 3; ++i) {
                visuals.push_back(&o.createChild("Coating"));
                d._dipperEffectObjs.emplace_back(*visuals.back());
            }
            d._ropotHandPos = o.createChild("Hand");
            engine::GameObject& bar = o.createChild("DummyBar");
            dummy = &bar.addComponent<ProductObjDipedChocolate>();
            for (int i = 0; i < 3; ++i) dummy->_dipperEffectObjs.emplace_back(bar.createChild("Coat"));
            d._dummyChocolate = *dummy;
        });
    // Checked before feeding: the machine shows its chosen coating from startup, not from the
    // first conversion.
    EXPECT_FALSE(visuals[0]->activeSelf());
    EXPECT_FALSE(visuals[1]->activeSelf());
    EXPECT_TRUE(visuals[2]->activeSelf());

    feed(dipper, makeProduct(ProductId::SolidChocolate));
    advance(0.35f);
    EXPECT_EQ(dummy->gameObject().parent(), dipper._ropotHandPos.get());
    // -1 stands for a bar without a coating. The bar is already in the hand, but the coating waits
    // for the clip event at 0.5 s.
    EXPECT_EQ(dummy->SkinIndex(), -1);
    advance(0.6f);  // past "StartDipperSFX"
    EXPECT_EQ(dummy->SkinIndex(), 2);
    EXPECT_TRUE(dummy->gameObject().child(2).activeSelf());
    // The clip plays at speed 1, so its 1.5 s event comes at about 1.8 s. The total of 2.15 s is
    // past that but before the clip ends at about 2.3 s.
    advance(1.2f);  // past "DipFinished"
    EXPECT_EQ(dummy->gameObject().parent(), dipper.productOutPos.get());
    advance(0.3f);
    ASSERT_EQ(handedOver.size(), 1u);
    // The dummy bar is hidden once the real product has been handed over in its place.
    EXPECT_FALSE(dummy->gameObject().activeSelf());
    ProductObj& dipped = *handedOver[0];
    EXPECT_EQ(CoatingOf(dipped), 2);

    std::vector<engine::GameObject*> boxes;
    auto& packager =
        machine<ProductConverterChocolatePackager>(kWorkAnimator, "Work", "PackagedChocolate",
                                                   [&](auto& p, engine::GameObject& o) {
                                                       for (int i = 0; i < 3; ++i) {
                                                           boxes.push_back(&o.createChild("Box"));
                                                           p._chocolateSkis.push_back({{*boxes.back()}});
                                                       }
                                                   },
                                                   {20, 0, 0});
    // Drops the first result so the next size check counts only the packager's. The vector holds
    // pointers, so the dipped reference stays usable as input.
    handedOver.clear();
    feed(packager, dipped);
    // No time has passed since feeding, so the box look is taken from the input's coating right at
    // the start of the conversion.
    EXPECT_EQ(packager._skinIndex, 2);
    EXPECT_FALSE(boxes[0]->activeSelf());
    EXPECT_FALSE(boxes[1]->activeSelf());
    EXPECT_TRUE(boxes[2]->activeSelf());
    advance(2.5f);
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0]->productId(), ProductId::PackagedChocolate);
    EXPECT_EQ(CoatingOf(*handedOver[0]), 2);
    EXPECT_TRUE(handedOver[0]->gameObject().child(2).activeSelf());
    EXPECT_FALSE(handedOver[0]->gameObject().child(0).activeSelf());
}

TEST_F(MachineVariantsTest, TheMixersOutputIsMadeInTheHandsOfTheWorkerAfterItPulledTheLine) {
    productionDuration(2);
    JellyLineController* line = nullptr;
    engine::GameObject* stand = nullptr;
    auto& mixer =
        machine<ProductConverterMixer>(kWorkAnimator, "Work", "Candy", [&](auto& m, engine::GameObject& o) {
            line = &o.createChild("Line").addComponent<JellyLineController>();
            stand = &o.createChild("PullPos");
            // Kept well away from the output point at {2, 0, 0}, so the position checks at the end
            // can tell the two places apart.
            stand->transform().setLocalPosition({-3, 0, -2});
            m.pullPos = *stand;
        });
    // The builder never assigns the line to the machine, so this shows that the mixer finds the
    // controller among its children.
    EXPECT_EQ(mixer.LineController(), line);

    feed(mixer, makeProduct());
    advance(2.35f);  // in, then the whole clip
    EXPECT_TRUE(handedOver.empty());
    EXPECT_TRUE(worker->pulled.empty());
    advance(0.3f);  // the line swings out, the worker walks over and pulls
    ASSERT_EQ(worker->pulled, std::vector<BasePullObject*>{line});
    EXPECT_TRUE(near(worker->transform().position(), stand->transform().position()));
    EXPECT_TRUE(handedOver.empty());

    // The fake worker holds the pull open until told to end it. The output then appears within
    // this call, with no frame advanced.
    worker->finishPull();
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_TRUE(near(handedOver[0]->transform().position(), stand->transform().position()));
    EXPECT_FALSE(near(handedOver[0]->transform().position(), mixer.productOutPos->transform().position()));
    EXPECT_EQ(mixer.CurWorker(), nullptr);
}

TEST_F(MachineVariantsTest, TheCowEatsItsStrawWhileTheWorkerMilks) {
    productionDuration(4);
    engine::GameObject* pile = nullptr;
    auto& cow =
        machine<ProductConverterCow>(kWorkAnimator, "Work", "Candy", [&](auto& c, engine::GameObject& o) {
            pile = &o.createChild("Straw");
            // Starting at zero means the full width seen later must come from the machine putting
            // the straw in.
            pile->transform().setLocalScale(engine::Vec3(0));
            c.straw = *pile;
        });
    engine::GameObject& body = worker->gameObject().createChild("Body");
    auto& pose = body.addComponent<engine::Animator>();
    // This controller has no transitions; the test reads the "Milking" parameter itself instead of
    // a resulting pose.
    pose.setController(controller(R"({"parameters": [{"name": "Milking", "type": "bool"}],
        "states": [{"name": "Idle"}], "defaultState": "Idle"})"));
    worker->animator = &pose;

    feed(cow, makeProduct(ProductId::StrawBale));
    advance(0.9f);  // 0.2 s of clip at speed 0.5 is 0.4 s of work: the straw is going in
    EXPECT_NEAR(pile->transform().localScale().x, 1, 1e-3);
    EXPECT_FALSE(pose.getBool("Milking"));
    // The event at 0.6 s of the clip takes 1.2 s at speed 0.5, so it falls at about 1.5 s, between
    // the checks at 0.9 s and 1.9 s.
    advance(1.0f);  // past "StartMilk"
    EXPECT_TRUE(pose.getBool("Milking"));
    advance(2.0f);  // the pile's depth shrinks over the production duration
    // The loose bounds only require the pile to be partly eaten at 3.9 s, shortly before the work
    // ends at about 4.3 s.
    EXPECT_LT(pile->transform().localScale().z, 0.75f);
    EXPECT_GT(pile->transform().localScale().z, 0.25f);
    advance(0.6f);
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_FALSE(pose.getBool("Milking"));
    EXPECT_NEAR(pile->transform().localScale().x, 1, 1e-3);
}

}  // namespace
