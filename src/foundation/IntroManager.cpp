/*
 * Asks the shared loading screen for the scene "Main", and does nothing when no screen can be
 * obtained.
 */
#include "foundation/IntroManager.h"

#include "foundation/LoadingSceneController.h"

void IntroManager::start() {
    goMain();
}

void IntroManager::goMain() {
    if (LoadingSceneController* loading = LoadingSceneController::Instance()) loading->LoadScnee("Main");
}
