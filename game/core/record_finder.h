#pragma once
// Asset records of one kind: every record of the kind's folder is loaded on first use and
// kept for the rest of the run; lookups walk them in load order. A record type names itself
// and its folder:
//
//   struct ManagerTierSO {
//       static constexpr std::string_view TypeName = "ManagerTierSO";
//       static constexpr std::string_view Folder = "Tandemo/Tiers";
//   };
//   RecordFinder<ManagerTierSO>::first([&](auto& r) { return r.tier == tier; },
//                                      "{0} of tier ({1}) not found", "Epic");
//
// The folder is read through the asset library (the record type must be registered there);
// the finder keeps its own copies, since records carry play state (events, cached save rows)
// that the library's shared read-only records cannot. Tests hand records over with
// setRecords instead. Main thread only.

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

template <class Record>
class RecordFinder {
public:
    using Records = std::vector<std::unique_ptr<Record>>;

    // Every record of the folder, loaded on first use.
    static const Records& all() {
        if (!_records) load();
        return *_records;
    }

    // The first record the predicate accepts, or null after logging `missFormat` with the
    // record type's name as {0} and `key` as {1}.
    template <class Pred>
    static Record* first(Pred&& pred, std::string_view missFormat, std::string_view key,
                         engine::LogLevel missLevel = engine::LogLevel::Error) {
        for (const auto& record : all())
            if (record && pred(*record)) return record.get();
        engine::log::write(missLevel, engine::formatText(missFormat, Record::TypeName, key));
        return nullptr;
    }

    // Every record the predicate accepts, in load order.
    template <class Pred>
    static std::vector<Record*> where(Pred&& pred) {
        std::vector<Record*> out;
        for (const auto& record : all())
            if (record && pred(*record)) out.push_back(record.get());
        return out;
    }

    // Replaces the records, as if the folder had held exactly these.
    static void setRecords(Records records) { _records = std::move(records); }
    // Forgets the records; the next use loads the folder again.
    static void reset() { _records.reset(); }

private:
    static void load() {
        _records.emplace();
        for (const Record* record : engine::Assets::loadAll<Record>(Record::Folder))
            _records->push_back(std::make_unique<Record>(*record));
    }

    static inline std::optional<Records> _records;
};

}  // namespace game
