#pragma once
// The authored fields every production machine has; machine variants bind them too.

#include "engine/component_registry/component_registry.h"
#include "game/production/product_converter_base.h"

namespace game {

template <class T>
engine::FieldBinder<T> converterFields(engine::FieldBinder<T> binder) {
    return binder.field("animator", &ProductConverterBase::animator)
        .field("productInPos", &ProductConverterBase::productInPos)
        .field("newProductObj", &ProductConverterBase::newProductObj)
        .field("productOutPos", &ProductConverterBase::productOutPos)
        .field("convertAnim", &ProductConverterBase::convertAnim);
}

}  // namespace game
