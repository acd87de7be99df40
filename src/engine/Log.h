#pragma once
// Process-wide log with levels and sinks (UTF-8 text).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* levelName(LogLevel l);

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Console output on stderr (on by default; tests turn it off).
    static void setConsole(bool on);
    static bool console();
    // The least level the console shows (Info by default); sinks get every line.
    static void setConsoleLevel(LogLevel least);
    static LogLevel consoleLevel();
    // Whether a line of this level would go anywhere (the console or a sink):
    // lines that are costly to put together can be skipped when nobody reads them.
    static bool listening(LogLevel level = LogLevel::Info);
};

// Records every line while alive (tests).
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    size_t count(std::string_view text) const;
    std::vector<std::string> texts() const;
    void clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace engine
