// MainManager: the chapter map's openers. The chapter map lands with its own
// issue and replaces these; until then each says so in the log.
#include <string>

#include "engine/Log.h"
#include "hub/MainManager.h"

namespace {
void notYet(const std::string& what) {
    engine::Log::warning("MainManager::" + what + ": not arrived yet");
}
}  // namespace

void MainManager::OpenMap() {
    notYet("OpenMap (chapter map)");
}

void MainManager::SelectChapter(int chapterNum) {
    notYet("SelectChapter(" + std::to_string(chapterNum) + ") (chapter map)");
}
