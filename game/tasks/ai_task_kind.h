#pragma once
// A small number for each task class, the key of the task board's lists. Numbers are handed
// out once per class on first use, so finding a kind's list is an index, not a type test.

#include <cstdint>

namespace game {

using AI_TaskKind = uint32_t;

namespace detail {
AI_TaskKind nextTaskKind();
}

template <class T>
AI_TaskKind taskKindOf() {
    static const AI_TaskKind kind = detail::nextTaskKind();
    return kind;
}

}  // namespace game
