/*
 * Loads the template record lazily and caches the answer until a reset clears it.
 */
#include "game/presentation/floating_texts_so.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/assets/assets.h"

#include <optional>

namespace game {
namespace {
// Empty means not loaded yet, while a held null means the load failed, so a failed load is not
// repeated.
std::optional<const FloatingTextsSO*> gLoaded;
}

const FloatingTextsSO* FloatingTextsSO::Ins() {
    if (!gLoaded) gLoaded = engine::Assets::load<FloatingTextsSO>(Path);
    return *gLoaded;
}

void FloatingTextsSO::Reset() {
    gLoaded.reset();
}

void FloatingTextsSO::bindFields(engine::FieldBinder<FloatingTextsSO>& fields) {
    fields.field("_floatingTexts_PRF", &FloatingTextsSO::_floatingTexts_PRF);
}

}  // namespace game
