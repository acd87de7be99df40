// MainManager: the shop's timer saver, loader and routine and the chapter
// map's openers. The shop and the chapter map land with their own issues and
// replace these; until then each says so in the log.
#include <string>

#include "engine/Log.h"
#include "hub/MainManager.h"

namespace {
void notYet(const std::string& what) {
    engine::Log::warning("MainManager::" + what + ": not arrived yet");
}
}  // namespace

bool MainManager::SaveMallTimeInfo() {
    notYet("SaveMallTimeInfo (shop)");
    return false;
}

bool MainManager::LoadMallTimeInfo() {
    notYet("LoadMallTimeInfo (shop)");
    return false;
}

engine::Routine MainManager::WaitingReset(int MallCategory) {
    notYet("WaitingReset(" + std::to_string(MallCategory) + ") (shop)");
    co_return;
}

void MainManager::OpenMap() {
    notYet("OpenMap (chapter map)");
}

void MainManager::SelectChapter(int chapterNum) {
    notYet("SelectChapter(" + std::to_string(chapterNum) + ") (chapter map)");
}
