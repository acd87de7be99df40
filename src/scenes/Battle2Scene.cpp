// "Battle2": the scene a victory leads on to. Nothing is fought here yet: a
// notice and the way back to the village's chapter map.
#include "battle/Battle2Manager.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/UIRaycasterFixed.h"
#include "scenes/BattleScene.h"
#include "scenes/IntroScene.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

// Shared services come first, then the world objects under one root, and last the canvas with the
// notice.
void buildBattle2Scene() {
    buildPersistentServices();
    engine::GameObject* root = engine::GameObject::create("Battle2");
    engine::GameObject* camObj = engine::GameObject::create("Main Camera", root->transform());
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->setBackgroundColor({0.16f, 0.2f, 0.26f, 1});
    cam->setOrthographic(true);
    // The orthographic size is half the visible height: a field 10.8 units high gives 5.4, so the
    // picture fills the view from top to bottom.
    cam->setOrthographicSize(kFieldH / 2);
    // The road on: the battlefield's picture behind the notice, dimmed.
    engine::GameObject* bg = engine::GameObject::create("Bg", root->transform());
    // The camera sits at z -10 and the picture at z 5, which puts it 15 units away along the view
    // axis.
    bg->transform()->setPosition({0, 0, 5});
    auto* r = bg->addComponent<engine::SpriteRenderer>();
    // A picture already known by this name is used; otherwise a plain green one of the field's
    // size takes its place, so the scene has a backdrop either way.
    engine::Sprite* field = engine::Sprite::find("Battlefield");
    r->setSprite(field ? field
                       : engine::Sprite::make("Battlefield", kFieldW, kFieldH, {0.3f, 0.45f, 0.32f, 1}));
    r->setColor({0.7f, 0.7f, 0.75f, 1});
    // Created before the notice because the button's handler needs the manager's pointer.
    auto* manager =
        engine::GameObject::create("Battle2Manager", root->transform())->addComponent<Battle2Manager>();

    // With a null parent the canvas is not placed under the "Battle2" root.
    UiNode hud = UiNode::make(nullptr, "CanvasBattle2");
    hud.go()->addComponent<engine::Canvas>()->setSortingOrder(10);
    hud.go()->addComponent<UIRaycasterFixed>();
    UiNode box = UiNode::make(hud, "Notice").at({720, 460});
    // The panel takes the same size as the box, so a change to one has to be made to the other.
    kitPanel(box, palette::kPanel, {720, 460});
    title(box, "Title", "The road goes on...", {680, 80}, {0, 130}, 46);
    label(box, "Info", "The next battlefield is not open yet.", {680, 60}, {0, 30}, 30);
    captionButton(box, "btnBackToMain", "Back to village", {340, 90}, {0, -120}, palette::kButton)
        .onClick(manager, &Battle2Manager::BackToMain);
}

}  // namespace scenes
