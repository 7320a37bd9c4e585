#include "game/production/product_obj_diped_chocolate.h"

namespace game {

void ProductObjDipedChocolate::ActivateDibedObj(int index) {
    _skinIndex = index;
    for (size_t i = 0; i < _dipperEffectObjs.size(); ++i)
        if (engine::GameObject* coating = _dipperEffectObjs[i].get()) coating->setActive(int(i) == index);
}

void ChocolateSkin::SetActive(bool active) const {
    for (const auto& handle : _objs)
        if (engine::GameObject* obj = handle.get()) obj->setActive(active);
}

int CoatingOf(const ProductObj& product) {
    const auto* bar = dynamic_cast<const ProductObjDipedChocolate*>(&product);
    return bar ? bar->SkinIndex() : ProductObjDipedChocolate::kNoCoating;
}

}  // namespace game
