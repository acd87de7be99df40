#pragma once
// An enemy figure of the battle: its entry in the wave, hit points, position
// in the wave's turn order, and its head-up bar, which follows the slot while
// the enemy stands and shows 0 once it has fallen.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
class Slider;
class Transform;
}  // namespace engine

class BattleEnemy : public engine::Behaviour {
  public:
    engine::Prefab HpBarObj;
    engine::Ref<engine::Slider> HpBarSlider;
    engine::Ref<engine::RectTransform> hpBar;
    float hpBarHeight = 0;  // above the slot, in world units
    bool isAlive = false;
    int turnSetIdx = 0;
    int ID = 0;  // not set
    int entryNumber = 0;
    int fullHP = 0;
    int nowHP = 0;
    float hpGauge = 0;
    float reach = 0;                            // not used
    engine::Ref<engine::Transform> tfHitPoint;  // not used
    bool isEnemy = true;

    void setHpBar();
    void update() override;
};
