#pragma once
// The asset record of floating text templates, one per text kind. It is read once, from
// "Tandemo/Helper/FloatingText/FloatingTextsSO", and kept for the run.

#include "engine/assets/field_binder.h"
#include "engine/scene_files/template_ref.h"

#include <string_view>
#include <vector>

namespace game {

class FloatingTextsSO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FloatingTextsSO>& fields);
    static constexpr std::string_view Path = "Tandemo/Helper/FloatingText/FloatingTextsSO";

    // The record, read on first use; null (logged once) when it cannot be read.
    static const FloatingTextsSO* Ins();
    // Forgets the record so the next use reads it again (tests and tools).
    static void Reset();

    std::vector<engine::TemplateRef> _floatingTexts_PRF;
};

}  // namespace game
