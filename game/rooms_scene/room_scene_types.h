#pragma once
// Binds the room scene components (rooms, double rooms and their platforms, the rooms
// manager, the swipe detector, the camera rig, room-bound objects) to the data layer. Call
// once at start-up, after registerRoomRecords and before the first scene is read.

namespace game {

void registerRoomSceneTypes();

}  // namespace game
