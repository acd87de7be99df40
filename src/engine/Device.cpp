/*
 * Supplies the device's clock, calendar arithmetic and language names. Dates are counts of 100 ns
 * ticks; fromParts() turns a calendar date into days and then ticks, and the getters and format()
 * go back through civilFromDays(). The device holds time in UTC and adds the offset for local
 * time, so changing the offset moves the local clock but not the instant. Saved times follow the
 * same rule.
 */
#include "engine/Device.h"

#include <chrono>
#include <cstdio>

namespace engine {

const char* languageName(Language l) {
    switch (l) {
        case Language::Korean:
            return "Korean";
        case Language::English:
            return "English";
        case Language::Japanese:
            return "Japanese";
        case Language::ChineseSimplified:
            return "ChineseSimplified";
        case Language::ChineseTraditional:
            return "ChineseTraditional";
        case Language::Spanish:
            return "Spanish";
        case Language::Thai:
            return "Thai";
        case Language::Vietnamese:
            return "Vietnamese";
        case Language::French:
            return "French";
        case Language::Other:
            return "Unknown";
    }
    return "Unknown";
}

// Codes match exactly, including case; a bare "zh" gives no language, since the script must be
// named.
std::optional<Language> languageFromCode(std::string_view c) {
    if (c == "ko") return Language::Korean;
    if (c == "en") return Language::English;
    if (c == "ja") return Language::Japanese;
    if (c == "zh-Hans") return Language::ChineseSimplified;
    if (c == "zh-Hant") return Language::ChineseTraditional;
    if (c == "es") return Language::Spanish;
    if (c == "th") return Language::Thai;
    if (c == "vi") return Language::Vietnamese;
    if (c == "fr") return Language::French;
    return std::nullopt;
}

// Days from 0001-01-01 (proleptic Gregorian) to the given date.
static int64_t daysFromCivil(int y, int m, int d) {
    // Days before each month in a common year; the leap day is added separately from March on.
    static const int cum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    // Whole years before this one, with their leap days, then the days within this year. For
    // 1970-01-01: 1969 * 365 + 492 - 19 + 4 = 719162.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cum[m - 1] + (d - 1);
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (leap && m > 2) days += 1;
    return days;
}

// The inverse of daysFromCivil(). Counting years from March puts the leap day at the end of a
// year, so month lengths follow one formula. For 719162: z is 719468, era 4, doe 135080, yoe 369,
// doy 306 and mp 10, which gives 1970-01-01.
static void civilFromDays(int64_t days, int& y, int& m, int& d) {
    // Shift to the 0000-03-01 based algorithm.
    int64_t z = days + 306;  // days since 0000-03-01
    // 146097 is the number of days in 400 Gregorian years, after which the calendar repeats.
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t yy = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they need one year more.
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

// Nothing is range-checked here: the month indexes a table and must be 1 to 12. parse() checks its
// values before calling.
DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = daysFromCivil(year, month, day);
    return {(days * 86400 + hour * 3600 + minute * 60 + second) * kTicksPerSecond};
}

int DateTime::year() const {
    int y, m, d;
    civilFromDays(ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    civilFromDays(ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    civilFromDays(ticks / kTicksPerDay, y, m, d);
    return d;
}

// Tokens are case-sensitive (MM is the month, mm the minute) and there is no escape for them.
// Other characters, such as a single M, are copied as they are.
std::string DateTime::format(std::string_view pattern) const {
    int y, mo, d;
    civilFromDays(ticks / kTicksPerDay, y, mo, d);
    std::string out;
    char buf[16];
    for (size_t i = 0; i < pattern.size();) {
        auto take = [&](std::string_view tok) { return pattern.substr(i, tok.size()) == tok; };
        if (take("yyyy")) {
            std::snprintf(buf, sizeof buf, "%04d", y);
            out += buf;
            i += 4;
        } else if (take("MM") || take("dd") || take("HH") || take("mm") || take("ss")) {
            int v = take("MM") ? mo : take("dd") ? d : take("HH") ? hour() : take("mm") ? minute() : second();
            std::snprintf(buf, sizeof buf, "%02d", v);
            out += buf;
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

// Reads fixed-width fields: "07" fits HH, "7" doesn't. Fields the pattern lacks keep their
// defaults, so a pattern with just HH:mm yields a time on 0001-01-01.
std::optional<DateTime> DateTime::parse(std::string_view text, std::string_view pattern) {
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    size_t t = 0;
    auto digits = [&](size_t n, int& out) {
        if (t + n > text.size()) return false;
        int v = 0;
        for (size_t k = 0; k < n; ++k) {
            char c = text[t + k];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        t += n;
        return true;
    };
    for (size_t i = 0; i < pattern.size();) {
        auto take = [&](std::string_view tok) { return pattern.substr(i, tok.size()) == tok; };
        bool ok = true;
        if (take("yyyy")) {
            ok = digits(4, y);
            i += 4;
        } else if (take("MM")) {
            ok = digits(2, mo);
            i += 2;
        } else if (take("dd")) {
            ok = digits(2, d);
            i += 2;
        } else if (take("HH")) {
            ok = digits(2, h);
            i += 2;
        } else if (take("mm")) {
            ok = digits(2, mi);
            i += 2;
        } else if (take("ss")) {
            ok = digits(2, s);
            i += 2;
        } else {
            ok = t < text.size() && text[t] == pattern[i];
            ++t;
            ++i;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the pattern makes the whole parse fail.
    if (t != text.size()) return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table allows 29 days in February; common years are cut to 28 here. 1900-02-29 is
    // refused, 2000-02-29 accepted.
    if (d > mdays[mo - 1] || (mo == 2 && !leap && d > 28)) return std::nullopt;
    return fromParts(y, mo, d, h, mi, s);
}

DateTime Device::utcNow() const {
    if (fixedUtc_) return *fixedUtc_;
    using namespace std::chrono;
    // Microseconds since 1970 times 10 are 100 ns ticks; adding the ticks of 1970-01-01 moves them
    // to the year 1 origin.
    auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return {DateTime::fromParts(1970, 1, 1).ticks + since * 10};
}

void Device::advanceClock(double seconds) {
    // The first call freezes the system time; from then on the clock moves by these calls or
    // setLocalNow() until useSystemClock().
    if (!fixedUtc_) fixedUtc_ = utcNow();
    fixedUtc_ = fixedUtc_->addSeconds(seconds);
}

void Device::useSystemClock() {
    fixedUtc_.reset();
}

namespace {
// The low 62 bits carry ticks, bit 63 marks local time, and the ceiling is 2^62, one above the
// largest value the mask can hold.
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
}  // namespace

int64_t Device::toBinaryLocal(DateTime local) const {
    int64_t t = local.ticks - offsetTicks();
    // Near the year 1 an offset ahead of UTC makes the UTC ticks negative. At +9 hours, 0001-01-01
    // 00:00 gives -324000000000, stored as 2^62 minus that amount.
    if (t < 0) t += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(t) | kLocalMask);
}

DateTime Device::fromBinary(int64_t data) const {
    auto u = static_cast<uint64_t>(data);
    int64_t t = static_cast<int64_t>(u & static_cast<uint64_t>(kTicksMask));
    if (u & kLocalMask) {
        // Values within a day of the ceiling are such wrapped negatives and are shifted back below
        // zero before the offset is added. Unmarked values skip both steps and return their ticks
        // unchanged.
        if (t > kTicksCeiling - DateTime::kTicksPerDay) t -= kTicksCeiling;
        return {t + offsetTicks()};
    }
    return {t};
}

DateTime Device::unixEpochLocal() const {
    return {DateTime::fromParts(1970, 1, 1).ticks + offsetTicks()};
}

}  // namespace engine
