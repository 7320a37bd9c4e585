/*
 * Keeps the one record loader shared by the whole program: setRecordLoader replaces it and LoadAll
 * forwards to it, giving an empty list while none is set.
 */
#include "game/remote_values/remote_field_base.h"

namespace game {
namespace {
// Built on first use, so it exists however early a loader is set.
RemoteFieldBase<>::RecordLoader& recordLoader() {
    static RemoteFieldBase<>::RecordLoader loader;
    return loader;
}
}  // namespace

void RemoteFieldBase<>::setRecordLoader(RecordLoader loader) {
    recordLoader() = std::move(loader);
}

std::vector<std::shared_ptr<RemoteFieldBase<>>> RemoteFieldBase<>::LoadAll(const std::string& path) {
    const RecordLoader& loader = recordLoader();
    return loader ? loader(path) : std::vector<std::shared_ptr<RemoteFieldBase>>{};
}

}  // namespace game
