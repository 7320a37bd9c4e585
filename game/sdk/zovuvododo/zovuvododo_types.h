#pragma once
// Binds the backend client's adapter to the data layer, so the SDK scene file can hold it:
//   {"name": "ZelkZovuvododo", "components": [{"$type": "ZelkZovuvododo"}]}
// Call once at start-up.

namespace zelk {

void registerZovuvododoTypes();

}  // namespace zelk
