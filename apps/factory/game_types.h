#pragma once
// Registers every component, record, struct and enum type of the game with the data layer,
// once per process. Both the game and check-data call it before the first load.

void registerGameDataTypes();
