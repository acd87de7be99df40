#pragma once
// The number forms of the house editor's log lines: integers, and floats with
// two decimals as "(x, y)" pairs. std::to_chars keeps them cheap, since a drag
// or a load writes several lines per cell or item. Also the look-up of one
// floor's entry in the editor's per-floor lists.
#include <charconv>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace editor_text {

inline std::string n(int v) {
    return std::to_string(v);
}

inline std::string f2(float v) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 2);
    std::string s(buf, r.ptr);
    if (s == "-0.00") s = "0.00";
    return s;
}

inline std::string vec(engine::Vec2 v) {
    return "(" + f2(v.x) + ", " + f2(v.y) + ")";
}

inline std::string vec3(engine::Vec3 v) {
    return "(" + f2(v.x) + ", " + f2(v.y) + ", " + f2(v.z) + ")";
}

inline std::string rect(const engine::Rect& r) {
    return "(x:" + f2(r.x) + ", y:" + f2(r.y) + ", width:" + f2(r.width) + ", height:" + f2(r.height) + ")";
}

// Element i of a per-floor list, or null outside it or where it is empty.
template <class T>
T* at(const std::vector<engine::Ref<T>>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace editor_text
