#pragma once
// The scene "Intro" and the persistent services that live in it.
#include "engine/Engine.h"

namespace scenes {

// "Intro": the wallet, the sound player, the advertising manager and the
// start-up object that hands over to "Main" behind the loading screen: the
// advertising cold start where consent is required, else IntroManager.
void buildIntroScene();
// The advertising manager with its popups (it outlives the scene); tells the
// consent module when the configuration asks every player for consent.
void buildAdManager(engine::GameObject* splash);
// The wallet and the sound player. Built in "Intro"; "Main" builds them too so
// it can start on its own (the later copies remove themselves).
void buildPersistentServices();
// The loading screen's object template, registered as "CanvasLoadingUI".
engine::Prefab loadingScreenPrefab();

}  // namespace scenes
