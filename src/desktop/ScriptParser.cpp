/*
 * Turns script text into typed commands, guided by a table with one row per command word. A script
 * is cut into lines, each line into words; the first word picks the row, and the row's letters say
 * how the remaining words are checked and stored. The first error ends the parse and is reported
 * with its line number. The two readers at the end fetch text from a file or a stream and stop at
 * a byte limit, so endless input cannot fill memory.
 */
#include "desktop/ScriptParser.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "desktop/KeyNames.h"
#include "engine/Text.h"

namespace desktop {

namespace {

// Argument kinds: x coordinate or signed amount, p non-negative seconds or
// distance, i non-negative integer, c signed clock seconds, I 32-bit integer,
// t text, s text that may be empty, o on|off, b true|false, k key name.
struct Spec {
    const char* word;
    CommandKind kind;
    // One letter per argument, in order, so the length of this string is also the number of
    // arguments the command takes.
    const char* args;
    const char* usage;
};

// Bounds that keep every later sum and conversion of a number finite and in
// range: screen points and distances well past any screen, waits of up to
// eleven days, clock moves of up to three centuries at a time.
constexpr double kMostCoordinate = 1e6;
constexpr double kMostSeconds = 1e6;
constexpr double kMostCount = 1e9;
constexpr double kMostClockSeconds = 1e10;

// A row's letters also fix where values land. Numbers are appended in order: "xxxxp" puts the
// coordinates in numbers[0] to [3] and the seconds in [4]. The first text goes to text and a later
// one to value, so a row can hold two texts at most; a key name takes text as well, and there is a
// single flag.
constexpr std::array kSpecs{
    Spec{"wait", CommandKind::Wait, "p", "wait S"},
    Spec{"frames", CommandKind::Frames, "i", "frames N"},
    Spec{"tap", CommandKind::Tap, "xx", "tap X Y"},
    Spec{"tapworld", CommandKind::TapWorld, "xx", "tapworld X Y"},
    Spec{"tap-object", CommandKind::TapObject, "t", "tap-object PATH"},
    Spec{"drag", CommandKind::Drag, "xxxxp", "drag X1 Y1 X2 Y2 S"},
    Spec{"drag-object", CommandKind::DragObject, "ttp", "drag-object FROM TO S"},
    Spec{"pinch", CommandKind::Pinch, "xxppp", "pinch CX CY D1 D2 S"},
    Spec{"scroll", CommandKind::Scroll, "x", "scroll DY"},
    Spec{"key", CommandKind::Key, "k", "key NAME"},
    Spec{"click", CommandKind::Click, "t", "click PATH"},
    Spec{"focus", CommandKind::Focus, "o", "focus on|off"},
    Spec{"pause", CommandKind::Pause, "o", "pause on|off"},
    Spec{"clock", CommandKind::Clock, "c", "clock +S"},
    Spec{"restart", CommandKind::Restart, "", "restart"},
    Spec{"quit", CommandKind::Quit, "", "quit"},
    Spec{"load-scene", CommandKind::LoadScene, "t", "load-scene NAME"},
    Spec{"set", CommandKind::Set, "tI", "set KEY INT"},
    Spec{"set-text", CommandKind::SetText, "ts", "set-text KEY TEXT"},
    Spec{"screenshot", CommandKind::Screenshot, "t", "screenshot FILE"},
    Spec{"dump", CommandKind::Dump, "t", "dump FILE"},
    Spec{"guide", CommandKind::Guide, "", "guide"},
    Spec{"expect-scene", CommandKind::ExpectScene, "t", "expect-scene NAME"},
    Spec{"expect-active", CommandKind::ExpectActive, "tb", "expect-active PATH true|false"},
    Spec{"expect-text", CommandKind::ExpectText, "tt", "expect-text PATH TEXT"},
    Spec{"expect-log", CommandKind::ExpectLog, "t", "expect-log TEXT"},
    Spec{"expect-pref", CommandKind::ExpectPref, "tt", "expect-pref KEY VALUE"},
};

// Prints a limit briefly: 1e6 comes out as "1e+06".
std::string shortNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Fills cmd while it checks, so after a false return cmd may be half filled; parseLine then drops
// it.
bool parseArgs(const Spec& spec, const std::vector<std::string>& words, ScriptCommand& cmd,
               std::string& error) {
    std::string_view kinds = spec.args;
    // words[0] is the command itself. The list must not be empty, or this subtraction would wrap
    // around; parseLine sees to that by returning early on blank lines.
    size_t given = words.size() - 1;
    if (given != kinds.size()) {
        error = std::string(spec.word) + " takes " + std::to_string(kinds.size()) + " argument" +
                (kinds.size() == 1 ? "" : "s") + " (" + spec.usage + "), got " + std::to_string(given);
        return false;
    }
    bool firstText = true;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string& w = words[i + 1];
        switch (kinds[i]) {
            case 'x':
            case 'p':
            case 'i':
            case 'c': {
                double v = 0;
                if (!parseNumber(w, v)) {
                    error = quoted(w) + " is not a number (" + spec.usage + ")";
                    return false;
                }
                if ((kinds[i] == 'p' || kinds[i] == 'i') && v < 0) {
                    error = quoted(w) + " must not be negative (" + spec.usage + ")";
                    return false;
                }
                // Tests the value and not the spelling: "3.0" passes as 3, "2.5" is refused.
                if (kinds[i] == 'i' && v != std::floor(v)) {
                    error = quoted(w) + " is not a whole number (" + spec.usage + ")";
                    return false;
                }
                double most = kinds[i] == 'x'   ? kMostCoordinate
                              : kinds[i] == 'p' ? kMostSeconds
                              : kinds[i] == 'i' ? kMostCount
                                                : kMostClockSeconds;
                // The limit itself is allowed: a coordinate of 1000000 passes, 1000001 does not.
                if (std::fabs(v) > most) {
                    error = quoted(w) + " is out of range: at most " + shortNumber(most) +
                            (kinds[i] == 'x' || kinds[i] == 'c' ? " either way" : "") + " (" + spec.usage +
                            ")";
                    return false;
                }
                cmd.numbers.push_back(v);
                break;
            }
            case 'I': {
                int32_t v = 0;
                // Has its own parser and no kMostCount check, since that limit would cut off valid
                // values such as 2147483647. A double holds every 32-bit integer exactly.
                if (!engine::parseInt32(w, v)) {
                    error = quoted(w) + " is not a 32-bit integer (" + spec.usage + ")";
                    return false;
                }
                cmd.numbers.push_back(v);
                break;
            }
            // Unlike 't', takes an empty word, which a script can write only as "" in quotes. That
            // is how set-text stores an empty text.
            case 's':
                (firstText ? cmd.text : cmd.value) = w;
                firstText = false;
                break;
            case 't':
                if (w.empty()) {
                    error = std::string("empty argument (") + spec.usage + ")";
                    return false;
                }
                (firstText ? cmd.text : cmd.value) = w;
                firstText = false;
                break;
            case 'o':
                if (w != "on" && w != "off") {
                    error = std::string(spec.word) + " takes on or off, not " + quoted(w);
                    return false;
                }
                cmd.flag = w == "on";
                break;
            case 'b':
                if (w != "true" && w != "false") {
                    error = std::string(spec.word) + " expects true or false, not " + quoted(w);
                    return false;
                }
                cmd.flag = w == "true";
                break;
            case 'k': {
                auto k = keyFromName(w);
                if (!k) {
                    error = "unknown key " + quoted(w) +
                            " (Escape or Back, Space, Return, Plus, Minus, 0-9, A-Z...)";
                    return false;
                }
                cmd.key = *k;
                // The name as typed is kept beside the key code.
                cmd.text = w;
                break;
            }
        }
    }
    return true;
}

}  // namespace

// Reads plain decimal notation, whatever the locale, and leaves out untouched on failure.
bool parseNumber(std::string_view text, double& out) {
    std::string_view s = text;
    // from_chars takes a minus sign but no plus, so the plus in "+60" has to go first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // The whole word must be used up: in "1e5" the fixed format stops at the e, so it is refused.
    // from_chars also reads "inf" and "nan", which the last test turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Splits at spaces and tabs; double quotes keep blanks inside one word. On failure out still holds
// the words found before the fault.
bool tokenizeLine(std::string_view line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (i < line.size()) {
        while (i < line.size() && space(line[i]))
            ++i;
        // Blanks at the end of the line add no empty word.
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Inside quotes a backslash is special only before a quote, a backslash or an n.
                // Before any other character it stays as written, so "a\tb" keeps its backslash
                // and its t. Outside quotes it is an ordinary character.
                if (c == '\\' && i < line.size()) {
                    char n = line[i];
                    if (n == '"' || n == '\\') {
                        word += n;
                        ++i;
                        continue;
                    }
                    if (n == 'n') {
                        word += '\n';
                        ++i;
                        continue;
                    }
                }
                word += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            // Refuses "a"b, which could be meant as one argument or as two.
            if (i < line.size() && !space(line[i])) {
                error = "a closing quote must end the argument";
                return false;
            }
        } else {
            while (i < line.size() && !space(line[i])) {
                if (line[i] == '"') {
                    error = "a quote inside an unquoted argument";
                    return false;
                }
                word += line[i++];
            }
        }
        // Reached for "" too, which gives an empty word and so still counts as an argument.
        out.push_back(std::move(word));
    }
    return true;
}

// Has three outcomes: an error, a command, or neither for a blank line or a comment.
ParsedLine parseLine(std::string_view line, int64_t lineNo) {
    ParsedLine result;
    // Checked before any splitting, so an overlong comment is an error as well.
    if (line.size() > kMaxScriptLineBytes) {
        result.error = "the line is " + std::to_string(line.size()) + " bytes long, more than the " +
                       std::to_string(kMaxScriptLineBytes) + " bytes a script line may hold";
        return result;
    }
    // Lines are split at '\n' alone, so a CRLF file leaves a '\r' that would otherwise stick to
    // the last argument.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character after blanks; further on it belongs to an
    // argument. Past this test the line has at least one word, which words.front() below relies
    // on.
    if (first == std::string_view::npos || line[first] == '#') return result;
    std::vector<std::string> words;
    if (!tokenizeLine(line, words, result.error)) return result;

    const Spec* spec = nullptr;
    for (const Spec& s : kSpecs)
        if (words.front() == s.word) spec = &s;
    if (!spec) {
        result.error = "unknown command " + quoted(words.front());
        return result;
    }
    ScriptCommand cmd;
    cmd.kind = spec->kind;
    cmd.line = lineNo;
    cmd.name = spec->word;
    if (!parseArgs(*spec, words, cmd, result.error)) return result;
    result.command = std::move(cmd);
    return result;
}

// On an error the commands parsed before it are still in the result, so the error has to be looked
// at first.
ParsedScript parseScript(std::string_view text) {
    ParsedScript result;
    // A UTF-8 byte order mark would otherwise become part of the first command word.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Lines count from 1, so a quitLine of 0 means no quit has been seen.
    int64_t lineNo = 0, quitLine = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // After the last line pos goes one past the size, which ends the loop. "quit\n" has 5
        // bytes: pos goes to 5, an empty second line is parsed to nothing, and pos becomes 6.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        ParsedLine parsed = parseLine(line, lineNo);
        if (!parsed.error.empty()) {
            result.error = ScriptError{lineNo, parsed.error};
            return result;
        }
        // Comes before the quit test, so blank lines and comments may follow quit.
        if (!parsed.command) continue;
        // The game is gone after quit: a later line would be skipped, and an
        // expectation skipped must not pass as held.
        if (quitLine) {
            result.error =
                ScriptError{lineNo, "nothing can follow quit (line " + std::to_string(quitLine) + ")"};
            return result;
        }
        if (parsed.command->kind == CommandKind::Quit) quitLine = lineNo;
        result.commands.push_back(std::move(*parsed.command));
    }
    return result;
}

}  // namespace desktop

namespace desktop {

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    // Never more than one byte past the limit: a device or a pipe may not end.
    std::string buf(64 * 1024, '\0');
    while (text.size() <= kMaxScriptBytes) {
        // Asks for at least 1 byte each time, because the loop runs only while text is within the
        // limit. A result of 0 therefore means the end of the input.
        ssize_t n = ::read(fd, buf.data(), std::min(buf.size(), kMaxScriptBytes + 1 - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read the script " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    // The one extra byte tells a script that exactly fills the limit, which is accepted, from a
    // longer one.
    if (text.size() > kMaxScriptBytes) {
        error = "the script " + path + " is longer than the " + std::to_string(kMaxScriptBytes) +
                " bytes a script may hold";
        text.clear();
        return false;
    }
    return true;
}

// Returns false both at the end of the input and for an overlong line; tooLong tells them apart. A
// '\r' stays in the line and counts towards its length.
bool readScriptLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* sb = in.rdbuf();
    for (;;) {
        // Reads the buffer directly, so a line that reaches the end of the input sets eofbit but
        // not failbit.
        const int c = sb->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline is still delivered; the call after it finds nothing
            // and returns false.
            return !line.empty();
        }
        if (c == '\n') return true;
        // A line of exactly the limit passes if a newline or the end comes next. Otherwise the
        // byte just read is dropped and the rest of the line stays in the stream, so a further
        // call would start in the middle of it.
        if (line.size() == kMaxScriptLineBytes) {
            tooLong = true;
            return false;
        }
        line += static_cast<char>(c);
    }
}

}  // namespace desktop
