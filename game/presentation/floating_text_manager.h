#pragma once
// Short texts that rise and fade at a point of the screen or of the 3D world ("Not Enough",
// gains). Each text kind (FloatingTextUI, FloatingText3D, ...) has its own pool of idle
// instances, made from the kind's template in FloatingTextsSO and kept deactivated under the
// manager; pools grow as needed and never shrink.
//
//   FloatingTextManager::Ins()->SpawnTextAtPos<FloatingTextUI>("Not Enough", button.transform().position(),
//                                                             100, 1, kRed, 1, &button);

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/presentation/floating_text_base.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class FloatingTextManager : public engine::Component {
public:
    // The scene's manager, else a new object "FloatingTextManager" with the component.
    static FloatingTextManager* Ins();

    // Shows `text` at the world position `pos` under `parent` (null: the manager): it rises by
    // `animUpAmount` over `duration`, fades out over the last 30 % of it, and then goes back to
    // its pool. Null, with an error line, when the kind has no template.
    template <class T>
    T* SpawnTextAtPos(std::string text, engine::Vec3 pos, float animUpAmount = 1, float duration = 1,
                      std::optional<engine::Color> color = std::nullopt,
                      std::optional<float> scale = std::nullopt, engine::GameObject* parent = nullptr) {
        static_assert(std::is_base_of_v<FloatingTextBase, T>);
        return static_cast<T*>(spawn(Kind{T::TypeName, &isKind<T>}, std::move(text), pos, animUpAmount,
                                     duration, color, scale, parent));
    }

    // Idle instances of a kind, by its type name.
    size_t idleCount(std::string_view kind) const;

private:
    struct Kind {
        std::string_view name;
        bool (*matches)(const FloatingTextBase&);
    };
    struct Idle {
        std::vector<engine::Handle<FloatingTextBase>> instances;
        engine::Vec3 templateScale{1, 1, 1};
    };
    template <class T>
    static bool isKind(const FloatingTextBase& text) {
        return dynamic_cast<const T*>(&text) != nullptr;
    }

    FloatingTextBase* spawn(Kind kind, std::string text, engine::Vec3 pos, float animUpAmount, float duration,
                            std::optional<engine::Color> color, std::optional<float> scale,
                            engine::GameObject* parent);
    FloatingTextBase* take(Kind kind);
    void giveBack(std::string_view kind, FloatingTextBase& text);

    std::map<std::string, Idle, std::less<>> _availablPool;
};

}  // namespace game
