/*
 * Gives the scene-file tests a small set of types with known defaults. registerTypes ties their
 * members to text keys, and those keys are what the JSON fixtures and the expected error paths
 * use. Sample covers the field kinds and counts its starts, while Holder only carries references.
 * A member that is not registered is neither saved nor cloned.
 */
#pragma once
// Component and record types the scene-file tests register: one field of every kind.

#include "engine/assets/asset_file_path.h"
#include "engine/assets/record_ref.h"
#include "engine/component_registry/component_registry.h"
#include "engine/scene_files/template_ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine::testing_types {

enum class Flavour { Apple, Cherry, Lemon };
// The argument's value is unused; its type selects this overload. The names are the texts written
// in JSON, and error messages list them in this order.
constexpr auto enumTable(Flavour) {
    return makeEnumTable<Flavour>("Flavour", {{"Apple", Flavour::Apple}, {"Cherry", Flavour::Cherry}, {"Lemon", Flavour::Lemon}});
}

struct Step {
    int level = 0;
    double value = 0;
};

struct SampleSO {
    int id = 0;
};

struct Sample : Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    double amount = 0;
    std::string label;
    Flavour flavour = Flavour::Apple;
    Vec2 v2{0, 0};
    Vec3 v3{0, 0, 0};
    Quat rot{1, 0, 0, 0};
    Color tint;
    std::vector<int> ints;
    std::vector<Flavour> flavours;
    std::vector<Step> steps;
    std::map<std::string, float> weights;
    Handle<GameObject> target;
    // Sample is still an incomplete type here, so Handle must not need the full definition of its
    // target merely to be a member.
    Handle<Sample> peer;
    std::vector<Handle<GameObject>> targets;
    TemplateRef prefab;
    RecordRef<SampleSO> record;
    SpritePath icon;
    SoundPath sound;

    int notSaved = 0;  // not a registered field
    // One counter for the whole process, so a test that reads it has to set it to zero first, as
    // the SceneFileTest fixture does.
    static inline int created = 0;
    void onCreate() override { ++created; }
};

// Placed on a parent to refer to a child object and that child's component, which lets tests check
// that clones get handles to their own children.
struct Holder : Component {
    Handle<Sample> sample;
    Handle<GameObject> child;
};

// Fixture constructors call this, so it runs again for each test in the same process. Renaming a
// key here means changing the fixtures and expected messages as well.
inline void registerTypes() {
    registerStruct<Step>("Step").field("level", &Step::level).field("value", &Step::value);
    registerRecord<SampleSO>("SampleSO").field("id", &SampleSO::id);
    registerComponent<Sample>("Sample")
        .field("flag", &Sample::flag)
        .field("count", &Sample::count)
        .field("speed", &Sample::speed)
        .field("amount", &Sample::amount)
        .field("label", &Sample::label)
        .field("flavour", &Sample::flavour)
        .field("v2", &Sample::v2)
        .field("v3", &Sample::v3)
        .field("rot", &Sample::rot)
        .field("tint", &Sample::tint)
        .field("ints", &Sample::ints)
        .field("flavours", &Sample::flavours)
        .field("steps", &Sample::steps)
        .field("weights", &Sample::weights)
        .field("target", &Sample::target)
        .field("peer", &Sample::peer)
        .field("targets", &Sample::targets)
        .field("prefab", &Sample::prefab)
        .field("record", &Sample::record)
        .field("icon", &Sample::icon)
        .field("sound", &Sample::sound);
    registerComponent<Holder>("Holder").field("sample", &Holder::sample).field("child", &Holder::child);
}

}  // namespace engine::testing_types
