#pragma once
// A customer's look, picked anew each time it is enabled: one body out of `skinData`, and on
// that body one group of props out of its groups; the animator is the picked body's.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <optional>
#include <vector>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

struct PropData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<PropData>& fields);
    std::vector<engine::Handle<engine::GameObject>> props;  // shown together
};

struct SkinData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SkinData>& fields);
    engine::Handle<engine::GameObject> chatBody;
    std::vector<PropData> propGroup;

    // Shows or hides the body; a shown body hides every prop, then shows one group, picked
    // uniformly unless `forceIndex` names one.
    void SetActive(bool isActive, std::optional<int> forceIndex = std::nullopt);
};

class SkinRandomizer : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SkinRandomizer>& fields);
    std::vector<SkinData> skinData;
    int bodyIndex = 0;  // the look Test shows
    int setIndex = 0;

    void Randomize();
    // Shows body `bodyIndex` with prop group `setIndex`; an authoring aid.
    void Test();
    engine::Animator* GetAnimator() const;
    int shownBody() const { return _shownBody; }

    void onEnable() override;

private:
    void show(int body, std::optional<int> props);

    engine::Handle<engine::Animator> _anim;
    int _shownBody = -1;
};

}  // namespace game
