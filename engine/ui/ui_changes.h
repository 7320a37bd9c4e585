#pragma once
// A count of the changes that can alter what a canvas lays out, draws or hit-tests: parts
// switching on or off, rectangles, texts, group fades and visibility. The UI's setters note a
// change only when a value really changes; a canvas refreshes when the count (or a watched
// transform, see Transform::setWatched) moved since its last refresh.

#include <cstdint>

namespace engine {

struct UiChanges {
    static void note() { ++_count; }
    static uint64_t count() { return _count; }

private:
    static inline uint64_t _count = 0;
};

}  // namespace engine
