#pragma once
// Binds the SDK's scene component and its configuration record to the data layer:
//   Tandemo/Zelk/ZelkConfigObject.json   {"$type": "ZelkConfigObject", "zovuvododo_isEnabled": false, ...}
//   sdk scene                            {"$type": "ZelkInitializer", "zelkConfigObject":
//   "Tandemo/Zelk/ZelkConfigObject"}
// The record's fields are its settings under their own names. Call once at start-up.

namespace zelk {

void registerSdkTypes();

}  // namespace zelk
