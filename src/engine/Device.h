#pragma once
// The device: language, local clock, screen. Everything is settable so tests
// and the headless front end can fix it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Changes.h"
#include "engine/Math.h"

namespace engine {

enum class Language {
    Korean,
    English,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Spanish,
    Thai,
    Vietnamese,
    French,
    Other
};
// "Korean", "English", ..., "Unknown" for other.
const char* languageName(Language l);
// Codes of the front end: ko, en, ja, zh-Hans, zh-Hant, es, th, vi, fr.
std::optional<Language> languageFromCode(std::string_view code);

// A point in time as 100 ns ticks since 0001-01-01 00:00:00 of its own clock
// (local or UTC: the caller knows which).
struct DateTime {
    int64_t ticks = 0;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((ticks / (kTicksPerSecond * 3600)) % 24); }
    int minute() const { return static_cast<int>((ticks / (kTicksPerSecond * 60)) % 60); }
    int second() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
    DateTime addSeconds(double s) const { return {ticks + static_cast<int64_t>(s * kTicksPerSecond)}; }
    DateTime addMinutes(double m) const { return addSeconds(m * 60); }
    // Whole seconds from `earlier` to this, truncated toward zero (negative when earlier is later).
    int64_t secondsSince(DateTime earlier) const { return (ticks - earlier.ticks) / kTicksPerSecond; }
    double totalSecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
    }
    auto operator<=>(const DateTime&) const = default;

    // Patterns with yyyy, MM, dd, HH, mm, ss and literal characters.
    std::string format(std::string_view pattern) const;
    static std::optional<DateTime> parse(std::string_view text, std::string_view pattern);
};

class Device {
  public:
    Language language() const { return language_; }
    void setLanguage(Language l) { language_ = l; }

    // Local clock: UTC now plus the offset. A fixed clock stays where it is set
    // (tests, headless runs); the real clock follows the system.
    DateTime utcNow() const;
    DateTime now() const { return {utcNow().ticks + offsetTicks()}; }
    int64_t utcOffsetSeconds() const { return offsetSeconds_; }
    int64_t offsetTicks() const { return offsetSeconds_ * DateTime::kTicksPerSecond; }
    void setUtcOffsetSeconds(int64_t s) { offsetSeconds_ = s; }
    // Fixes the clock at a local time (may move backwards).
    void setLocalNow(DateTime local) { fixedUtc_ = DateTime{local.ticks - offsetTicks()}; }
    void advanceClock(double seconds);
    void useSystemClock();
    bool fixedClock() const { return fixedUtc_.has_value(); }

    // The saved form of a local time: bits 0..61 hold UTC ticks, bit 63 marks
    // local time, so the value is negative. Read back with the current offset.
    int64_t toBinaryLocal(DateTime local) const;
    DateTime fromBinary(int64_t data) const;
    // 1970-01-01 00:00 UTC in local time.
    DateTime unixEpochLocal() const;

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    // Also puts the safe area back to the whole screen.
    void setScreenSize(int w, int h) {
        if (w != screenW_ || h != screenH_) detail::visualChanged();
        screenW_ = w;
        screenH_ = h;
        safeArea_ = Rect(0, 0, float(w), float(h));
    }
    float dpi() const { return dpi_; }
    void setDpi(float d) { dpi_ = d; }
    Rect safeArea() const { return safeArea_; }
    void setSafeArea(Rect r) { safeArea_ = r; }

  private:
    Language language_ = Language::English;
    int64_t offsetSeconds_ = 0;
    std::optional<DateTime> fixedUtc_;
    // A landscape phone at 16:9; the desktop and the tests may set another shape.
    int screenW_ = 1920, screenH_ = 1080;
    float dpi_ = 320;
    Rect safeArea_{0, 0, 1920, 1080};
};

}  // namespace engine
