#pragma once
// Binds the fields of the render components that scene and template files author (mesh
// renderers and particle bursts) with the component registry; call once at start-up.
//   {"$type": "MeshRenderer", "mesh": "Sphere", "color": "#E53935"}
//   {"$type": "ParticleBurst", "count": 16, "duration": 0.6, "startColor": "#FFD54F", "loop": true}

namespace engine {

void registerRenderComponentTypes();

}  // namespace engine
