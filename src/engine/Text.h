#pragma once
// Text helpers: composite formatting ("{0}", "{1:F2}"), the engine's number and
// boolean texts, and UTF-8 by code point.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// "True" / "False".
inline const char* boolText(bool b) {
    return b ? "True" : "False";
}
// Shortest text that reads back to the same float ("0.5", "1", "-7.05").
std::string floatText(float v);
std::string doubleText(double v);

struct FormatArg {
    enum Kind { Int, Float, Double, Text, Bool } kind;
    int64_t i = 0;
    double d = 0;
    std::string s;
    FormatArg(bool b) : kind(Bool), i(b) {}  // NOLINT
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : kind(Int), i(static_cast<int64_t>(v)) {}             // NOLINT
    FormatArg(float v) : kind(Float), d(v) {}                  // NOLINT
    FormatArg(double v) : kind(Double), d(v) {}                // NOLINT
    FormatArg(std::string v) : kind(Text), s(std::move(v)) {}  // NOLINT
    FormatArg(std::string_view v) : kind(Text), s(v) {}        // NOLINT
    FormatArg(const char* v) : kind(Text), s(v) {}             // NOLINT
};

// Replaces {N} and {N:F<d>}/{N:D<d>}/{N:N0} by the arguments; "{{" and "}}" are braces.
std::string formatArgs(std::string_view pattern, const std::vector<FormatArg>& args);
template <class... A>
std::string format(std::string_view pattern, A&&... args) {
    return formatArgs(pattern, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

namespace utf8 {
std::u32string decode(std::string_view s);
std::string encode(char32_t cp);
std::string encode(std::u32string_view s);
size_t length(std::string_view s);
// The first n code points.
std::string prefix(std::string_view s, size_t n);
// The length of the well-formed character at byte i (shortest form, no
// surrogate, at most U+10FFFF), or 0 where the text stops being UTF-8.
size_t charLength(std::string_view s, size_t i);
}  // namespace utf8

// Small string tools.
std::string trim(std::string_view s);
std::string toLowerAscii(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
std::vector<std::string> split(std::string_view s, char sep);
std::string replaceAll(std::string s, std::string_view from, std::string_view to);
// Parses an optionally signed 32-bit integer; false when the text is not one.
bool parseInt32(std::string_view s, int32_t& out);

}  // namespace engine
