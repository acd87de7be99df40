#pragma once
// The colours of the game's placeholder look (there is no art): one place so
// the scenes stay consistent.
#include "engine/Math.h"

namespace scenes::palette {
inline constexpr engine::Color kBar{0.10f, 0.12f, 0.16f, 0.88f};
inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
inline constexpr engine::Color kPanel{0.96f, 0.93f, 0.86f, 1};
inline constexpr engine::Color kPanelText{0.20f, 0.16f, 0.12f, 1};
inline constexpr engine::Color kButton{0.36f, 0.62f, 0.36f, 1};
inline constexpr engine::Color kButtonAlt{0.55f, 0.45f, 0.35f, 1};
inline constexpr engine::Color kLocked{0.45f, 0.45f, 0.48f, 1};
inline constexpr engine::Color kText = engine::Color::white();
inline constexpr engine::Color kCoin{0.98f, 0.78f, 0.20f, 1};
inline constexpr engine::Color kJewel{0.90f, 0.30f, 0.55f, 1};
inline constexpr engine::Color kMagicStone{0.58f, 0.38f, 0.90f, 1};
inline constexpr engine::Color kPowerStone{0.25f, 0.70f, 0.90f, 1};
inline constexpr engine::Color kReputation{0.95f, 0.55f, 0.20f, 1};
inline constexpr engine::Color kWood{0.60f, 0.40f, 0.22f, 1};
}  // namespace scenes::palette
