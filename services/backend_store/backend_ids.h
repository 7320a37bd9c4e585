#pragma once
// Identifiers the backend hands out: random ones for players, devices and sessions, and ones
// derived from a name for games and builds (the same name always gives the same id).

#include <string>
#include <string_view>

namespace backend {

// 32 hex digits from the system's secure random source; empty if it failed.
std::string randomId();
// 32 hex digits of the SHA-256 of `name`.
std::string derivedId(std::string_view name);
// The first four characters of `id` followed by "…", for log lines that must not carry it.
std::string redactedId(std::string_view id);

}  // namespace backend
