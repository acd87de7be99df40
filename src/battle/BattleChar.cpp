/*
 * Creates a member's head-up bar, applies damage to it and keeps it over the slot each frame.
 * BattleManager must set nowHP and fullHP before setHpBar, which reads them for the first slider
 * value and then turns on isAlive; until then update does nothing.
 */
#include "battle/BattleChar.h"

#include "battle/BattleManager.h"
#include "battle/HpBar.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/Camera.h"

void BattleChar::setHpBar() {
    BattleManager* battle = BattleManager::instance();
    engine::Transform* parent =
        battle ? battle->objHpUiParent.get() ? battle->objHpUiParent->transform() : nullptr : nullptr;
    engine::GameObject* bar = engine::instantiate(HpBarObj, parent);
    if (!bar) return;
    hpBar = dynamic_cast<engine::RectTransform*>(bar->transform());
    HpBarSlider = bar->getComponent<engine::Slider>();
    fillSlider = battle::barFill(bar);
    if (engine::Slider* s = HpBarSlider.get()) s->setValue(battle::fraction(nowHP, fullHP));
    isAlive = true;
}

void BattleChar::ChangeHp(int amount) {
    // The amount is damage and the result stops at 0: 30 hit points less 45 gives 0, not -15.
    // isAlive is not changed here, so the bar keeps following the slot at 0.
    nowHP = nowHP - amount > 0 ? nowHP - amount : 0;
    hpGauge = battle::fraction(nowHP, fullHP);
    if (engine::Slider* s = HpBarSlider.get()) s->setValue(hpGauge);
    // The single-precision fraction is compared in double precision: 20 of 100 stays healthy.
    if (engine::Image* fill = fillSlider.get())
        fill->setColor(static_cast<double>(hpGauge) <= 0.2 ? kLow : kHealthy);
}

void BattleChar::update() {
    if (!isAlive) return;
    engine::RectTransform* bar = hpBar.get();
    engine::Camera* cam = engine::Camera::main();
    if (!bar || !cam) return;
    engine::Vec3 slot = transform()->position();
    engine::Vec3 screen = cam->worldToScreenPoint({slot.x + hpBarOffsetX, slot.y + hpBarOffsetY, 0});
    bar->setPosition({screen.x, screen.y, 0});
}
