#pragma once
// How a navigation surface voxelises its walkable geometry and which agents the mesh is made
// for. Defaults suit rooms of about 10 x 10 units walked by agents of radius 0.3: a cell of
// 0.1 keeps gaps between machines to within a cell, and tiles of 3.2 units keep the rebuild
// of one tile (an obstacle switching) to about 0.3 ms.

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.1f;       // horizontal voxel size, world units
    float cellHeight = 0.05f;    // vertical voxel size, world units
    float agentRadius = 0.3f;    // the walkable area keeps this far from walls and carved obstacles
    float agentHeight = 2.f;     // clearance an agent needs below a ceiling
    float agentMaxClimb = 0.4f;  // steps up to this height join two floors
    float agentMaxSlope = 45.f;  // degrees
    int tileSize = 32;           // cells along a tile's side

    bool operator==(const NavBuildSettings&) const = default;
};

// How the crowd walks a frame.
struct NavCrowdSettings {
    // The longest step the crowd takes; a longer frame is walked in equal steps of at most this
    // (0: one step whatever the frame). A worker at full speed moves about 0.1 units in 1/30 s,
    // a third of its radius, so turns and stops land within that of where 1/60 s frames put them.
    // Longer steps keep the autoplay bot's outcomes at 0.1 s frames as close to those of 1/60 s
    // frames (1/10: closer in sales), but a braking stop (stoppingDistance) lands further off:
    // 0.08 units at 1/30, 0.11 at 1/20, 0.15 at 1/10. The game keeps 1/30; a simulation that
    // shows nothing walks in longer steps through setNavRunCrowd (nav_run_crowd.h).
    float maxStep = 1.f / 30.f;
};

}  // namespace engine
