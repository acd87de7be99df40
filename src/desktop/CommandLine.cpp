/*
 * Turns the program's arguments into an Options value, or into an error message at the first
 * argument it can't accept. One pass handles plain switches first, then options that take a value,
 * converting each value with strict helpers that refuse trailing characters. Checks that involve
 * several options wait until the pass is over, so the order of the arguments doesn't matter to
 * them. Nothing is opened or started here; the result only describes what was asked for.
 */
#include "desktop/CommandLine.h"

#include <charconv>
#include <cmath>

#include "desktop/ScriptParser.h"
#include "engine/Text.h"

namespace desktop {

namespace {

// The shapes the interface is laid out for: a 16:9 screen up to a 21:9 one.
constexpr double kNarrowest = 16.0 / 9.0, kWidest = 21.0 / 9.0;

// Accepts a whole decimal number from 0 to the int64_t maximum. from_chars skips no spaces and
// takes no plus sign, reports empty or overflowing text through ec, and stops at the first foreign
// character, so "12a" fails the end test. out changes only on success.
bool parseCount(const std::string& s, int64_t& out) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return false;
    out = v;
    return true;
}

// Works like parseCount over the full unsigned 64-bit range. from_chars takes no minus sign for an
// unsigned type, so "-1" is refused instead of wrapping to a huge seed.
bool parseSeed(const std::string& s, uint64_t& out) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// "WxH" or "W:H", a landscape shape from 16:9 to 21:9; the screen keeps its
// height of 1080 pixels and takes the width of that shape.
bool parseScreen(const std::string& s, int& width) {
    // Either separator gives the same result because only the ratio counts: "2340x1080" and
    // "19.5:9" both mean a width of 2340.
    size_t sep = s.find_first_of("x:");
    if (sep == std::string::npos) return false;
    double w = 0, h = 0;
    if (!parseNumber(engine::trim(s.substr(0, sep)), w) || !parseNumber(engine::trim(s.substr(sep + 1)), h))
        return false;
    // Rules out a division by zero before the ratio is taken.
    if (w <= 0 || h <= 0) return false;
    double ratio = w / h;
    // The small tolerance lets rounded decimals through: "2.333:1" is just under 21:9, and
    // "1.777:1" is accepted although it is slightly narrower than 16:9.
    if (ratio < kNarrowest - 1e-3 || ratio > kWidest + 1e-3) return false;
    // For 19.5:9 the ratio is 2.1667, and 1080 times that rounds to 2340.
    width = static_cast<int>(std::lround(Options::kScreenHeight * ratio));
    return true;
}

// "X,Y,W,H" inside a screen of the given width, with a width and height above 0.
bool parseSafeArea(const std::string& s, int screenWidth, engine::Rect& out) {
    std::vector<std::string> parts = engine::split(s, ',');
    if (parts.size() != 4) return false;
    double v[4];
    for (int i = 0; i < 4; ++i)
        if (!parseNumber(engine::trim(parts[i]), v[i])) return false;
    // The far edges may touch the screen's edges, so 0,0,1920,1080 is valid on a 1920-pixel
    // screen. The sums are checked as doubles, before the values are narrowed to float.
    if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > screenWidth ||
        v[1] + v[3] > Options::kScreenHeight)
        return false;
    out = engine::Rect(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
    return true;
}

}  // namespace

// One string literal with static lifetime, so the caller must not free it. The option names,
// ranges and language codes are written out by hand here and again in the parser's messages, so a
// change to an option has to be made in both.
const char* usageText() {
    return "Usage: hamlet [options]\n"
           "  --headless               no window; fixed frame time, software rendering\n"
           "  --dt S                   frame time of headless and scripted runs (default 1/60)\n"
           "  --seed N                 random seed\n"
           "  --language CODE          the device's language: ko, en, ja, zh-Hans, zh-Hant, es, th, vi, fr\n"
           "                           (the texts stay English; ko counts construction times in Korean\n"
           "                           units, and where consent is required the advert-not-ready popup\n"
           "                           follows the language; README has the details)\n"
           "  --clock \"yyyy-MM-dd HH:mm:ss\"  local device time at launch\n"
           "  --log FILE               write every log line with its level\n"
           "  --verbose                every log line on the terminal (default: warnings and errors)\n"
           "  --set KEY=INT            store an integer before the start scene loads\n"
           "  --set-text KEY=TEXT      store a text before the start scene loads\n"
           "  --frames N | --seconds S run that long, then quit\n"
           "  --screenshot FILE        PNG of the final frame\n"
           "  --script FILE            run a driver script (exit 0 when it holds, 1 otherwise)\n"
           "  --monkey EVENTS          send that many random events (repeatable with --seed)\n"
           "  --save-dir DIR           where prefs.json lives (default $XDG_DATA_HOME/hamlet)\n"
           "  --no-ads                 no adverts: every advert fails to load (sample adverts otherwise)\n"
           "  --ads-consent            consent required, as where the law asks for it: the start goes "
           "through\n"
           "                           the advertising cold start, which shows the consent form until it is\n"
           "                           answered; no advert is requested or shown unless it was accepted\n"
           "  --screen WxH             the screen's shape, 16:9 (default) to 21:9, e.g. 2340x1080 or "
           "19.5:9;\n"
           "                           the screen is 1080 pixels high and as wide as the shape\n"
           "  --safe-area X,Y,W,H      the screen's safe area in pixels, as on a notched phone\n"
           "  --scene NAME             open this scene instead of \"Intro\" (developer scenes: DevTools, "
           "DevCamera, DevDropGrid)\n"
           "Screen points in scripts are pixels of the screen (1920x1080 unless --screen says otherwise)\n"
           "with the origin at the bottom left; "
           "scroll DY counts wheel notches.\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    Options& o = r.options;
    std::string safeAreaText;
    // Returns a copy of r with the error set. Options read before the failure are still filled in,
    // so a caller has to look at error before using them.
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own increment then lands on the next option. The
        // value is taken as it stands, even with leading dashes: "--log --verbose" names a log
        // file "--verbose".
        auto needValue = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        // Help doesn't end the pass, so a bad argument after it still gives an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--no-ads") {
            o.noAds = true;
            continue;
        }
        if (a == "--ads-consent") {
            o.adsConsent = true;
            continue;
        }
        if (a == "--verbose") {
            o.verbose = true;
            continue;
        }
        // An option with a value needs an entry here as well as a branch below; without the entry
        // it is refused as unknown before the branch is reached.
        static const char* const kValued[] = {"--dt",       "--seed",       "--language", "--clock",
                                              "--log",      "--set",        "--set-text", "--frames",
                                              "--seconds",  "--screenshot", "--script",   "--monkey",
                                              "--save-dir", "--safe-area",  "--scene",    "--screen"};
        bool known = false;
        for (const char* k : kValued)
            known = known || a == k;
        if (!known) return fail("unknown option '" + a + "'");
        const std::string* v = needValue();
        if (!v) return fail(a + " needs a value");
        if (a == "--dt") {
            double d = 0;
            // 0 is refused, while exactly 1 is accepted.
            if (!parseNumber(*v, d) || d <= 0 || d > 1)
                return fail("--dt takes seconds between 0 and 1, not '" + *v + "'");
            o.dt = d;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!parseSeed(*v, s)) return fail("--seed takes a non-negative integer, not '" + *v + "'");
            o.seed = s;
        } else if (a == "--language") {
            // An unknown code leaves the optional empty, which is what the next test looks at.
            o.language = engine::languageFromCode(*v);
            if (!o.language)
                return fail("unknown language '" + *v + "' (ko, en, ja, zh-Hans, zh-Hant, es, th, vi, fr)");
        } else if (a == "--clock") {
            o.clock = engine::DateTime::parse(*v, "yyyy-MM-dd HH:mm:ss");
            if (!o.clock) return fail("--clock takes \"yyyy-MM-dd HH:mm:ss\", not '" + *v + "'");
        } else if (a == "--log") {
            o.logFile = *v;
        } else if (a == "--set" || a == "--set-text") {
            // Splits at the first equals sign, so "a=b=c" stores "b=c" under "a". The key can't be
            // empty, but --set-text accepts an empty value.
            size_t eq = v->find('=');
            if (eq == std::string::npos || eq == 0) return fail(a + " takes KEY=VALUE, not '" + *v + "'");
            std::string key = v->substr(0, eq), value = v->substr(eq + 1);
            if (a == "--set") {
                int32_t n = 0;
                if (!engine::parseInt32(value, n))
                    return fail("--set " + key + " needs a 32-bit integer, not '" + value +
                                "' (use --set-text)");
                // The type of n selects the integer alternative of the variant, as the string does
                // below. A repeated key is not merged: both entries stay, in order.
                o.presets.push_back({key, n});
            } else {
                o.presets.push_back({key, value});
            }
        } else if (a == "--frames") {
            int64_t n = 0;
            // A count of 0 is valid and leaves the optional set, so it still counts as given in
            // the checks at the end.
            if (!parseCount(*v, n)) return fail("--frames takes a non-negative integer, not '" + *v + "'");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!parseNumber(*v, s) || s < 0)
                return fail("--seconds takes a non-negative number, not '" + *v + "'");
            o.seconds = s;
        } else if (a == "--screenshot") {
            o.screenshot = *v;
        } else if (a == "--script") {
            if (v->empty()) return fail("--script needs a file name, or - for the standard input");
            o.script = *v;
        } else if (a == "--monkey") {
            int64_t n = 0;
            if (!parseCount(*v, n)) return fail("--monkey takes a number of events, not '" + *v + "'");
            o.monkeyEvents = n;
        } else if (a == "--save-dir") {
            if (v->empty()) return fail("--save-dir needs a folder");
            o.saveDir = *v;
        } else if (a == "--screen") {
            // Writes straight into the options; parseScreen leaves the width alone when it fails.
            if (!parseScreen(*v, o.screenWidth))
                return fail("--screen takes a landscape shape from 16:9 to 21:9 (WxH or W:H), not '" + *v +
                            "'");
        } else if (a == "--safe-area") {
            safeAreaText = *v;
        } else if (a == "--scene") {
            if (v->empty()) return fail("--scene needs a scene name");
            o.scene = *v;
        }
    }
    // The safe area is checked against the screen, whichever option came first.
    if (!safeAreaText.empty()) {
        engine::Rect sa;
        if (!parseSafeArea(safeAreaText, o.screenWidth, sa))
            return fail("--safe-area takes X,Y,W,H inside the " + std::to_string(o.screenWidth) + "x" +
                        std::to_string(Options::kScreenHeight) + " screen, not '" + safeAreaText + "'");
        o.safeArea = sa;
    }
    // These checks ask whether an option was given, not what it holds: "--frames 0 --seconds 1" is
    // refused too. A script or a monkey run excludes both limits, and also each other.
    if (o.frames && o.seconds) return fail("use either --frames or --seconds, not both");
    if (!o.script.empty() && o.monkeyEvents) return fail("use either --script or --monkey, not both");
    if ((!o.script.empty() || o.monkeyEvents) && (o.frames || o.seconds))
        return fail("--frames and --seconds do not combine with --script or --monkey");
    return r;
}

}  // namespace desktop
