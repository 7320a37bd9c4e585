#pragma once
// Resizes its object to the preferred size of its content (its layout group, text or image)
// along the chosen axes.

#include "engine/enum_table/enum_table.h"
#include "engine/assets/field_binder.h"
#include "engine/object/component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ContentSizeFitter>& fields);
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void onEnable() override;
    void onDisable() override;
};

constexpr auto enumTable(ContentSizeFitter::Fit) {
    return engine::makeEnumTable<ContentSizeFitter::Fit>(
        "FitMode", {
        {"Unconstrained", ContentSizeFitter::Fit::Unconstrained},
        {"PreferredSize", ContentSizeFitter::Fit::PreferredSize}});
}

}  // namespace engine
