#pragma once
// A chocolate bar that carries its coating: one coating object per coating index, of which
// only the current one shows. Packaging machines read the index to pick the box look.

#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/production/product_obj.h"

#include <vector>

namespace game {

class ProductObjDipedChocolate : public ProductObj {
public:
    static constexpr int kNoCoating = -1;

    std::vector<engine::Handle<engine::GameObject>> _dipperEffectObjs;  // one per coating index
    int _skinIndex = kNoCoating;                                        // the coating shown

    // Shows only the coating object of `index` (none for -1 or an index past the list).
    void ActivateDibedObj(int index);
    int SkinIndex() const { return _skinIndex; }
};

// One box look of a packaging machine: the objects shown together for one coating.
struct ChocolateSkin {
    std::vector<engine::Handle<engine::GameObject>> _objs;

    void SetActive(bool active) const;
};

// The coating a product carries; -1 for products that carry none.
int CoatingOf(const ProductObj& product);

}  // namespace game
