#pragma once
// Resizes its object to the preferred size of its content (its layout group, text or image)
// along the chosen axes.

#include "engine/object/component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
