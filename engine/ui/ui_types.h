#pragma once
// Binds the canvas components to the data layer, so scene and template files can author UI:
//   {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
//   {"$type": "Image", "sprite": "sprites/coin.png", "color": "#FFFFFFFF", "fillAmount": 0.5}
// Call once at start-up, before the first scene or template is read.
//
// Events (Button.onClick, Slider.onValueChanged) are not data: code subscribes to them.

namespace engine {

// Includes registerUiAnimatedProperties.
void registerUiTypes();
// The canvas values clips can drive: "CanvasGroup.alpha" and "Image.fillAmount".
void registerUiAnimatedProperties();

}  // namespace engine
