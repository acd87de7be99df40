/*
 * Parses one flat JSON object in a single forward pass, with a cursor shared by the reading
 * methods. There are two grades of failure: a false return means the structure is lost and ends
 * the parse, while a filled BadValue spoils one key and leaves the cursor after the value, so the
 * loop in run can go on. Nested values are stepped over and refused, not stored.
 */
#include "engine/SaveFileParser.h"

#include <cstdint>
#include <optional>

#include "engine/Text.h"

namespace engine {

namespace {

// Where a value went wrong without the object around it being lost.
struct BadValue {
    // Worded to complete the sentence "the value of 'key' is ..." that run builds.
    std::string problem;
};

class Reader {
  public:
    explicit Reader(std::string_view t) : t_(t) {}

    bool run(SaveFileContents& out, std::string& reason) {
        // Editors that save UTF-8 with a byte-order mark: read past it.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
        skipSpace();
        if (!eat('{')) return fail(reason, "not a JSON object");
        skipSpace();
        // The empty object needs its own exit because the loop demands a key. For the same reason
        // a trailing comma fails: after the comma in {"a":1,} the loop finds '}' where a quote
        // must stand.
        if (eat('}')) return finish(reason);
        while (true) {
            skipSpace();
            // readString steps over the opening quote without looking at it, so the check has to
            // come first.
            if (peek() != '"') return fail(reason, "a key was expected");
            std::string key;
            std::optional<BadValue> badKey;
            if (!readString(key, badKey)) return fail(reason, "a key is not closed");
            skipSpace();
            if (!eat(':')) return fail(reason, "':' was expected after a key");
            skipSpace();
            std::optional<PrefValue> value;
            std::optional<BadValue> bad;
            if (!readValue(value, bad)) return fail(reason, "a value is cut short or unreadable");
            // The value was still read, to bring the cursor past it, but under an unreadable key
            // even a good value is refused.
            if (badKey) bad = BadValue{"a key that is not valid UTF-8 text"};
            if (bad) {
                // A repeated key may have stored a good value earlier: after {"a":1,"a":[]} no
                // value for a is left.
                out.values.erase(key);
                out.refused.push_back("the value of '" + printable(key) + "' is " + bad->problem);
                out.refusedKeys.push_back(key);
            } else {
                // The value is present here: readValue returns true either with bad filled or with
                // a value set.
                out.values[key] = std::move(*value);
            }
            skipSpace();
            if (eat(',')) continue;
            if (eat('}')) return finish(reason);
            return fail(reason, "',' or '}' was expected");
        }
    }

  private:
    bool finish(std::string& reason) {
        skipSpace();
        if (at_ != t_.size()) return fail(reason, "text follows the end of the object");
        return true;
    }
    bool fail(std::string& reason, const std::string& what) {
        // The offset counts from 0 and includes a byte-order mark if there was one.
        reason = "not valid JSON: " + what + " at byte " + std::to_string(at_);
        return false;
    }

    // The end of the text reads as '\0', which is none of the characters the callers look for, so
    // they need no end check of their own.
    char peek() const { return at_ < t_.size() ? t_[at_] : '\0'; }
    bool eat(char c) {
        if (peek() != c || at_ >= t_.size()) return false;
        ++at_;
        return true;
    }
    void skipSpace() {
        while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\t' || t_[at_] == '\n' || t_[at_] == '\r'))
            ++at_;
    }

    static void appendUtf8(std::string& s, uint32_t cp) { s += utf8::encode(static_cast<char32_t>(cp)); }

    size_t utf8Length(size_t i) const { return utf8::charLength(t_, i); }

    bool hex4(uint32_t& v) {
        if (at_ + 4 > t_.size()) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = t_[at_++];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            // Each digit shifts the earlier ones up by four bits: 00e9 gives 0, 0, 14 and then 14
            // * 16 + 9 = 233.
            v = v * 16 + static_cast<uint32_t>(d);
        }
        return true;
    }

    // At an opening quote. False only when the text ends before the closing
    // quote; a bad character or escape inside makes the text bad instead.
    bool readString(std::string& s, std::optional<BadValue>& bad) {
        ++at_;
        while (at_ < t_.size()) {
            char c = t_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                ++at_;
                if (at_ >= t_.size()) return false;
                char e = t_[at_++];
                switch (e) {
                    case '"':
                        s += '"';
                        break;
                    case '\\':
                        s += '\\';
                        break;
                    case '/':
                        s += '/';
                        break;
                    case 'b':
                        s += '\b';
                        break;
                    case 'f':
                        s += '\f';
                        break;
                    case 'n':
                        s += '\n';
                        break;
                    case 'r':
                        s += '\r';
                        break;
                    case 't':
                        s += '\t';
                        break;
                    case 'u': {
                        uint32_t cp = 0;
                        if (!hex4(cp)) {
                            // The break leaves only the switch. Reading goes on to the closing
                            // quote, so the keys after this text can still be read.
                            bad = BadValue{"not valid UTF-8 text"};
                            break;
                        }
                        if (cp >= 0xD800 && cp <= 0xDBFF && at_ + 1 < t_.size() && t_[at_] == '\\' &&
                            t_[at_ + 1] == 'u') {
                            at_ += 2;
                            uint32_t lo = 0;
                            if (hex4(lo) && lo >= 0xDC00 && lo <= 0xDFFF) {
                                appendUtf8(s, 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00));
                                break;
                            }
                            bad = BadValue{"not valid UTF-8 text"};
                            break;
                        }
                        if (cp >= 0xD800 && cp <= 0xDFFF) {
                            bad = BadValue{"not valid UTF-8 text"};
                            break;
                        }
                        appendUtf8(s, cp);
                        break;
                    }
                    default:
                        bad = BadValue{"not valid JSON text"};
                }
                continue;
            }
            // JSON wants control characters escaped. The cast matters where char is signed: bytes
            // from 0x80 up would be negative there and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                bad = BadValue{"not valid JSON text"};
                ++at_;
                continue;
            }
            size_t n = utf8Length(at_);
            if (n == 0) {
                // Kept raw, so a key can be named in the log.
                bad = BadValue{"not valid UTF-8 text"};
                s += c;
                ++at_;
                continue;
            }
            s.append(t_.data() + at_, n);
            at_ += n;
        }
        return false;
    }

    // Skips a nested array or object (strings inside it included).
    bool skipNested() {
        // The caller stands on an opening bracket, so the first step makes this 1. Both kinds of
        // bracket share the count: [{}] goes 1, 2, 1, 0 and ends just after the last bracket.
        int depth = 0;
        while (at_ < t_.size()) {
            char c = t_[at_];
            if (c == '"') {
                std::string ignored;
                std::optional<BadValue> b;
                // A bracket inside a text, as in ["]"], must not be counted, so the whole string
                // is read and dropped. Bad characters in it do not matter here, only a missing
                // closing quote does.
                if (!readString(ignored, b)) return false;
                continue;
            }
            ++at_;
            if (c == '[' || c == '{') ++depth;
            if (c == ']' || c == '}') {
                if (--depth == 0) return true;
            }
        }
        return false;
    }

    // Returns false when the end of the value cannot be found. Otherwise the cursor is past the
    // value, and either bad says why it is refused or value is set.
    bool readValue(std::optional<PrefValue>& value, std::optional<BadValue>& bad) {
        char c = peek();
        if (c == '"') {
            std::string s;
            if (!readString(s, bad)) return false;
            if (!bad) value = std::move(s);
            return true;
        }
        if (c == '[' || c == '{') {
            if (!skipNested()) return false;
            bad = BadValue{"neither an integer nor a text"};
            return true;
        }
        size_t start = at_;
        if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes in the characters of fractions and exponents too, so that 1.5e3 is refused as
            // one value instead of leaving .5e3 behind to break the object.
            while (at_ < t_.size() &&
                   (std::string_view("+-.eE0123456789").find(t_[at_]) != std::string_view::npos))
                ++at_;
            std::string_view tok = t_.substr(start, at_ - start);
            size_t digitsFrom = tok[0] == '-' ? 1 : 0;
            // A lone '-' has no digits after the sign and is therefore not an integer.
            bool integer = tok.size() > digitsFrom;
            for (size_t i = digitsFrom; i < tok.size() && integer; ++i)
                integer = tok[i] >= '0' && tok[i] <= '9';
            if (!integer) {
                bad = BadValue{"not an integer"};
                return true;
            }
            int64_t v = 0;
            for (size_t i = digitsFrom; i < tok.size(); ++i) {
                v = v * 10 + (tok[i] - '0');
                // Stops long before 64 bits could overflow, however many digits follow. 2147483648
                // itself must get through, because with a minus sign it is the smallest valid
                // value; anything larger is out of range with either sign.
                if (v > int64_t{INT32_MAX} + 1) break;
            }
            if (digitsFrom) v = -v;
            if (v < INT32_MIN || v > INT32_MAX) {
                bad = BadValue{"out of range"};
                return true;
            }
            value = static_cast<int32_t>(v);
            return true;
        }
        // true, false, null and other bare words.
        while (at_ < t_.size() && ((t_[at_] >= 'a' && t_[at_] <= 'z') || (t_[at_] >= 'A' && t_[at_] <= 'Z')))
            ++at_;
        // Not one letter was read, as in {"a":,}: there is no value to step over, so the object
        // itself is damaged.
        if (at_ == start) return false;
        bad = BadValue{"neither an integer nor a text"};
        return true;
    }

    // A key for a log line: bytes that are not UTF-8 shown as U+FFFD.
    std::string printable(const std::string& key) const {
        std::string out;
        for (size_t i = 0; i < key.size();) {
            size_t n = utf8::charLength(key, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                // Moves one byte on, so each bad byte gets its own mark and a valid character
                // after it is still shown.
                ++i;
            } else {
                out.append(key, i, n);
                i += n;
            }
        }
        return out;
    }

    // A view, not a copy: the caller's text must stay alive and unchanged while the reader runs.
    std::string_view t_;
    size_t at_ = 0;
};

}  // namespace

bool SaveFileParser::parse(std::string_view text, SaveFileContents& out, std::string& reason) {
    // Filled apart from out, so a file that fails halfway leaves the caller's contents untouched.
    SaveFileContents result;
    if (!Reader(text).run(result, reason)) return false;
    out = std::move(result);
    return true;
}

}  // namespace engine
