#pragma once
// Where the bot goes when it has nothing to buy: the room whose sale points hold the most
// products waiting for a tap, as a player would look round the floor for coins.

// The room's index, or -1 when no room without customers has anything waiting.
int RoomWithMostWaitingSales();
