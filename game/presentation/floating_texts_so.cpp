#include "game/presentation/floating_texts_so.h"

#include "engine/assets/assets.h"

#include <optional>

namespace game {
namespace {
std::optional<const FloatingTextsSO*> gLoaded;
}

const FloatingTextsSO* FloatingTextsSO::Ins() {
    if (!gLoaded) gLoaded = engine::Assets::load<FloatingTextsSO>(Path);
    return *gLoaded;
}

void FloatingTextsSO::Reset() {
    gLoaded.reset();
}

}  // namespace game
