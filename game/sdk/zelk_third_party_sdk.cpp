/*
 * Overrides the synchronous start for adapters that start over several frames, so that calling it
 * leaves an error in the log.
 */
#include "game/sdk/zelk_third_party_sdk.h"

#include "engine/log/log.h"

namespace zelk {

void IZelkThirdPartySdkAsyncInitialization::Initialize(FuncText, FuncConsent, FuncFlag, FuncFlag, FuncFlag,
                                                       engine::Transform&) {
    engine::log::error("ZelSdk.Initialize is not implemented: this adapter starts with InitializeAsync");
}

}  // namespace zelk
