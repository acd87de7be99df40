/*
 * Restores normal time, saves "Battle" as the mode and loads "Main".
 */
#include "battle/Battle2Manager.h"

#include "foundation/SaveStore.h"

void Battle2Manager::BackToMain() {
    engine::Time::setTimeScale(1);
    SaveStore::storeText("Mode", "Battle");
    SaveStore::flush();
    engine::SceneManager::loadScene("Main");
}
