/*
 * Turns values into text and handles UTF-8 by code point, with no state kept between calls.
 * formatArgs scans a pattern once and passes the placeholders it can resolve to argText, which
 * applies the format letter or falls back to the plain text of the argument's kind. In utf8,
 * decode replaces malformed input with U+FFFD, and length and prefix build on it, while charLength
 * reports malformed input as 0. The small string tools at the end work on bytes.
 */
#include "engine/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {

// NaN and infinities are spelled out here because to_chars would write "nan" and "inf". The float
// overload of to_chars gives the shortest text that reads back the same, and negative zero loses
// its sign.
std::string floatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s == "-0") s = "0";
    return s;
}

std::string doubleText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s == "-0") s = "0";
    return s;
}

// Takes the first character of spec as the format letter and the rest as a digit count; -1 means
// no count was given. A letter that does not suit the argument's kind breaks out of the switch and
// gets the plain text below, so "F2" on a text argument returns the text itself.
static std::string argText(const FormatArg& a, std::string_view spec) {
    char kind = spec.empty() ? 0 : spec[0];
    int digits = -1;
    if (spec.size() > 1) digits = std::atoi(std::string(spec.substr(1)).c_str());
    // Used by F and N only. D prints a.i directly, so large 64-bit integers keep all their digits.
    double num = a.kind == FormatArg::Int ? static_cast<double>(a.i) : a.d;
    char buf[128];
    switch (kind) {
        case 'F':
        case 'f':
            if (a.kind == FormatArg::Text || a.kind == FormatArg::Bool) break;
            std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 2 : digits, num);
            return buf;
        case 'D':
        case 'd':
            if (a.kind != FormatArg::Int) break;
            // The count is a minimum width filled with zeros: 7 with "D3" gives "007".
            std::snprintf(buf, sizeof buf, "%0*lld", digits < 0 ? 1 : digits, static_cast<long long>(a.i));
            return buf;
        case 'N':
        case 'n': {
            if (a.kind == FormatArg::Text || a.kind == FormatArg::Bool) break;
            std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 2 : digits, num);
            std::string s = buf;
            size_t dot = s.find('.');
            size_t end = dot == std::string::npos ? s.size() : dot;
            size_t start = (s[0] == '-') ? 1 : 0;
            // Works from the right so that the positions still to visit stay valid after an
            // insert. 1234567.5 is first "1234567.50" with end 7; commas go in at 4 and then 1,
            // giving "1,234,567.50". Stopping at start keeps a comma from following the minus
            // sign, as in "-123,456.00".
            for (long i = static_cast<long>(end) - 3; i > static_cast<long>(start); i -= 3)
                s.insert(static_cast<size_t>(i), ",");
            return s;
        }
        default:
            break;
    }
    switch (a.kind) {
        case FormatArg::Int:
            return std::to_string(a.i);
        case FormatArg::Float:
            // The argument was widened to double when stored. Narrowing it again restores the
            // original float, so 0.1f prints "0.1" and not the long digits of its double value.
            return floatText(static_cast<float>(a.d));
        case FormatArg::Double:
            return doubleText(a.d);
        case FormatArg::Text:
            return a.s;
        case FormatArg::Bool:
            return boolText(a.i != 0);
    }
    return {};
}

// Doubled braces are tested before placeholders, so "{{0}}" yields "{0}" as plain text. Argument
// text goes straight to the output and is not scanned again, so braces inside it are harmless to
// the parse.
std::string formatArgs(std::string_view p, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = p.find('}', i);
            // With no closing brace left, the rest of the pattern is copied as it stands.
            if (close == std::string_view::npos) {
                out += p.substr(i);
                break;
            }
            std::string_view inner = p.substr(i + 1, close - i - 1);
            std::string_view spec;
            size_t colon = inner.find(':');
            if (colon != std::string_view::npos) {
                spec = inner.substr(colon + 1);
                inner = inner.substr(0, colon);
            }
            int idx = -1;
            auto r = std::from_chars(inner.data(), inner.data() + inner.size(), idx);
            // The index must be a whole number with nothing around it and must name an existing
            // argument. "{}", "{ 0}" and "{0,5}" fail this test.
            if (r.ec != std::errc() || r.ptr != inner.data() + inner.size() || idx < 0 ||
                static_cast<size_t>(idx) >= args.size()) {
                out += p.substr(i, close - i + 1);  // left as written
            } else {
                out += argText(args[static_cast<size_t>(idx)], spec);
            }
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

namespace utf8 {
// The lead byte's high bits give the sequence length and its low bits start the code point; each
// continuation byte adds six bits. C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
std::u32string decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            n = 3;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            n = 4;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // A lead byte that asks for more bytes than remain ends the decoding with a single U+FFFD.
        if (i + n > s.size()) {
            out += U'\uFFFD';
            break;
        }
        bool bad = false;
        for (size_t k = 1; k < n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is looked at again as
        // a possible start.
        if (bad) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += n;
    }
    return out;
}

// Picks the byte count from the size of the code point, then writes six bits per continuation
// byte: U+20AC becomes E2 82 AC.
std::string encode(char32_t cp) {
    std::string o;
    if (cp < 0x80)
        o += static_cast<char>(cp);
    else if (cp < 0x800) {
        o += static_cast<char>(0xC0 | (cp >> 6));
        o += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        o += static_cast<char>(0xE0 | (cp >> 12));
        o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        o += static_cast<char>(0xF0 | (cp >> 18));
        o += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return o;
}
std::string encode(std::u32string_view s) {
    std::string o;
    for (char32_t c : s)
        o += encode(c);
    return o;
}
size_t length(std::string_view s) {
    return decode(s).size();
}
std::string prefix(std::string_view s, size_t n) {
    auto d = decode(s);
    // Text that is short enough is returned byte for byte, malformed bytes included. A cut text is
    // re-encoded, so malformed bytes in it come out as U+FFFD.
    if (n >= d.size()) return std::string(s);
    return encode(std::u32string_view(d).substr(0, n));
}

size_t charLength(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c < 0x80             ? 1
               : (c & 0xE0) == 0xC0 ? 2
               : (c & 0xF0) == 0xE0 ? 3
               : (c & 0xF8) == 0xF0 ? 4
                                    : 0;
    if (n == 0 || i + n > s.size()) return 0;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    // Indexed by n: the smallest code point that needs n bytes. C0 80 decodes to 0, which is below
    // 0x80, so that overlong form is refused.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
}  // namespace utf8

// The casts to unsigned char are required, since isspace is undefined for negative values, which
// bytes of 0x80 and up can be where char is signed.
std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}
// Bytes outside A to Z are left alone, so multi-byte UTF-8 characters survive.
std::string toLowerAscii(std::string_view s) {
    std::string o(s);
    for (char& c : o)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return o;
}
bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool endsWith(std::string_view s, std::string_view x) {
    // The size test must come first: without it the subtraction would wrap and substr would throw.
    return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}
// The loop runs one step past the end to emit the last piece. "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty search text would match at every position and the loop would not end.
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Steps over the inserted text, so replacing "a" by "aa" ends instead of matching its own
        // output.
        pos += to.size();
    }
    return s;
}
// from_chars accepts a leading minus but no plus, so the plus is removed by hand. Trailing
// characters ("12a") and values outside 32 bits fail, and out is written only on success.
bool parseInt32(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    if (s[0] == '+') {
        s.remove_prefix(1);
        if (s.empty() || s[0] == '-') return false;  // one sign only
    }
    int32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace engine
