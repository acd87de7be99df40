#pragma once
// A party slot of the battle: the member's id, hit points and position in the
// wave's turn order, and its head-up bar, which follows the slot on screen
// while the member stands and turns to the low colour at a fifth or less.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Transform;
}  // namespace engine

class BattleChar : public engine::Behaviour {
  public:
    static constexpr engine::Color kHealthy{71 / 255.f, 235 / 255.f, 26 / 255.f, 1};
    static constexpr engine::Color kLow{235 / 255.f, 80 / 255.f, 26 / 255.f, 1};

    engine::Prefab HpBarObj;
    engine::Ref<engine::RectTransform> hpBar;
    engine::Ref<engine::Slider> HpBarSlider;
    engine::Ref<engine::Image> fillSlider;
    float hpBarOffsetX = 0;
    float hpBarOffsetY = 0;
    bool isAlive = false;
    int turnSetIdx = 0;
    int ID = 0;
    int entryNumber = 0;  // the slot number, set on the slot object
    int fullHP = 0;
    int nowHP = 0;
    float hpGauge = 0;
    float reach = 0;  // not used
    engine::Ref<engine::Transform> tfHitPoint;
    bool isEnemy = false;  // not used for members

    void setHpBar();
    void ChangeHp(int amount);
    void update() override;
};
