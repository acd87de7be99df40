/*
 * Builds the start-up scene, the sound and utility services that other scenes also ask for, and
 * the template of the loading screen. The start-up scene first creates the services, then a camera
 * and a splash canvas, then the advertising manager, and last one start-up object chosen by
 * whether consent is required. Sounds and pictures are looked up by name before they are made, so
 * scenes that build the same services share them. The loading screen is only described here: its
 * objects come into being when the returned template's function is run with a parent.
 */
#include "scenes/IntroScene.h"

#include <string>
#include <utility>

#include "ads/AdColdStart.h"
#include "adsdk/AdSdk.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "foundation/IntroManager.h"
#include "foundation/LoadingSceneController.h"
#include "foundation/SoundManager.h"
#include "foundation/UIRaycasterFixed.h"
#include "foundation/Util.h"
#include "scenes/Palette.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

// A clip and its sound file, sounds/<name>.ogg (made by scripts/make_sounds.py); once per run.
engine::AudioClip* clip(const std::string& name, float seconds) {
    // The name alone is the key. When a clip of that name already exists, the length passed in is
    // ignored, so two different sounds must not share a name.
    if (engine::AudioClip* c = engine::AudioClip::find(name)) return c;
    return engine::AudioClip::make(name, seconds, "sounds/" + name + ".ogg");
}

// Finds or makes a picture under the same rule as the clips: size and colour count only on the
// first call for a name. A later call with another colour gets the first picture back unchanged.
engine::Sprite* picture(const std::string& name, float w, float h, engine::Color c) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, w, h, c);
}

// Makes a canvas at the top level, without a parent, and returns its node so that the caller can
// hang children on it.
UiNode overlayCanvas(const std::string& name, int sortOrder) {
    UiNode root = UiNode::make(nullptr, name);
    auto* canvas = root.go()->addComponent<engine::Canvas>();
    canvas->setSortingOrder(sortOrder);
    root.go()->addComponent<UIRaycasterFixed>();
    return root;
}

}  // namespace

// Creates new service objects on every call without looking for earlier ones; only the clips and
// pictures behind them are reused.
void buildPersistentServices() {
    engine::GameObject::create("Util")->addComponent<Util>();

    engine::GameObject* soundObj = engine::GameObject::create("SoundManager");
    auto* sound = soundObj->addComponent<SoundManager>();
    // Four separate sources on one object, so that each channel can hold its own sound while the
    // others play.
    sound->soundChannel = soundObj->addComponent<engine::AudioSource>();
    sound->soundChannel2 = soundObj->addComponent<engine::AudioSource>();
    sound->fxChannel = soundObj->addComponent<engine::AudioSource>();
    sound->fxChannel2 = soundObj->addComponent<engine::AudioSource>();
    sound->clickAC = clip("Click", 0.06f);
    // The effects by their field names, with the lengths of their files.
    const std::pair<SoundManager::Clip SoundManager::*, std::pair<const char*, float>> effects[] = {
        {&SoundManager::soundSelect, {"soundSelect", 0.13f}},
        {&SoundManager::backAC, {"backAC", 0.13f}},
        {&SoundManager::soundCoin, {"soundCoin", 0.32f}},
        {&SoundManager::soundCollectItem, {"soundCollectItem", 0.22f}},
        {&SoundManager::soundPick, {"soundPick", 0.12f}},
        {&SoundManager::soundPickUp, {"soundPickUp", 0.18f}},
        {&SoundManager::soundPutDown, {"soundPutDown", 0.2f}},
        {&SoundManager::soundReturn, {"soundReturn", 0.22f}},
        {&SoundManager::soundPourFill, {"soundPourFill", 1.2f}},
        {&SoundManager::soundThrowAway, {"soundThrowAway", 0.45f}},
        {&SoundManager::soundBoiling1, {"soundBoiling1", 2.0f}},
        {&SoundManager::soundBoiling2, {"soundBoiling2", 2.0f}},
        {&SoundManager::soundTurnOn, {"soundTurnOn", 0.64f}},
        {&SoundManager::soundAddSoup, {"soundAddSoup", 0.5f}},
        {&SoundManager::soundAddSoup2, {"soundAddSoup2", 0.7f}},
        {&SoundManager::soundCloseLid, {"soundCloseLid", 0.35f}},
        {&SoundManager::soundMixing, {"soundMixing", 1.4f}},
        {&SoundManager::soundAddItem, {"soundAddItem", 0.12f}},
        {&SoundManager::soundSpread, {"soundSpread", 0.5f}},
        {&SoundManager::soundSwoosh, {"soundSwoosh", 0.35f}},
        {&SoundManager::soundSoak, {"soundSoak", 1.0f}},
        {&SoundManager::soundFrying, {"soundFrying", 1.6f}},
        {&SoundManager::soundSqueeze, {"soundSqueeze", 0.4f}},
        {&SoundManager::soundSuccess, {"soundSuccess", 0.45f}},
        {&SoundManager::soundSuccess2, {"soundSuccess2", 0.54f}},
        {&SoundManager::soundSuccess3, {"soundSuccess3", 0.7f}},
        {&SoundManager::soundFail, {"soundFail", 0.84f}},
        {&SoundManager::soundReward, {"Reward", 1.58f}},
        {&SoundManager::soundPurchaseInCoin, {"soundPurchaseInCoin", 0.35f}},
        {&SoundManager::soundPurchaseInJewel, {"soundPurchaseInJewel", 0.42f}},
        {&SoundManager::soundPurchaseInCash, {"soundPurchaseInCash", 0.59f}},
        {&SoundManager::soundPopMsg, {"soundPopMsg", 0.09f}},
        {&SoundManager::PopupOpenAC, {"PopupOpenAC", 0.16f}},
        {&SoundManager::PopupCloseAC, {"PopupCloseAC", 0.16f}},
        {&SoundManager::clearAC, {"clearAC", 1.17f}},
    };
    // Each row pairs a member pointer with a file name and a length, so one loop fills every
    // field. The file name need not match the field: the soundReward row gives clip("Reward",
    // 1.58f), which loads sounds/Reward.ogg. A new effect needs a row here as well as its field.
    for (const auto& [field, file] : effects)
        sound->*field = clip(file.first, file.second);
    // Music loops: a length of 0 plays until stopped.
    sound->MainBGM = clip("MainBGM", 0);
    sound->GameBGM = {clip("GameBGM", 0)};
    sound->BonusBGM = clip("BonusBGM", 0);
    // The switches' pictures, shown by the music and effects buttons.
    sound->imgMusicOn = picture("Music on", 2.2f, 0.96f, palette::kButton);
    sound->imgMusicOff = picture("Music off", 2.2f, 0.96f, palette::kLocked);
    sound->imgFxOn = picture("FX on", 2.2f, 0.96f, palette::kButton);
    sound->imgFxOff = picture("FX off", 2.2f, 0.96f, palette::kLocked);
}

void buildIntroScene() {
    buildPersistentServices();

    // Something to look at during the third of a second before the loading screen covers it.
    engine::GameObject::create("Main Camera")->addComponent<engine::Camera>();
    // Order 0 keeps the splash beneath the loading screen, whose canvas sorts at 1000.
    UiNode splash = overlayCanvas("CanvasIntro", 0);
    UiNode::make(splash, "Background").stretch().decor(palette::kBar);
    UiNode::make(splash, "Title")
        .at({600, 120}, {0, 80})
        .text("Hamlet", 72, palette::kText)
        .get<engine::Text>()
        ->setBold(true);

    // Must run before the consent check below: it can tell the consent module that every player
    // has to be asked, and that may change the answer.
    buildAdManager(splash.go());
    // Where consent is required the advertising cold start hands over (it asks
    // first); elsewhere the start-up component does, at once.
    if (adsdk::AdSdk::consentRequired())
        engine::GameObject::create("AdColdStart")->addComponent<AdColdStart>();
    else
        engine::GameObject::create("IntroManager")->addComponent<IntroManager>();
}

engine::Prefab loadingScreenPrefab() {
    // The function captures nothing, so the template stays usable after this call returns, and
    // each run builds a separate screen.
    return {"CanvasLoadingUI", [](engine::Transform* parent) -> engine::GameObject* {
                // Above every other canvas; it blocks taps while it is shown.
                UiNode root = UiNode::make(parent, "CanvasLoadingUI");
                auto* canvas = root.go()->addComponent<engine::Canvas>();
                canvas->setSortingOrder(1000);
                root.go()->addComponent<UIRaycasterFixed>();
                auto* group = root.go()->addComponent<engine::CanvasGroup>();
                // Starts fully transparent. The controller receives this group as fadeGroup,
                // through which the whole screen, children included, can be faded together.
                group->setAlpha(0);
                auto* screen = root.go()->addComponent<LoadingSceneController>();
                screen->fadeGroup = group;

                // The colour's own alpha is 1, so the scene behind is hidden completely once the
                // group's alpha reaches 1.
                UiNode::make(root, "Background").stretch().image({0.08f, 0.09f, 0.12f, 1});
                UiNode progress =
                    UiNode::make(root, "progressTxt").at({600, 160}, {0, -40}).text("", 40, palette::kText);
                screen->progressTxt = progress.get<engine::Text>();

                // The 560 by 200 box has the same 2.8 to 1 shape as the 5.6 by 2.0 notice
                // pictures, so they fill it without distortion. Change both together.
                UiNode notice = UiNode::make(root, "noticeImg").at({560, 200}, {0, 260}).decor({1, 1, 1, 1});
                screen->noticeImg = notice.get<engine::Image>();
                // The order of the codes sets the index in noticeImages: kr is 0, en is 1, and
                // zh-Hant is 6. Append new codes at the end, or check whatever picks a picture by
                // index.
                for (const char* code : {"kr", "en", "jp", "es", "vi", "th", "zh-Hant"})
                    screen->noticeImages.emplace_back(
                        picture(std::string("LoadingNotice_") + code, 5.6f, 2.0f, {0.85f, 0.80f, 0.65f, 1}));
                // Index 1 is LoadingNotice_en, so the English notice is the initial picture. A
                // code inserted ahead of "en" would silently change that.
                notice.get<engine::Image>()->setSprite(screen->noticeImages[1].get());

                UiNode animObj = UiNode::make(root, "LoadingAnim").at({120, 120}, {0, -220});
                auto* anim = animObj.go()->addComponent<engine::Animator>();
                anim->setDefaultState("Loading");
                screen->anim = anim;
                screen->animMaxCnt = 5;
                return root.go();
            }};
}

}  // namespace scenes
