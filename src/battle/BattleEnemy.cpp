/*
 * Creates an enemy's head-up bar and refreshes its place and fill each frame. setHpBar only
 * attaches the bar and turns on isAlive; the fill needs no first value there because update writes
 * it from nowHP.
 */
#include "battle/BattleEnemy.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/HpBar.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/Camera.h"

void BattleEnemy::setHpBar() {
    BattleManager* battle = BattleManager::instance();
    engine::Transform* parent =
        battle ? battle->objHpUiParent.get() ? battle->objHpUiParent->transform() : nullptr : nullptr;
    engine::GameObject* bar = engine::instantiate(HpBarObj, parent);
    if (!bar) return;
    hpBar = dynamic_cast<engine::RectTransform*>(bar->transform());
    HpBarSlider = bar->getComponent<engine::Slider>();
    isAlive = true;
}

void BattleEnemy::update() {
    if (isAlive) {
        // The bar follows the parent slot, not the figure, so it stays put when the figure itself
        // moves.
        engine::Transform* slot = transform()->parent();
        engine::Camera* cam = engine::Camera::main();
        if (engine::RectTransform* bar = hpBar.get(); bar && slot && cam) {
            engine::Vec3 p = slot->position();
            engine::Vec3 screen = cam->worldToScreenPoint({p.x, p.y + hpBarHeight, 0});
            bar->setPosition({screen.x, screen.y, 0});
        }
    }
    // A fallen enemy's bar reads 0; one left standing when the party fell
    // keeps what it has.
    hpGauge = battle::fraction(std::max(nowHP, 0), fullHP);
    // This sits outside the isAlive test so that the bar still drops after the enemy falls.
    if (engine::Slider* s = HpBarSlider.get()) s->setValue(hpGauge);
}
