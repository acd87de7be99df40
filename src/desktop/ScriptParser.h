#pragma once
// The driver's script: one command a line, arguments separated by spaces,
// double quotes around an argument with spaces (\" \\ and \n inside quotes).
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace desktop {

enum class CommandKind {
    Wait,
    Frames,
    Tap,
    TapWorld,
    TapObject,
    Drag,
    Pinch,
    Scroll,
    Key,
    Click,
    Focus,
    Pause,
    Clock,
    Restart,
    Quit,
    Screenshot,
    Dump,
    ExpectScene,
    ExpectActive,
    ExpectText,
    ExpectLog,
    ExpectPref,
    LoadScene,
    Set,
    SetText,
    DragObject,
    Guide,
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Wait;
    int64_t line = 0;             // 1-based line in the file
    std::string name;             // the command word as written
    std::vector<double> numbers;  // numeric arguments in written order
    std::string text;             // PATH, FILE, NAME, TEXT or KEY
    std::string value;            // the second text: TEXT, VALUE or TO
    bool flag = false;            // on/off, true/false
    engine::Key key = engine::Key::None;
};

struct ScriptError {
    int64_t line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first bad line; commands are then incomplete
};

ParsedScript parseScript(std::string_view text);

// Limits on what a script may hold, so that a file that never ends
// (/dev/zero, say) is refused instead of read until memory runs out.
inline constexpr size_t kMaxScriptBytes = 4u << 20;
inline constexpr size_t kMaxScriptLineBytes = 4096;
// The whole text of a script file; false with the reason (which names the
// file) when it cannot be read or is longer than kMaxScriptBytes.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);
// One line of the standard input, without its end: false at the end of the
// input, or with `tooLong` set once kMaxScriptLineBytes pass without an end.
bool readScriptLine(std::istream& in, std::string& line, bool& tooLong);

// One line on its own, as the interactive mode reads them: nullopt for a blank
// or comment line, else the command or the reason it is refused.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;  // empty when the line is good
};
ParsedLine parseLine(std::string_view line, int64_t lineNo);

// Splits one line into arguments; false with a reason on an unterminated quote.
bool tokenizeLine(std::string_view line, std::vector<std::string>& out, std::string& error);

// Parses a whole decimal number ("1", "-2.5", "+30"); rejects trailing text, nan and inf.
bool parseNumber(std::string_view text, double& out);

}  // namespace desktop
