#pragma once
// The five hub labels that the house scene shows. They live here rather than
// on MainManager so they are still there after "Main" has been unloaded; the
// last MainManager::SetLanguage wrote them.
#include <string>

struct HubLabels {
    static inline std::string strLodgment;
    static inline std::string strRoofAndWall;
    static inline std::string str1F;
    static inline std::string str2F;
    static inline std::string strExterior;
};
