/*
 * Reads text resources from in-memory overrides or from files under the assets root, and checks
 * where a path leads before opening it. loadText checks the spelling, asks the overrides, then
 * tries the files through fileInside, which compares real locations on disk. The root and the
 * overrides sit in one state object shared by the static methods.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {
struct State {
    std::string root;
    // An entry holding nullopt makes a resource read as absent even when its file exists, since
    // loadText returns the entry as it is.
    std::map<std::string, std::optional<std::string>> overrides;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Resources::setAssetsRoot(const std::string& dir) {
    state().root = dir;
}

std::string Resources::assetsRoot() {
    auto& s = state();
    if (!s.root.empty()) return s.root;
    // A variable that is set but empty counts as unset and falls through to the built-in default.
    if (const char* env = std::getenv("HAMLET_ASSETS"); env && *env) return env;
#ifdef HAMLET_ASSETS_DIR
    return HAMLET_ASSETS_DIR;
#else
    return "assets";
#endif
}

void Resources::overrideText(const std::string& path, std::optional<std::string> text) {
    state().overrides[path] = std::move(text);
}
void Resources::clearOverrides() {
    state().overrides.clear();
}

bool Resources::safePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
        if (seg == ".." || seg == ".") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path.find(':') == std::string::npos;
}

std::optional<std::filesystem::path> Resources::fileInside(const std::filesystem::path& folder,
                                                           const std::string& relativePath) {
    namespace fs = std::filesystem;
    if (!safePath(relativePath)) {
        Log::error("Resources: refused the path '" + relativePath + "'");
        return std::nullopt;
    }
    std::error_code ec;
    fs::path real = fs::canonical(folder / relativePath, ec);
    if (ec) return std::nullopt;  // absent (or a dangling link)
    fs::path base = fs::canonical(folder, ec);
    if (ec) return std::nullopt;
    // The spelling was checked above; what counts is where the file really is.
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    // The comparison goes by path component: base /x/assets is no prefix of /x/assets2/f, although
    // the strings would match. An unfinished base means the file lies elsewhere.
    if (b != base.end()) {
        Log::error("Resources: refused '" + relativePath + "': it leads outside " + base.string() + " to " +
                   real.string());
        return std::nullopt;
    }
    return real;
}

std::optional<std::string> Resources::loadText(const std::string& path) {
    if (!safePath(path)) {
        Log::error("Resources: refused the path '" + path + "'");
        return std::nullopt;
    }
    auto& s = state();
    if (auto it = s.overrides.find(path); it != s.overrides.end()) return it->second;
    for (const char* ext : {".csv", ".txt", ".json"}) {
        // The first extension that opens wins, so a .csv hides a .txt of the same name.
        std::optional<std::filesystem::path> file = fileInside(assetsRoot(), "Resources/" + path + ext);
        if (!file) continue;
        std::ifstream in(*file, std::ios::binary);
        if (!in) continue;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

const Prefab* Resources::loadPrefab(const std::string& path) {
    Engine* e = Engine::currentOrNull();
    return e ? e->prefab(path) : nullptr;
}

}  // namespace engine
