/*
 * Defines the hint kinds and the table that pairs each with its name.
 */
#pragma once
// The gesture hints the tutorial module can show.

#include "engine/enum_table/enum_table.h"

namespace game::TutorialModule {

enum class TutorialType : int {
    TapAndHold = 0,
    Slide = 1,
    Release = 2,
    Eight = 3,
};

// The unnamed parameter only selects this overload by type; a new enumerator needs its own row
// here.
constexpr auto enumTable(TutorialType) {
    return engine::makeEnumTable<TutorialType>(
        "TutorialType", {
        {"TapAndHold", TutorialType::TapAndHold},
        {"Slide", TutorialType::Slide},
        {"Release", TutorialType::Release},
        {"Eight", TutorialType::Eight}});
}

}  // namespace game::TutorialModule
