#pragma once
// Developer scenes, opened only from the command line (`hamlet --scene NAME`)
// or a driver script's load-scene, never from the game's menus:
// "DevTools": time-scale keys and slider, click, ray and depth diagnostics,
// the touch camera, an outlined text and a button over a world object;
// "DevCamera": the mouse camera and the shared time manager's presets;
// "DevDropGrid": the drop-grid prototype with a few inventory entries.
namespace scenes {
inline constexpr const char* kDevToolsScene = "DevTools";
inline constexpr const char* kDevCameraScene = "DevCamera";
inline constexpr const char* kDevDropGridScene = "DevDropGrid";
void buildDevToolsScene();
void buildDevCameraScene();
void buildDevDropGridScene();
}  // namespace scenes
