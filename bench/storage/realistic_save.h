#pragma once
// A save file shaped like the game's: eleven tables of id-to-row dictionaries, about 50 KB
// as text, and the few tables a busy frame rewrites (cash every frame, play time every
// frame, a room now and then).

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::bench {

std::vector<std::pair<std::string, nlohmann::json>> realisticSave();

// The tables frame number `frame` writes, built the way a table builds its dictionary.
std::vector<std::pair<std::string, nlohmann::json>> tablesChangedInFrame(long frame);

}  // namespace engine::bench
