/*
 * Sends each line of text to stderr and to the registered sinks, all kept in one process-wide
 * state. The level filters only the console; sinks get the line whatever its level, after the
 * console and in the order they were added. LogCapture is itself such a sink: it registers on
 * construction, gathers lines for its queries and unregisters on destruction.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    int next = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
};
// Built on first use, so static objects elsewhere can log during their own initialisation.
Sinks& sinks() {
    static Sinks s;
    return s;
}
}  // namespace

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    std::string line(text);
    auto& s = sinks();
    if (s.console && level >= s.consoleLevel)
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    // A sink may add or remove sinks while it runs, which would invalidate iterators into the list
    // itself. One removed meanwhile still gets this line.
    auto copy = s.list;
    for (auto& [id, sink] : copy)
        sink(level, line);
}

int Log::addSink(Sink sink) {
    auto& s = sinks();
    s.list.push_back({s.next, std::move(sink)});
    // Ids are not reused: after adding 1 and 2 and removing 1, the next is 3.
    return s.next++;
}

void Log::removeSink(int id) {
    // An unknown id removes nothing.
    auto& l = sinks().list;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void Log::setConsole(bool on) {
    sinks().console = on;
}

bool Log::console() {
    return sinks().console;
}

void Log::setConsoleLevel(LogLevel least) {
    sinks().consoleLevel = least;
}

LogLevel Log::consoleLevel() {
    return sinks().consoleLevel;
}

bool Log::listening(LogLevel level) {
    const Sinks& s = sinks();
    return (s.console && level >= s.consoleLevel) || !s.list.empty();
}

// The sink holds this object's address, so the capture must not be copied.
LogCapture::LogCapture()
    : id_(Log::addSink([this](LogLevel l, const std::string& t) {
          lines_.push_back({l, t});
      })) {}
LogCapture::~LogCapture() {
    Log::removeSink(id_);
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}
bool LogCapture::contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}
// Matches whole lines, unlike contains: "disk" does not count "disk full".
size_t LogCapture::count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}
std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        out.push_back(l.text);
    return out;
}

}  // namespace engine
