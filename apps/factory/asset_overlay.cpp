/*
 * Builds a temporary assets tree in passes: override texts are parsed and grouped by record, the
 * shipped folder and then the overlay folder are placed in it, and each overridden JSON record is
 * edited and rewritten. The helpers that return a string report a failure as one line and success
 * as an empty string, and the first failure ends the build. While records are edited, the
 * process-wide assets root points at the new tree; it is put back whatever the outcome. The
 * AssetOverlay object owns the folder as soon as it exists, so an abandoned build removes it too.
 */
#include "asset_overlay.h"

#include "engine/assets/assets_root.h"
#include "engine/assets/data_file.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Makes `to` the same file as `from`: a hard link where the file system allows one, else a copy.
bool placeFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // The old entry has to go first: a hard link cannot be made over an existing name, and a copy
    // onto one would write into the file it shares with the shipped folder. Removing a name that
    // does not exist is no error.
    fs::remove(to, ec);
    if (fs::is_symlink(from, ec)) {
        fs::copy_symlink(from, to, ec);
        return !ec;
    }
    fs::create_hard_link(from, to, ec);
    if (!ec) return true;
    // A failed link, for instance across file systems, is expected. Only the copy's outcome
    // matters then, and layFolder reads it from `ec`, not from the returned bool.
    ec.clear();
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

// Lays every file under `from` into `to`, replacing files of the same relative path.
std::string layFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The iterator gives a folder before its contents, so the target folder exists by the time its
    // files are placed. An `ec` set inside the body returns at once, which leaves the check after
    // the loop to failures of the walk itself.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / it->path().lexically_relative(from);
        if (it->is_directory(ec) && !it->is_symlink(ec)) fs::create_directories(target, ec);
        else placeFile(it->path(), target, ec);
        if (ec) return "cannot place " + it->path().string() + " into " + target.string() + ": " + ec.message();
    }
    if (ec) return "cannot read " + from.string() + ": " + ec.message();
    return {};
}

struct RecordOverride {
    std::string text;  // "KEY=VALUE", for messages
    std::string record;
    std::vector<std::string> steps;  // the field, then the steps inside it
    std::string value;
};

std::string parseOverride(const std::string& text, RecordOverride& out) {
    out.text = text;
    // The first '=' splits the text, so the value may hold others.
    const auto equals = text.find('=');
    const std::string key = text.substr(0, equals);
    if (equals == std::string::npos) return "--set " + text + ": a record override needs RECORD.FIELD=VALUE";
    out.value = text.substr(equals + 1);
    // The search starts at the last '/', so dots in folder names do not count:
    // `Rooms/V1.2/Juice.list.0.cost=900` gives the record `Rooms/V1.2/Juice`, the steps list, 0
    // and cost, and the value 900. A key with no '/' finds no dot and is refused.
    const auto dot = key.find('.', key.rfind('/'));
    if (dot == std::string::npos || dot + 1 == key.size())
        return "--set " + text + ": name a field of the record after its path (RECORD.FIELD=VALUE)";
    out.record = key.substr(0, dot);
    const fs::path rel(out.record);
    // The record is later joined to the overlay's root and written, and joining an absolute path
    // would replace that root. Any ".." is refused, even one that would lead back inside.
    bool inside = !rel.is_absolute() && !rel.has_root_name();
    for (const auto& part : rel) inside = inside && part != "..";
    if (!inside) return "--set " + text + ": the record's path must stay inside the assets folder";
    size_t from = dot + 1;
    for (size_t next; (next = key.find('.', from)) != std::string::npos; from = next + 1)
        out.steps.push_back(key.substr(from, next - from));
    out.steps.push_back(key.substr(from));
    for (const std::string& step : out.steps)
        if (step.empty()) return "--set " + text + ": an empty step in the field's name";
    return {};
}

// The value inside `object` the steps after the first lead to; null with `error` when one is missing.
json* stepInto(json& field, const RecordOverride& o, std::string& error) {
    // The caller has already resolved the first step, so the walk starts at the second. `walked`
    // collects the path so far, such as `list.0`, for the messages. The returned pointer leads
    // into the record itself, so assigning through it edits the record.
    json* at = &field;
    std::string walked = o.steps.front();
    for (size_t i = 1; i < o.steps.size(); ++i) {
        const std::string& step = o.steps[i];
        if (at->is_array()) {
            char* end = nullptr;
            const unsigned long index = std::strtoul(step.c_str(), &end, 10);
            // `*end` refuses trailing characters, as in "1x". The bound matters because indexing a
            // JSON list past its end would grow it with nulls; "-1" wraps to a huge number and
            // fails here too.
            if (*end || step.empty() || index >= at->size()) {
                error = "--set " + o.text + ": " + walked + " is a list of " + std::to_string(at->size()) +
                        ", with no element \"" + step + "\"";
                return nullptr;
            }
            at = &(*at)[index];
        } else if (at->is_object() && at->contains(step)) {
            // Reached only for a name that exists, since indexing by a missing one would add it.
            at = &(*at)[step];
        } else {
            error = "--set " + o.text + ": " + walked + " has no \"" + step + "\"";
            return nullptr;
        }
        walked += "." + step;
    }
    return at;
}

// The value text as JSON; text that is no JSON, or any value for a field holding text, is text.
json valueFor(const std::string& text, const json* current) {
    // With exceptions off, text that is no JSON comes back as a discarded value. So 500 becomes a
    // number and Rare stays text, but 500 for a field now holding text is stored as the text
    // "500".
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || (current && current->is_string() && !value.is_string())) return text;
    return value;
}

// The problem lines a record's reader finds in `object`.
std::vector<std::string> readProblems(const engine::RecordType& type, const json& object, const std::string& name) {
    // The reader reports problems by logging them, so the capture has to be in place before
    // read(). The record is filled only to provoke those lines and is dropped on return.
    engine::LogCapture quiet;
    engine::DataFile data(name + ".json");
    std::shared_ptr<void> record = type.create();
    engine::FieldReader reader(data);
    type.read(object, record.get(), reader, "");
    return quiet.texts();
}

std::string applyToRecord(const fs::path& root, const std::string& record, const std::vector<RecordOverride>& overrides) {
    const std::string& first = overrides.front().text;
    const fs::path file = root / (record + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return "--set " + first + ": no record \"" + record + "\" (a file " + record + ".json under the assets folder)";
    std::ifstream in(file);
    json object = json::parse(in, nullptr, false);
    const json* typeName = object.is_object() ? &object["$type"] : nullptr;
    const engine::RecordType* type =
        typeName && typeName->is_string() ? engine::RecordTypes::instance().find(typeName->get<std::string>()) : nullptr;
    if (!type) return "--set " + first + ": " + record + ".json is not an asset record the game reads";
    const json fields = type->describe();
    // The baseline: problems the file already had do not block an override. With 2 lines before,
    // an override that leaves 2 passes and one that makes 3 is refused.
    const std::vector<std::string> before = readProblems(*type, object, record);
    for (const RecordOverride& o : overrides) {
        const std::string& field = o.steps.front();
        if (!fields.contains(field)) return "--set " + o.text + ": a " + type->name + " has no field \"" + field + "\"";
        // A field absent from the file has nothing to step into, and `object[field]` would only
        // add a null.
        if (o.steps.size() > 1 && !object.contains(field))
            return "--set " + o.text + ": " + record + " leaves " + field + " at its default; set the whole field";
        std::string error;
        // Setting a whole field may add it to the file. It is then null at first and is passed to
        // valueFor as no current value, so the text keeps the type its JSON gives it.
        json* at = o.steps.size() > 1 ? stepInto(object[field], o, error) : &object[field];
        if (!at) return error;
        const json current = *at;
        *at = valueFor(o.value, current.is_null() ? nullptr : &current);
        if (std::vector<std::string> after = readProblems(*type, object, record); after.size() > before.size())
            return "--set " + o.text + ": " + after.back();
    }
    // A new file in place of the link: the shipped file stays as it is.
    const fs::path written = file.string() + ".new";
    std::ofstream out(written);
    out << object.dump(2) << "\n";
    out.close();
    // The rename swaps the folder entry only, where opening `file` for writing would go through
    // the hard link. The new name sits in the same folder because a rename cannot cross file
    // systems.
    fs::rename(written, file, ec);
    if (!out || ec) return "cannot write the overridden record " + file.string();
    return {};
}

}  // namespace

bool isRecordOverrideKey(std::string_view key) {
    // Only the part before '=' counts, so a setting whose value holds a '/' stays a setting.
    return key.substr(0, key.find('=')).find('/') != std::string_view::npos;
}

std::vector<std::string> takeRecordOverrides(std::vector<std::string>& setValues) {
    std::vector<std::string> records, settings;
    for (std::string& text : setValues) (isRecordOverrideKey(text) ? records : settings).push_back(std::move(text));
    setValues = std::move(settings);
    return records;
}

std::unique_ptr<AssetOverlay> AssetOverlay::build(const fs::path& shipped, const fs::path& overlayDir,
                                                  const std::vector<std::string>& overrides, std::string& error) {
    std::error_code ec;
    if (!overlayDir.empty() && !fs::is_directory(overlayDir, ec)) {
        error = "--assets " + overlayDir.string() + " is not a folder";
        return nullptr;
    }
    // Each record's overrides, in their order, checked before anything is written.
    std::map<std::string, std::vector<RecordOverride>> byRecord;
    for (const std::string& text : overrides) {
        RecordOverride o;
        if (error = parseOverride(text, o); !error.empty()) return nullptr;
        // Overrides of one record are applied to one loaded copy and written once, so a later one
        // sees the earlier: a list can be set whole and then changed at `list.0`.
        byRecord[o.record].push_back(std::move(o));
    }
    std::string pattern = (fs::temp_directory_path(ec) / "factory-assets-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (ec || !::mkdtemp(pattern.data())) {
        error = "cannot make a temporary assets folder";
        return nullptr;
    }
    std::unique_ptr<AssetOverlay> overlay(new AssetOverlay(pattern));
    error = layFolder(shipped, overlay->root());
    // Comes second so that its files replace the shipped ones already placed.
    if (error.empty() && !overlayDir.empty()) error = layFolder(overlayDir, overlay->root());
    // Sprites and records a record names are looked up in the folder being built.
    const fs::path previous = engine::assetsRoot();
    engine::setAssetsRoot(overlay->root());
    for (auto it = byRecord.begin(); error.empty() && it != byRecord.end(); ++it)
        error = applyToRecord(overlay->root(), it->first, it->second);
    // Restored before the error check, so a refused override does not leave the process pointing
    // at a folder about to be removed.
    engine::setAssetsRoot(previous);
    if (!error.empty()) return nullptr;
    return overlay;
}

AssetOverlay::~AssetOverlay() {
    // The error code overload keeps remove_all from throwing out of a destructor over a file it
    // cannot delete. Removing a hard link drops one name only, so the shipped file stays.
    std::error_code ec;
    fs::remove_all(_root, ec);
}
