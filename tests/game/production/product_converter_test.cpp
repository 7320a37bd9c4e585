/*
 * Checks a production machine from input to output. StartConvert flies the product to the input
 * point, the machine then takes over its skin and consumes it, and an animation clip paced to the
 * production duration drives the rest through its events. The finish event at the clip's end
 * creates the output, passes it to the callback and frees the worker. The journal records the
 * order of these steps, and the timings follow from a 0.3 s flight plus the duration set by the
 * tools upgrade.
 */
#include "production_fixture.h"

#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/production/product_converter_anim_trigger.h"
#include "game/production/product_converter_base.h"
#include "game/rooms/room_upgrade.h"

#include <cmath>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// A 2 s work clip: a custom event early, a worker gesture halfway, the finish at its end.
constexpr char kMachineAnimator[] = R"({
  "parameters": [{"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
  "clips": [{"name": "Work", "length": 2, "events": [
      {"time": 0.2, "handler": "ANM_TriggerCustomEvent", "argument": "Blend"},
      {"time": 1, "handler": "ANM_TriggerWorkerAnim", "argument": "Push"},
      {"time": 2, "handler": "ANM_OnAnimationFinish"}]}],
  "states": [{"name": "Idle"}, {"name": "Work", "clip": "Work", "speedParameter": "Speed"}],
  "defaultState": "Idle",
  "transitions": [{"from": "Idle", "to": "Work", "conditions": [{"parameter": "Start", "mode": "if"}]},
                  {"from": "Work", "to": "Idle", "exitTime": 1}]})";

// Only the golden strawberry has a material entry, so other skins leave the jar white. #FFD700
// reads back as 1, 215/255, 0.
constexpr char kJam[] = R"({"name": "PRF_Jam",
    "components": [{"$type": "ProductObj", "_productId": "FruitJar"}, {"$type": "FruitSkinManager"},
                   {"$type": "MeshRenderer", "mesh": "Cylinder", "color": "#FFFFFF"},
                   {"$type": "FruitSkinMaterialModifier", "_skinsMaterialData": [
                       {"fruitId": "Strawberry", "goldenObjState": "Golden", "material": "#FFD700"}]}]})";

// Records what the cycle calls, and what the machine looks like at each step.
struct Journal {
    std::vector<std::string> steps;
};

// Logs the machine's state inside its overridable steps, where tests can't look from outside.
// `journal` and `input` must be set before a cycle starts.
class RecordingConverter : public ProductConverterBase {
public:
    Journal* journal = nullptr;
    engine::Handle<ProductObj> input;

    void OnConvertStart() override { journal->steps.push_back("variant start, skin " + skinText()); }
    // Runs when the input lands. It is already marked as destroyed, but the objects are flushed
    // only at the end of the frame, so its position can still be read.
    void OnProductIn() override {
        const float fill = ConvertTimer()->_fillImage->fillAmount();
        const bool landed = near(input->transform().position(), productInPos->transform().position());
        journal->steps.push_back(
            std::string("variant in, input ") + (input->gameObject().isDestroying() ? "gone" : "kept") +
            (landed ? " at in" : "") + ", skin " + skinText() + ", fill " + std::to_string(int(fill * 100)));
    }

private:
    std::string skinText() const { return SkinManager()->IsGold() ? "golden" : "plain"; }
};

// Stands beside the converter on the same object and implements both listener interfaces, so the
// journal shows when the machine informs other components relative to its own steps.
class CycleFollower : public engine::Component, public IProductConverter, public IProductConverterAnim {
public:
    Journal* journal = nullptr;
    void OnConvertStart() override { journal->steps.push_back("follower start"); }
    void OnConvertFinish() override { journal->steps.push_back("follower finish"); }
    void OnAnimationEvent(std::string_view key) override {
        journal->steps.push_back("event " + std::string(key));
    }
};

// Upgrades belong to room records, which outlive every scene: this base is destroyed last.
struct RoomRecordParts {
    RoomUpgrade tools;
};

struct ProductConverterTest : RoomRecordParts, ProductionFixture {
    Journal journal;
    RecordingConverter* machine = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* in = nullptr;
    engine::GameObject* out = nullptr;
    FakeConverterWorker* worker = nullptr;
    std::vector<ProductObj*> handedOver;

    ProductConverterTest() {
        tools.roomId = RoomId::Room1;
        tools.upgradeType = RoomUpgradeType::Tools;
        // The second number of each entry is the production duration in seconds. Level 1 gives 4
        // s, so the 2 s clip plays at speed 0.5; level 2 gives 2 s and speed 1.
        tools.upgradesAr = {{0, 4.f}, {10, 2.f}, {20, 1.f}};
    }

    // The animator sits on a child with the relay, as authored machines have it.
    void buildMachine() {
        engine::GameObject& o = world.createObject("Mixer");
        o.transform().setPosition({10, 0, 0});
        in = &o.createChild("In");
        in->transform().setLocalPosition({0, 1, 0});
        out = &o.createChild("Out");
        out->transform().setLocalPosition({2, 0, 0});
        out->transform().setLocalEulerAngles({0, 90, 0});
        engine::GameObject& badge = o.createChild("Timer");
        // The badge starts hidden and its fill starts full, so the fill of 0 logged on input
        // proves that the timer was restarted.
        badge.addComponent<engine::CanvasGroup>().setAlpha(0);
        auto& fill = badge.createChild("Fill").addComponent<engine::Image>();
        fill.setFillAmount(1);
        badge.addComponent<Timer>()._fillImage = fill;
        engine::GameObject& body = o.createChild("Body");
        animator = &body.addComponent<engine::Animator>();
        animator->setController(controller(kMachineAnimator));
        body.addComponent<AnimTriggerBase>();

        o.addComponent<CycleFollower>().journal = &journal;
        o.addComponent<FruitSkinManager>();
        // The converter is added once the timer, relay, follower and skin manager exist. None of
        // those is assigned to it by hand.
        machine = &o.addComponent<RecordingConverter>();
        machine->journal = &journal;
        machine->animator = *animator;
        machine->productInPos = *in;
        machine->productOutPos = *out;
        machine->convertAnim = "Work";
        machine->newProductObj = engine::TemplateRef(writeTemplate("Jam", kJam));
        // Comes after the animator and clip name, because the playback speed is the clip length
        // divided by the upgrade's duration.
        machine->setToolUpgrade(tools);
        worker = &world.createObject("Worker").addComponent<FakeConverterWorker>();
    }

    void feed(ProductObj& product) {
        // Stored before StartConvert so that the input step can read it. The callback captures the
        // fixture, which outlives the cycle.
        machine->input = product;
        machine->StartConvert(worker, product, [this](ProductObj& p) { handedOver.push_back(&p); });
    }
};

TEST_F(ProductConverterTest, OneCycleRunsItsStepsInOrderAndHandsTheOutputOverAtTheOutputPoint) {
    buildMachine();
    ASSERT_EQ(tools._curLevel(), 1);
    ProductObj& fruit =
        makeProduct(ProductId::Fruit, FruitSkinId::Strawberry, GoldenObjState::Golden, {0, 0, 0});
    // The product is destroyed when the machine consumes it, so the test keeps a handle that turns
    // false instead of using the reference later.
    const engine::Handle<ProductObj> input(fruit);
    feed(fruit);
    EXPECT_EQ(machine->CurWorker(), worker);

    // 0.25 s is still within the flight. The next 0.07 s pass its end at 0.3 s, and the start and
    // input steps then come together.
    advance(0.25f);
    EXPECT_TRUE(journal.steps.empty());
    advance(0.07f);
    // The machine is still plain at the start step and golden at the input step, so the skin is
    // taken over between the two.
    const std::vector<std::string> started = {"variant start, skin plain", "follower start",
                                              "variant in, input gone at in, skin golden, fill 0"};
    EXPECT_EQ(journal.steps, started);
    EXPECT_FALSE(input);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 0.5f);

    // The 2 s clip stretched over the 4 s production duration.
    advance(3.9f);
    // At 4.22 s the cycle is just short of 0.3 + 4 = 4.3 s. The gesture at clip time 1 has already
    // come, after about 2 s of work at half speed.
    EXPECT_TRUE(handedOver.empty());
    EXPECT_EQ(worker->gestures, std::vector<std::string>{"Push"});
    advance(0.2f);
    ASSERT_EQ(handedOver.size(), 1u);
    const std::vector<std::string> finished = {"variant start, skin plain", "follower start",
                                               "variant in, input gone at in, skin golden, fill 0",
                                               "event Blend", "follower finish"};
    EXPECT_EQ(journal.steps, finished);

    ProductObj* jam = handedOver[0];
    EXPECT_EQ(machine->NewProduct(), jam);
    EXPECT_EQ(jam->productId(), ProductId::FruitJar);
    EXPECT_TRUE(near(jam->transform().position(), out->transform().position()));
    EXPECT_TRUE(near(jam->transform().rotation(), out->transform().rotation()));
    EXPECT_EQ(machine->CurWorker(), nullptr);
}

// A cycle lasts its production duration at any frame length: the output comes in the frame
// the duration is reached, also when it is a whole number of frames (5 s or 6 s at 0.1 s
// frames), and the first frame past it otherwise.
TEST_F(ProductConverterTest, TheOutputComesInTheFrameTheProductionDurationIsReachedAtAnyFrameLength) {
    struct Case {
        float duration;
        float frameSeconds;
    };
    const Case cases[] = {{5, 0.1f},       {6, 0.1f},       {4.3f, 0.1f},     {1.5f, 0.1f},
                          {5, 1 / 60.f},   {6, 1 / 60.f},   {3.6f, 1 / 60.f}, {4.35f, 1 / 60.f},
                          {5, 0.0166667f}, {6, 0.0166667f}, {5, 0.05f},       {4.25f, 0.25f}};
    tools.upgradesAr = {{0, 0}};
    buildMachine();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s in frames of " + std::to_string(c.frameSeconds) + " s");
        tools.upgradesAr = {{0, c.duration}};
        // The list was replaced directly and not through Upgrade(), so the machine has to be told
        // to read the duration again.
        machine->RefreshConvertDur();
        setFrameSeconds(c.frameSeconds);
        journal.steps.clear();
        handedOver.clear();
        feed(makeProduct());
        // Runs the flight, whose frame count depends on the frame length. Counting starts after
        // the frame in which the input lands, and the guard stops a cycle that never starts.
        int guard = 0;
        while (journal.steps.empty() && ++guard < 100) frame();
        ASSERT_FALSE(journal.steps.empty());
        int frames = 0;
        while (handedOver.empty() && frames < 1000) {
            frame();
            ++frames;
        }
        // The small subtraction absorbs float error before rounding up. 4.3f / 0.1f is slightly
        // over 43 and would otherwise give 44 frames.
        const int expected = int(std::ceil(double(c.duration) / double(c.frameSeconds) - 1e-3));
        EXPECT_EQ(frames, expected);
        frame();  // the clip returns to idle before the next input
    }
}

TEST_F(ProductConverterTest, AGoldenStrawberryThroughTheMachineYieldsAGoldenStrawberryOutput) {
    buildMachine();
    feed(makeProduct(ProductId::Fruit, FruitSkinId::Strawberry, GoldenObjState::Golden));
    advance(4.5f);
    ASSERT_EQ(handedOver.size(), 1u);
    FruitSkinManager* skin = handedOver[0]->SkinManager();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->CurFruitId(), FruitSkinId::Strawberry);
    EXPECT_EQ(skin->CurGoldenObjState(), GoldenObjState::Golden);
    EXPECT_EQ(handedOver[0]->getComponent<engine::MeshRenderer>()->color,
              (engine::Color{1, 215.f / 255.f, 0, 1}));

    // A basic blueberry follows on the same machine to show that the golden strawberry skin
    // doesn't stay behind.
    feed(makeProduct(ProductId::Fruit, FruitSkinId::Blueberry, GoldenObjState::Basic));
    advance(4.5f);
    ASSERT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(handedOver[1]->SkinManager()->CurFruitId(), FruitSkinId::Blueberry);
    EXPECT_FALSE(handedOver[1]->SkinManager()->IsGold());
}

TEST_F(ProductConverterTest, HalvingTheToolsDurationDoublesTheSpeedAtOnceAndShortensTheRunningCycle) {
    buildMachine();
    // The speed is already set before any frame has run: 2 s of clip over 4 s.
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 0.5f);
    feed(makeProduct());
    advance(1.3f);  // 0.3 s in flight, then 1 s of work: a quarter of the clip

    ASSERT_TRUE(tools.Upgrade(false));
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1.f);
    // The remaining 1.5 s of clip now play at speed 1; the timer keeps its 4 s.
    advance(1.4f);
    EXPECT_TRUE(handedOver.empty());
    advance(0.2f);
    EXPECT_EQ(handedOver.size(), 1u);
    // The timer runs on after the output: 2.9 s in all less 0.3 s of flight is 2.6 s, or 0.65 of 4
    // s. Had it stopped with the clip at 2.5 s it would show 0.625, outside the tolerance.
    EXPECT_NEAR(machine->ConvertTimer()->_fillImage->fillAmount(), 2.6f / 4.f, 0.02f);
}

TEST_F(ProductConverterTest, AMachineWithoutSkinOrCallbackLeavesTheOutputAtTheOutputPoint) {
    engine::GameObject& o = world.createObject("Press");
    auto& anim = o.addComponent<engine::Animator>();
    anim.setController(controller(kMachineAnimator));
    // No animator, input point or output point is assigned, and there is no worker. The cycle
    // still completes, with the machine's own position as the output point.
    auto& press = o.addComponent<ProductConverterBase>();
    press.convertAnim = "Work";
    press.newProductObj = engine::TemplateRef(writeTemplate("Jam", kJam));
    press.setToolUpgrade(tools);

    press.StartConvert(nullptr, makeProduct(ProductId::Fruit, FruitSkinId::Pumpkin, GoldenObjState::Golden),
                       {});
    advance(4.5f);
    ProductObj* jam = press.NewProduct();
    ASSERT_NE(jam, nullptr);
    EXPECT_TRUE(near(jam->transform().position(), o.transform().position()));
    // The golden pumpkin's skin has no manager on the machine to carry it over, so the jar keeps
    // its own default, a basic strawberry.
    EXPECT_EQ(jam->SkinManager()->CurFruitId(), FruitSkinId::Strawberry);
    EXPECT_FALSE(jam->SkinManager()->IsGold());
}

}  // namespace
