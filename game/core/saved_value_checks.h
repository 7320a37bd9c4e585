#pragma once
// What a saved row may hold, checked before the row is read and made sure of before it is
// written. A row's shape is its type's own JSON form (the row made with its constructor without
// arguments): each field of the shape that is a bool, a string or a number must be stored as
// one; a field whose shape is null (an absent reference) is the row type's own to read.
//
// - A stored value of the wrong kind (a number as text, null for a number, a table that is not
//   a dictionary, an id that is not a whole number) damages the row; the caller decides what
//   to do with the table.
// - Numbers are clamped to what their field can hold, never converted out of range: whole
//   fields to the range of int, real fields to the range of float (a float field cannot hold
//   more and a double field holds nothing the game needs beyond it). Each clamp is noted.
// - On the way out, every real number is kept inside the same range, so nothing not finite
//   (which JSON cannot hold) or too large to read back is ever written.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Checks and clamps one stored row in place against `shape`. Returns false with `problem` set
// when the row is damaged; clamps are appended to `clamped` ("field: what was done").
bool checkStoredRow(nlohmann::json& stored, const nlohmann::json& shape, std::string& problem,
                    std::vector<std::string>& clamped);

// The row id of a dictionary key: a whole number in the range of int, nothing else.
bool parseRowKey(std::string_view key, int& id);

// Keeps every real number of `value` (recursively) finite and inside the range of float.
void clampForWriting(nlohmann::json& value);

// Clamps `value` into [low, high]; notes "<field> <old> out of range, set to <new>" when it moves.
void clampSaved(int& value, int low, int high, std::string_view field, std::vector<std::string>& clamped);
void clampSaved(float& value, float low, float high, std::string_view field, std::vector<std::string>& clamped);
void clampSaved(double& value, double low, double high, std::string_view field,
                std::vector<std::string>& clamped);

// The largest real amount a save holds (the range of float).
double largestSavedReal();

// Counts and durations the game keeps (renovations, ads watched, seconds played) stay far
// below this; a larger or negative saved one is damage and is clamped.
inline constexpr int largestSavedCount = 1'000'000'000;

}  // namespace game
