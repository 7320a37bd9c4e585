/*
 * Keeps one process-wide switch in an atomic, so threads may read it while another sets it;
 * relaxed order makes no promise about other data.
 */
#include "game/sdk/zelk_run_mode.h"

#include <atomic>

namespace zelk {
namespace {
std::atomic<bool> gEditorPlay{false};
}  // namespace

bool ZelkRunMode::editorPlay() {
    return gEditorPlay.load(std::memory_order_relaxed);
}

void ZelkRunMode::setEditorPlay(bool editorPlay) {
    gEditorPlay.store(editorPlay, std::memory_order_relaxed);
}

}  // namespace zelk
