/*
 * Gives the save tables fixed names, which are the entry keys in the stored file, so changing a
 * string's text would leave existing data under the old key.
 */
#pragma once
// Every table key of the save file, in one place.

#include <array>
#include <string_view>

namespace game {

namespace SaveTableKeys {
inline constexpr std::string_view Bool = "Bool_Table";
inline constexpr std::string_view Int = "Int_Table";
inline constexpr std::string_view Float = "Float_Table";
inline constexpr std::string_view String = "String_Table";
inline constexpr std::string_view Resource = "Resource_Table";
inline constexpr std::string_view Rooms = "Rooms_Table";
inline constexpr std::string_view Manager = "ManagerSaveTable";
inline constexpr std::string_view Tutorial = "Tutorial_Table";
inline constexpr std::string_view Settings = "Settings_Table";
inline constexpr std::string_view IAP_Timer = "IAP_TimerSaveTable";
inline constexpr std::string_view IAP_Shop = "IAP_ShopSaveTable";

// The size is written by hand: a twelfth key without raising it fails to compile, while too large
// a size leaves empty names at the end.
inline constexpr std::array<std::string_view, 11> All = {
    Bool, Int, Float, String, Resource, Rooms, Manager, Tutorial, Settings, IAP_Timer, IAP_Shop};
}  // namespace SaveTableKeys

}  // namespace game
