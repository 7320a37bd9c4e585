#pragma once
// Tunable data records: asset records in the resource folder "Tandemo/Remote/", each holding
// a default data object. RemoteFieldBase<> is the common base the start-up task visits;
// RemoteFieldBase<TModel, TData> is what a concrete record derives from:
//
//   struct ShopTuningSO : RemoteFieldBase<ShopTuningSO, ShopTuning> {
//       static constexpr std::string_view TypeName = "ShopTuningSO";
//       std::string RemoteKey() const override { return "shop_tuning"; }
//   };
//
// TData needs a parameterless constructor and to_json(nlohmann::ordered_json&, const TData&).

#include "game/core/string_compressor.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

template <class TModel = void, class TData = void>
class RemoteFieldBase;

template <>
class RemoteFieldBase<void, void> {
public:
    static constexpr std::string_view Directory = "Tandemo/Remote/";

    virtual ~RemoteFieldBase() = default;
    virtual void LoadData() = 0;

    // Reads the records at a resource path: every record under a folder path, or the record
    // a full path names. Asset loading installs it at start-up; until then nothing is found.
    using RecordLoader =
        std::function<std::vector<std::shared_ptr<RemoteFieldBase>>(const std::string& path)>;
    static void setRecordLoader(RecordLoader loader);
    static std::vector<std::shared_ptr<RemoteFieldBase>> LoadAll(const std::string& path);
};

template <class TModel, class TData>
class RemoteFieldBase : public RemoteFieldBase<> {
public:
    TData defaultData;

    virtual std::string RemoteKey() const = 0;

    // The data of this record type for the run: the authored record's default data when
    // "Tandemo/Remote/<TypeName>" exists, otherwise a fresh TData. Made on first use, then
    // the same object on every call.
    static TData& ActiveData();

    void LoadData() override {}
    // Three lines: the key, the data's JSON and that JSON compressed.
    void LogJson() const;

private:
    static inline std::unique_ptr<TData> _activeData;
};

template <class TModel, class TData>
TData& RemoteFieldBase<TModel, TData>::ActiveData() {
    if (_activeData) return *_activeData;
    _activeData = std::make_unique<TData>();
    for (const auto& record : LoadAll(std::string(Directory) + std::string(TModel::TypeName))) {
        if (const auto* model = dynamic_cast<const TModel*>(record.get())) {
            *_activeData = model->defaultData;
            break;
        }
    }
    return *_activeData;
}

template <class TModel, class TData>
void RemoteFieldBase<TModel, TData>::LogJson() const {
    engine::log::info(RemoteKey());
    nlohmann::ordered_json data = ActiveData();
    std::string json = data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::log::info(json);
    engine::log::info(StringCompressor::CompressString(json));
}

}  // namespace game
