#pragma once
// Hands the asset records of "Tandemo/Remote/" to the remote-values framework. A tunable
// record type registers once, as a record and as a remote record:
//
//   registerRemoteRecord<ShopTuningSO>("ShopTuningSO").field("defaultData", &ShopTuningSO::defaultData);
//
// installRemoteRecordLoader() (at start-up) lets RemoteFieldBase<>::LoadAll read them: every
// record under a folder path ("Tandemo/Remote/"), or the one record a full path names
// ("Tandemo/Remote/ShopTuningSO"). Records of other types are passed over; a missing folder
// or record gives nothing, without a log line.

#include "engine/assets/record_types.h"
#include "game/remote_values/remote_field_base.h"

#include <memory>
#include <string>
#include <typeindex>

namespace game {

using RemoteRecordCast = std::shared_ptr<RemoteFieldBase<>> (*)(const std::shared_ptr<void>& record);
void addRemoteRecordType(std::type_index type, RemoteRecordCast cast);

template <class T>
engine::FieldBinder<T> registerRemoteRecord(std::string name) {
    addRemoteRecordType(typeid(T), [](const std::shared_ptr<void>& record) -> std::shared_ptr<RemoteFieldBase<>> {
        return std::static_pointer_cast<T>(record);
    });
    return engine::registerRecord<T>(std::move(name));
}

void installRemoteRecordLoader();

}  // namespace game
