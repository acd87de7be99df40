// "Battle2": the scene a victory leads on to. Nothing is fought here yet: a
// notice and the way back to the village's chapter map.
#include "battle/Battle2Manager.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "foundation/UIRaycasterFixed.h"
#include "scenes/BattleScene.h"
#include "scenes/IntroScene.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

void buildBattle2Scene() {
    buildPersistentServices();
    engine::GameObject* root = engine::GameObject::create("Battle2");
    engine::GameObject* camObj = engine::GameObject::create("Main Camera", root->transform());
    camObj->addComponent<engine::Camera>()->setBackgroundColor({0.16f, 0.2f, 0.26f, 1});
    auto* manager =
        engine::GameObject::create("Battle2Manager", root->transform())->addComponent<Battle2Manager>();

    UiNode hud = UiNode::make(nullptr, "CanvasBattle2");
    hud.go()->addComponent<engine::Canvas>()->setSortingOrder(10);
    hud.go()->addComponent<UIRaycasterFixed>();
    UiNode box = UiNode::make(hud, "Notice").at({600, 420}).image(palette::kPanel);
    label(box, "Title", "The road goes on...", {560, 80}, {0, 120}, 40);
    label(box, "Info", "The next battlefield is not open yet.", {560, 60}, {0, 30}, 26);
    captionButton(box, "btnBackToMain", "Back to village", {320, 84}, {0, -110}, palette::kButton)
        .onClick(manager, &Battle2Manager::BackToMain);
}

}  // namespace scenes
