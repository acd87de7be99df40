#pragma once
// The driver's script: one command a line, arguments separated by spaces,
// double quotes around an argument with spaces (\" \\ and \n inside quotes).
// Blank lines and lines starting with '#' are skipped.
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
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Wait;
    int line = 0;                 // 1-based line in the file
    std::string name;             // the command word as written
    std::vector<double> numbers;  // numeric arguments in written order
    std::string text;             // PATH, FILE, NAME, TEXT or KEY
    std::string value;            // TEXT of expect-text, VALUE of expect-pref
    bool flag = false;            // on/off, true/false
    engine::Key key = engine::Key::None;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first bad line; commands are then incomplete
};

ParsedScript parseScript(std::string_view text);

// Splits one line into arguments; false with a reason on an unterminated quote.
bool tokenizeLine(std::string_view line, std::vector<std::string>& out, std::string& error);

// Parses a whole decimal number ("1", "-2.5", "+30"); rejects trailing text, nan and inf.
bool parseNumber(std::string_view text, double& out);

}  // namespace desktop
