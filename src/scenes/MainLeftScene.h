#pragma once
// The scenes beside the hub: the second village "MainLeft" and the
// placeholder "MainRight".
namespace scenes {
void buildMainLeftScene();
void buildMainRightScene();
}  // namespace scenes
