#pragma once
// Runs a parsed script against the front end, one command after the other,
// the way a person would play: pointer presses and releases over frames,
// keys, focus and pause, time away, restarts.
#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/FrontEnd.h"
#include "desktop/ScriptParser.h"
#include "engine/Log.h"

namespace desktop {

// Every log line of the run (across restarts), with a read mark for expect-log.
class LogWatch {
  public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    // Whether a line logged since the last call contains the text; moves the mark to the end.
    bool sawSinceMark(const std::string& text);
    const std::vector<engine::LogCapture::Line>& lines() const { return lines_; }

  private:
    int sink_;
    std::vector<engine::LogCapture::Line> lines_;
    size_t mark_ = 0;
};

class ScriptRunner {
  public:
    ScriptRunner(FrontEnd& front, std::string fileName, std::vector<ScriptCommand> commands);
    // 0 when every command held, 1 otherwise (the failing line and reason on stderr).
    int run();
    // The interactive mode: reads one command a line from `in` and runs it as it
    // arrives, answering each on `out` with one line, "ok" (with what `guide` and
    // `dump -` give back after it) or "error: reason". Ends at quit or at the end
    // of the input; 0 when every command held, 1 otherwise.
    int runInteractive(std::istream& in, std::ostream& out);
    // Runs one command; false with the reason when it did not hold. `answer`
    // gets what guide and dump - give back.
    bool execute(const ScriptCommand& c, std::string& failure, std::string& answer);

  private:
    bool dragBetween(const ScriptCommand& c, std::string& failure);
    // "X Y PATH" of the guide a player can see and tap, "covered X Y PATH" when
    // the only guides shown are under something else, or "none".
    std::string guideAnswer();
    bool frames(int64_t n, std::string& failure);
    // A gesture's result: false, with the reason, when the run stopped on the way.
    bool held(bool ranOn, std::string& failure);
    bool tapAt(engine::Vec2 p, std::string& failure);

    FrontEnd& front_;
    std::string file_;
    std::vector<ScriptCommand> commands_;
    LogWatch log_;
    bool quit_ = false;
};

}  // namespace desktop
