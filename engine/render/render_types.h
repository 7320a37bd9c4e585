#pragma once
// Binds the render components to the data layer: cameras here, mesh renderers and particle
// bursts through registerRenderComponentTypes.
//   {"$type": "Camera", "projection": "Perspective", "fieldOfView": 60, "background": "#304C78"}
// Call once at start-up, before the first scene or template is read.

namespace engine {

void registerRenderTypes();

}  // namespace engine
