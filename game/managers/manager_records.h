#pragma once
// Binds the manager and tier records, their level steps and the manager enums to the asset
// library. Call once at start-up, before the first lookup.

namespace game {

void registerManagerRecords();

}  // namespace game
