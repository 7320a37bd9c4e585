/*
 * Tests how scenes and templates travel between JSON and live objects. Data is read from the
 * scene_assets fixture or written inline, built into a scene that is not live, and then inspected
 * or activated; one test goes the other way first and saves objects made by hand. Sample carries
 * the field kinds under test and counts its onCreate calls, which shows when lifecycle code runs.
 * Templates, assets and that counter are shared across the process, so the fixture resets them
 * before each test. Captured log lines serve both as the expected errors and as proof that good
 * data loads silently.
 */
#include "scene_test_types.h"

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/scene_files/scene_file.h"
#include "engine/scene_files/templates.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace testing_types;

class SceneFileTest : public ::testing::Test {
protected:
    // The members log and world are constructed before this body runs, so messages from
    // registration onwards are captured. The caches are emptied after the root is set, so nothing
    // loaded under an earlier root can answer a lookup here.
    SceneFileTest() {
        registerTypes();
        setAssetsRoot(std::filesystem::path(FACTORY_SOURCE_DIR) / "tests/data/scene_assets");
        Assets::clearCache();
        Templates::instance().clear();
        Sample::created = 0;
    }
    // This body runs before the members are destroyed, so templates and assets are dropped while
    // world still exists.
    ~SceneFileTest() override {
        Templates::instance().clear();
        Assets::clearCache();
        setAssetsRoot({});
    }

    // Builds a fixture file into a scene made with Live::No, so no onCreate runs until a test
    // calls activateScene.
    Scene& build(const std::string& path) {
        Scene& scene = world.createScene(path, -1, World::Live::No);
        buildScene(world, scene, *readSceneFile(path));
        return scene;
    }
    // Builds from JSON held in memory. The name stands in for the file name at the front of each
    // logged problem, and the data is taken by value so that it can be moved into SceneFileData.
    Scene& buildFrom(nlohmann::json data, const std::string& name = "memory.scene.json") {
        Scene& scene = world.createScene(name, -1, World::Live::No);
        buildScene(world, scene, SceneFileData{name, std::move(data)});
        return scene;
    }

    LogCapture log;
    World world;
};

// Looks at root objects only, not at their children. The first match in root order wins, and null
// means that no root has the name.
GameObject* rootNamed(Scene& scene, std::string_view name) {
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i).name() == name) return &scene.root(i);
    return nullptr;
}

// Sets values that differ from the defaults, saves, loads into a second scene and compares. A
// field that was skipped on saving or loading would come back as its default and fail.
TEST_F(SceneFileTest, ASavedSceneReadsBackWithEveryFieldKindObjectSettingAndReference) {
    Scene& original = world.createScene("original", -1, World::Live::No);
    GameObject& door = original.createObject("Door");
    door.setTag("Exit");
    door.setLayer(5);
    door.setActive(false);
    door.transform().setLocal({1, 2, 3}, eulerToQuat({0, 90, 0}), {2, 2, 2});
    GameObject& knob = door.createChild("Knob");
    Sample& s =
        static_cast<Sample&>(knob.addComponent(ComponentRegistry::instance().find("Sample")->create()));
    // Sits under a second root, so the peer reference set below has to cross from one root's tree
    // to another.
    Sample& other = static_cast<Sample&>(
        original.createObject("Other").addComponent(ComponentRegistry::instance().find("Sample")->create()));
    // A disabled component checks that the enabled flag is saved beside the registered fields.
    other.setEnabled(false);
    s.flag = true;
    s.count = -7;
    s.speed = 2.5f;
    // A float cannot hold 1e15 exactly, so a double that was narrowed on the way would fail the
    // exact comparison below.
    s.amount = 1e15;
    s.label = "knob";
    s.flavour = Flavour::Lemon;
    s.v2 = {1, -1};
    s.v3 = {0.1f, 0.2f, 0.3f};
    s.rot = eulerToQuat({30, 45, 60});
    s.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    s.ints = {3, 1, 2};
    s.flavours = {Flavour::Cherry, Flavour::Apple};
    s.steps = {{1, 10}, {2, 25.5}};
    s.weights = {{"heavy", 9}, {"light", 0.5f}};
    s.target = Handle<GameObject>(door);
    s.peer = Handle<Sample>(other);
    // The second handle is empty on purpose: it must come back as an empty element, not be dropped
    // from the list.
    s.targets = {Handle<GameObject>(knob), Handle<GameObject>()};
    s.prefab = TemplateRef("templates/crate.template.json");
    s.icon.path = "sprites/icon.png";
    s.sound.path = "sounds/pop.wav";
    // The record reference is filled through the field codec, from the same kind of text a file
    // holds. The scratch DataFile only gives the reader a file to report against, and the
    // assertion after it stops the test if the record did not load.
    nlohmann::json recordField = "Tandemo/Samples/First";
    DataFile scratch("scratch.json");
    FieldCodec<RecordRef<SampleSO>>::read(recordField, s.record, FieldReader(scratch), "");
    ASSERT_TRUE(s.record);

    // The order of this list becomes the root order of the loaded scene: Door is root 0 and Other
    // is root 1.
    nlohmann::json saved = saveSceneFile({&door, &other.gameObject()});
    Scene& loaded = buildFrom(saved, "roundtrip.scene.json");
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();

    ASSERT_EQ(loaded.rootCount(), 2u);
    GameObject& door2 = loaded.root(0);
    EXPECT_EQ(door2.name(), "Door");
    EXPECT_EQ(door2.tag(), "Exit");
    EXPECT_EQ(door2.layer(), 5);
    EXPECT_FALSE(door2.activeSelf());
    EXPECT_EQ(door2.transform().localPosition(), Vec3(1, 2, 3));
    // Rotations are compared by the angle between them with a small tolerance, so rounding on the
    // way through the file does not fail the test.
    EXPECT_LT(angleBetween(door2.transform().localRotation(), eulerToQuat({0, 90, 0})), 1e-3f);
    EXPECT_EQ(door2.transform().localScale(), Vec3(2, 2, 2));
    ASSERT_EQ(door2.childCount(), 1u);
    auto* s2 = door2.child(0).getComponent<Sample>();
    auto* other2 = loaded.root(1).getComponent<Sample>();
    ASSERT_TRUE(s2 && other2);
    EXPECT_FALSE(other2->enabled());
    EXPECT_EQ(s2->flag, true);
    EXPECT_EQ(s2->count, -7);
    EXPECT_EQ(s2->speed, 2.5f);
    EXPECT_EQ(s2->amount, 1e15);
    EXPECT_EQ(s2->label, "knob");
    EXPECT_EQ(s2->flavour, Flavour::Lemon);
    EXPECT_EQ(s2->v2, s.v2);
    EXPECT_EQ(s2->v3, s.v3);
    EXPECT_LT(angleBetween(s2->rot, s.rot), 1e-3f);
    EXPECT_EQ(s2->tint, s.tint);
    EXPECT_EQ(s2->ints, s.ints);
    EXPECT_EQ(s2->flavours, s.flavours);
    ASSERT_EQ(s2->steps.size(), 2u);
    EXPECT_EQ(s2->steps[1].level, 2);
    EXPECT_EQ(s2->steps[1].value, 25.5);
    EXPECT_EQ(s2->weights, s.weights);
    EXPECT_EQ(s2->target.get(), &door2) << "references land on the loaded objects, not the saved ones";
    EXPECT_EQ(s2->peer.get(), other2);
    ASSERT_EQ(s2->targets.size(), 2u);
    EXPECT_EQ(s2->targets[0].get(), &door2.child(0));
    EXPECT_FALSE(s2->targets[1]);
    EXPECT_EQ(s2->prefab, s.prefab);
    // The same pointer is expected: both references lead to one loaded record, unlike object
    // references, which must move to the new objects.
    EXPECT_EQ(s2->record.get(), s.record.get());
    EXPECT_EQ(s2->icon, s.icon);
    EXPECT_EQ(s2->sound, s.sound);

    // Comparing the JSON of both saves also covers whatever the checks above leave out, and shows
    // that a load followed by a save does not alter the data.
    EXPECT_EQ(saveSceneFile({&door2, &loaded.root(1)}), saved) << "saving again gives the same text";
}

// Door refers to a component on Bell, and Bell refers back to Door. Whichever stands first in the
// file, one of the two references points forward, so it can only resolve once the objects and
// components exist.
TEST_F(SceneFileTest, ReferencesByLocalIdAndByNamePathResolveInsideTheFileInAnyOrder) {
    Scene& scene = build("scenes/first.scene.json");
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
    GameObject* door = rootNamed(scene, "Door");
    GameObject* hall = rootNamed(scene, "Hall");
    ASSERT_TRUE(door && hall);
    GameObject* bell = hall->find("Bell");
    auto* doorSample = door->getComponent<Sample>();
    auto* bellSample = bell->getComponent<Sample>();
    ASSERT_TRUE(doorSample && bellSample);
    EXPECT_EQ(doorSample->peer.get(), bellSample) << "a reference to a component declared later";
    EXPECT_EQ(doorSample->target.get(), bell);
    EXPECT_EQ(bellSample->peer.get(), doorSample)
        << "an object path names its component of the handle's type";
    ASSERT_EQ(bellSample->targets.size(), 2u);
    EXPECT_EQ(bellSample->targets[0].get(), door);
    EXPECT_EQ(bellSample->targets[1].get(), hall);
}

TEST_F(SceneFileTest, ALoadedSceneRunsNoLifecycleUntilItIsActivated) {
    Scene& scene = build("scenes/first.scene.json");
    // The counter rises in onCreate, not in the constructor, so zero here means that the
    // components exist but have not been started.
    EXPECT_EQ(Sample::created, 0);
    world.activateScene(scene);
    // The two are the Samples of Door and Bell. Crate 2 in the same file is inactive, so the
    // Sample on its Lid is not counted.
    EXPECT_EQ(Sample::created, 2) << "the crate under an inactive object stays uncreated";
    EXPECT_NE(world.findObject("Door"), nullptr);
}

TEST_F(SceneFileTest, TemplatesAreClonedWithExactNamesAndTheirOwnReferences) {
    const GameObject* crate = Templates::instance().get("templates/crate.template.json");
    ASSERT_NE(crate, nullptr);
    // The same pointer must come back, so later calls share one template object, and clones must
    // leave it unchanged.
    EXPECT_EQ(Templates::instance().get("templates/crate.template.json"), crate) << "read once";
    Scene& live = world.createScene("live");
    // instantiate is given no scene, so an active one is set before the clones are made.
    world.setActiveScene(live);
    // Two clones are made so that a handle left pointing at the template, or at the other clone,
    // is noticed.
    GameObject& a = world.instantiate(*crate);
    GameObject& b = world.instantiate(*crate);
    for (GameObject* clone : {&a, &b}) {
        EXPECT_EQ(clone->name(), "Crate");
        EXPECT_EQ(clone->tag(), "Box");
        EXPECT_EQ(clone->layer(), 3);
        ASSERT_EQ(clone->childCount(), 1u);
        GameObject& lid = clone->child(0);
        EXPECT_EQ(lid.name(), "Lid");
        auto* holder = clone->getComponent<Holder>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->sample.get(), lid.getComponent<Sample>())
            << "handles move onto the clone's objects";
        EXPECT_EQ(holder->child.get(), &lid);
        EXPECT_EQ(lid.getComponent<Sample>()->target.get(), clone);
        EXPECT_EQ(lid.getComponent<Sample>()->count, 4);
    }
    // Cloning must not redirect the template's own handles: they still point at its own child.
    EXPECT_EQ(crate->getComponent<Holder>()->sample.get(), crate->child(0).getComponent<Sample>());
    // Each clone has one Sample, on its Lid, which gives 2. A count of 3 would mean that the
    // template's own Sample had run too.
    EXPECT_EQ(Sample::created, 2) << "clones run, the template never does";
}

TEST_F(SceneFileTest, AComponentMadeFromDataIsClonedFieldByField) {
    Scene& scene = build("scenes/first.scene.json");
    world.activateScene(scene);
    auto* sample = world.findObject("Door")->getComponent<Sample>();
    // One unregistered member and one registered field are changed at run time. The copy goes
    // through registered fields, so the label arrives with its current value while notSaved does
    // not.
    sample->notSaved = 9;
    sample->label = "changed";
    GameObject& copy = world.instantiate(sample->gameObject());
    auto* copied = copy.getComponent<Sample>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->label, "changed");
    EXPECT_EQ(copied->notSaved, 0) << "members that are not fields start at their defaults";
    // The peer is Bell's Sample, which is not under Door. Only handles into the cloned tree are
    // moved to the copy, so this one stays as it was.
    EXPECT_EQ(copied->peer.get(), sample->peer.get()) << "references outside the cloned tree are kept";
    EXPECT_EQ(copy.name(), "Door");
}

TEST_F(SceneFileTest, TemplateInstancesInAFileTakeTheirOverridesAndNestInsideTemplates) {
    Scene& scene = build("scenes/first.scene.json");
    // The object is found under its overriding name; the template itself calls it Crate.
    GameObject* crate = rootNamed(scene, "Hall")->find("Crate 2");
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(crate->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(crate->transform().localScale(), Vec3(2, 2, 2))
        << "what is not overridden comes from the template";
    EXPECT_EQ(crate->find("Lid")->getComponent<Sample>()->label, "lid");

    const GameObject* pallet = Templates::instance().get("templates/pallet.template.json");
    ASSERT_NE(pallet, nullptr);
    ASSERT_EQ(pallet->childCount(), 2u);
    EXPECT_EQ(pallet->child(0).name(), "Top Crate");
    EXPECT_EQ(pallet->child(0).child(0).name(), "Lid");
    // The handle must reach the Lid inside the pallet's own copy of the crate, not the one in the
    // crate template.
    EXPECT_EQ(pallet->child(0).getComponent<Holder>()->child.get(), &pallet->child(0).child(0));
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

// Feeds one scene with many separate faults and checks two things: the exact messages, and that a
// fault costs only the value, component or object it sits in.
TEST_F(SceneFileTest, BadDataIsReportedWithFileAndPathAndTheRestStillLoads) {
    Scene& scene = buildFrom(nlohmann::json::parse(R"({"objects": [
        {"id": "a", "name": "A", "position": [1, "x", 3], "speed": 1, "components": [
            {"$type": "Nope", "speed": 1},
            {"$type": "Sample", "count": 5, "speed": "fast", "sped": 2, "peer": "#ghost", "target": "A/Missing"},
            {"$type": "Sample", "$id": "a", "flavour": "Grape", "ints": [1, true, 3], "steps": [{"level": "one"}],
             "prefab": "templates/none.template.json", "icon": "sprites/none.png", "record": "Tandemo/Samples/Gone",
             "$colour": 1},
            {"speed": 2}
        ]},
        "not an object",
        {"template": "templates/loop.template.json", "name": "L"},
        {"name": "B", "components": {"$type": "Sample"}}
    ]})"));
    const std::string f = "memory.scene.json: ";
    // Problems appear in three stages. First come the objects with their settings and templates,
    // then the creation of components with $type and $id, and last the component fields, since a
    // reference can only be looked up once its possible targets exist. That is why
    // /objects/3/components precedes /objects/0/components/0. Within one component the fields
    // follow the sorted key order of nlohmann::json: flavour, icon, ints, prefab, record, steps.
    std::vector<std::string> expected = {
        f + "/objects/0/position/1: expected a number",
        f + "/objects/0/speed: unknown key of an object",
        f + "/objects/1: expected an object",
        "templates/loop.template.json: the template contains an instance of itself",
        "templates/loop.template.json: /objects/0/children/0/template: template "
        "\"templates/loop.template.json\" could not be loaded",
        f + "/objects/3/components: expected a list",
        f + "/objects/0/components/0/$type: unknown component type \"Nope\"",
        f + "/objects/0/components/2/$colour: unknown key of a component",
        f + "/objects/0/components/2/$id: local id \"a\" is used twice in this file",
        f + "/objects/0/components/3/$type: expected the name of the component type",
        f + "/objects/0/components/1/peer: no object or component \"#ghost\" in this file",
        f + "/objects/0/components/1/sped: unknown field of Sample",
        f + "/objects/0/components/1/speed: expected a number",
        f + "/objects/0/components/1/target: no object \"A/Missing\" in this file",
        f + "/objects/0/components/2/flavour: \"Grape\" is not a Flavour (one of Apple, Cherry, Lemon)",
        f + "/objects/0/components/2/icon: sprite \"sprites/none.png\" not found",
        f + "/objects/0/components/2/ints/1: expected a whole number",
        f + "/objects/0/components/2/prefab: template \"templates/none.template.json\" not found",
        f + "/objects/0/components/2/record: asset record \"Tandemo/Samples/Gone\" not found",
        f + "/objects/0/components/2/steps/0/level: expected a whole number",
    };
    EXPECT_EQ(log.texts(), expected);

    // The string in second place makes no object, so the template instance is root 1 and B is root
    // 2.
    ASSERT_EQ(scene.rootCount(), 3u) << "A, the loop template without its inner instance, B";
    GameObject& a = scene.root(0);
    // One bad number discards the whole position: the valid 1 and 3 are not applied, and the
    // default stays.
    EXPECT_EQ(a.transform().localPosition(), Vec3(0, 0, 0));
    std::vector<Sample*> samples;
    a.getComponents(samples);
    // The unknown type and the entry without a type make no component. The Sample whose $id
    // repeats the object's id is still made; objects and components share one set of ids.
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0]->count, 5);
    EXPECT_FALSE(samples[0]->peer);
    // A list treats faults differently from a position: the bad element is left out and the rest
    // close up, so [1, true, 3] gives {1, 3}.
    EXPECT_EQ(samples[1]->ints, (std::vector<int>{1, 3}));
    EXPECT_EQ(scene.root(1).name(), "L");
    EXPECT_EQ(scene.root(1).childCount(), 0u);
    // A single component object in place of a list is not accepted as a list of one, so B stays
    // empty.
    EXPECT_EQ(scene.root(2).componentCount(), 0u);
}

}  // namespace
}  // namespace engine
