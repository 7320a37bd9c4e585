#pragma once
// Every save table the game reads, by its key, with the check its own loading does: for the
// save tools (`factory save ...`) and the save reader's fuzzing entry point.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

struct StoredTableCheck {
    std::vector<std::string> damage;   // rows (or the table) the game cannot read
    std::vector<std::string> clamped;  // values the game would clamp on reading
    size_t rows = 0;                   // rows that read
    nlohmann::json readable;           // those rows as the game would write them back
};

struct SaveTableReader {
    std::string_view key;
    StoredTableCheck (*check)(const nlohmann::json& stored);
};

const std::vector<SaveTableReader>& saveTableReaders();
// Null for a key no table of the game reads (such entries are kept as they are).
const SaveTableReader* saveTableReader(std::string_view key);
