/*
 * Builds the object and its popup in code and assigns the manager's public fields by hand, so a
 * test gets a wired manager without loading a scene.
 */
#include "support/AdManagerFixture.h"

#include "ads/AdManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

AdManager* addAdManager() {
    engine::GameObject* obj = engine::GameObject::create("AdManager");
    AdManager* ads = obj->addComponent<AdManager>();
    ads->PopupCantShowAD =
        engine::GameObject::create<engine::RectTransform>("PopupCantShowAD", obj->transform());
    ads->PopupCantShowAD->setActive(false);
    ads->txtAlertContent = ads->PopupCantShowAD->addComponent<engine::Text>();
    // Parented to the manager's object rather than to the popup, so hiding the popup leaves this
    // text active.
    auto* ok = engine::GameObject::create<engine::RectTransform>("txtAlertOK", obj->transform());
    ads->txtAlertOK = ok->addComponent<engine::Text>();
    return ads;
}

}  // namespace testing_support
