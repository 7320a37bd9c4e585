/*
 * Registers the special production machines and binds the fields that scene files may set on them.
 * Each registration result passes through converterFields, and the fields that only that variant
 * has are then chained onto what it returns. A new variant follows the same pattern.
 */
#include "game/machines/machine_variant_types.h"

#include "engine/component_registry/component_registry.h"
#include "engine/component_registry/handle_codec.h"
#include "game/machines/product_converter_variants.h"
#include "game/production/product_converter_fields.h"

namespace game {

void registerMachineVariantTypes() {
    converterFields(engine::registerComponent<ProductConverterMixer>("ProductConverterMixer"))
        .field("pullPos", &ProductConverterMixer::pullPos);
    converterFields(engine::registerComponent<ProductConverterDipper>("ProductConverterDipper"))
        .field("robotDummyCandy", &ProductConverterDipper::robotDummyCandy);
    converterFields(
        engine::registerComponent<ProductConverterChocolateMixer>("ProductConverterChocolateMixer"))
        .field("_spoon", &ProductConverterChocolateMixer::_spoon);
    // The quoted names are the keys under which data is matched to members, so an odd spelling
    // such as "_ropotHandPos" is part of the data format. Renaming the member is harmless, while
    // changing the string also means changing the files that use it.
    converterFields(
        engine::registerComponent<ProductConverterChocolateDipper>("ProductConverterChocolateDipper"))
        .field("_ropotHandPos", &ProductConverterChocolateDipper::_ropotHandPos)
        .field("_dummyChocolate", &ProductConverterChocolateDipper::_dummyChocolate)
        .field("_dipperEffectIndex", &ProductConverterChocolateDipper::_dipperEffectIndex)
        .field("_dipperEffectObjs", &ProductConverterChocolateDipper::_dipperEffectObjs);
    converterFields(
        engine::registerComponent<ProductConverterChocolatePackager>("ProductConverterChocolatePackager"))
        .field("_chocolateSkis", &ProductConverterChocolatePackager::_chocolateSkis)
        .field("_skinIndex", &ProductConverterChocolatePackager::_skinIndex);
    converterFields(engine::registerComponent<ProductConverterCow>("ProductConverterCow"))
        .field("straw", &ProductConverterCow::straw);
}

}  // namespace game
