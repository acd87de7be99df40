#pragma once
// Text resources under assets/Resources/ and object templates by path.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace engine {

class Resources {
  public:
    // "Data/DialogueData" reads Data/DialogueData.csv (or .txt, .json). An absent
    // resource gives none without a log; "..", absolute paths and backslashes
    // are refused with an error.
    static std::optional<std::string> loadText(const std::string& path);
    static const Prefab* loadPrefab(const std::string& path);
    // Folder holding Resources/ and data/ (default: the source tree's assets,
    // or $HAMLET_ASSETS).
    static void setAssetsRoot(const std::string& dir);
    static std::string assetsRoot();
    // In-memory texts that take precedence over files (tests).
    static void overrideText(const std::string& path, std::optional<std::string> text);
    static void clearOverrides();
    static bool safePath(const std::string& path);
    // The real file that `relativePath` names under `folder`, symbolic links
    // resolved; none when it does not exist, and none with an error logged
    // when it lies outside the folder (a link leading out of the assets).
    static std::optional<std::filesystem::path> fileInside(const std::filesystem::path& folder,
                                                           const std::string& relativePath);
};

}  // namespace engine
