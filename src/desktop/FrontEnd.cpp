/*
 * Runs the game on a desktop from start to end, in a window or headless. init() takes the save
 * folder, display, sound and fonts; launch() then builds an engine with its store, hooks and first
 * scene, and can be repeated for a relaunch. A loop calls step() to move the engine on, the render
 * hook draws through renderFrame(), and presentDrawn() puts a new picture on the window.
 * drawThisFrame_ asks for a picture and frameDrawn_ tells that one was made, so a frame without
 * changes costs no present. finish() quits the engine, checks that the save was written and takes
 * the screenshot.
 */
#include "desktop/FrontEnd.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <random>
#include <thread>

#include "adsdk/PlaceholderAdBackend.h"
#include "engine/Changes.h"
#include "engine/Log.h"
#include "scenes/Scenes.h"

namespace desktop {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::Language;

namespace {

// Set by the signal handler and polled between frames, so an interrupted run still goes through
// its normal quit and save.
std::atomic<bool> g_interrupted{false};

extern "C" void onInterrupt(int) {
    g_interrupted = true;
}

constexpr double kMaxStep = 0.1;  // a stall (debugger, dragged window) is not played back at once
// The window opens 720 points high at the screen's shape (1280 x 720 at 16:9) and
// scales the logical screen's picture to whatever size it is given.
constexpr int kWindowHeight = 720;

// tm_gmtoff is in seconds east of UTC with daylight saving included: 3600 for UTC+1. init() reads
// it once and every launch reuses that value.
int64_t systemUtcOffset() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_gmtoff;
}

// A temporary Device works out the local time, because init() needs it before any engine exists.
DateTime systemLocalNow(int64_t offset) {
    engine::Device d;
    d.setUtcOffsetSeconds(offset);
    return d.now();
}

// The first preferred locale decides. "zh" with TW, HK or MO gives Traditional, "zh" with another
// country or none gives Simplified. A language the engine has no code for becomes Other, while a
// system that reports no locale stays English.
Language systemLanguage() {
    Language result = Language::English;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list && list[0].language) {
        std::string lang = list[0].language;
        std::string country = list[0].country ? list[0].country : "";
        if (lang == "zh") {
            result = (country == "TW" || country == "HK" || country == "MO") ? Language::ChineseTraditional
                                                                             : Language::ChineseSimplified;
        } else if (auto l = engine::languageFromCode(lang)) {
            result = *l;
        } else {
            result = Language::Other;
        }
    }
    // The list belongs to the caller; its strings were copied above, and SDL_free accepts null.
    SDL_free(list);
    return result;
}

}  // namespace

void installInterruptHandlers() {
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    // Past a file size limit (ulimit -f) a write fails with EFBIG instead of
    // killing the game: the save takes the retry a full disk gets.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool interrupted() {
    return g_interrupted;
}

// The first usable choice wins: the option, XDG_DATA_HOME, HOME, then a folder under the working
// directory. A relative XDG_DATA_HOME is passed over, so "data" with HOME=/home/me gives
// /home/me/.local/share/hamlet.
fs::path saveDirFor(const std::string& option, const char* xdgDataHome, const char* home) {
    if (!option.empty()) return fs::path(option);
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "hamlet";
    if (home && *home) return fs::path(home) / ".local" / "share" / "hamlet";
    return fs::path(".hamlet");
}

FrontEnd::FrontEnd(Options options) : options_(std::move(options)) {}

// The order matters. The engine goes first because its hooks and its store's write guard point
// back into this object. The window closes before SDL's video shuts down, and the log sink is
// removed before the file it writes to is closed.
FrontEnd::~FrontEnd() {
    engine_.reset();
    audio_.close();
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    window_.reset();
    if (logSink_) engine::Log::removeSink(logSink_);
    if (logFile_) std::fclose(logFile_);
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The folder and its lock come first, so a run that may not use the save stops before a log file
// or a window is opened. On failure `error` holds the reason, and what was already opened is left
// to the destructor.
bool FrontEnd::init(std::string& error) {
    saveDir_ = saveDirFor(options_.saveDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code ec;
    fs::create_directories(saveDir_, ec);
    if (ec || !fs::is_directory(saveDir_)) {
        error = "cannot use the save folder " + saveDir_.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    std::string lockError;
    switch (saveLock_.acquire(saveDir_, lockError)) {
        case SaveFolderLock::Result::Held:
            break;
        case SaveFolderLock::Result::Busy:
        case SaveFolderLock::Result::Refused:
            error = lockError;
            return false;
        case SaveFolderLock::Result::Unavailable:
            // The game still runs; only a second game on this folder is not stopped.
            engine::Log::warning("hamlet: " + lockError);
            break;
    }
    if (!options_.logFile.empty()) {
        logFile_ = std::fopen(options_.logFile.c_str(), "w");
        if (!logFile_) {
            error = "cannot write the log file " + options_.logFile + ": " + std::strerror(errno);
            return false;
        }
        logSink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
            std::fprintf(logFile_, "[%s] %s\n", engine::levelName(level), text.c_str());
            // Flushed line by line, so the log still holds its last messages if the game crashes.
            std::fflush(logFile_);
        });
    }
    // Kept for the whole run: launch() seeds every new engine with it, so a relaunch starts from
    // the same random sequence.
    seed_ = options_.seed ? *options_.seed : std::random_device{}();
    bool scripted = !options_.script.empty() || options_.monkeyEvents.has_value();
    // With a simulated clock the game's time moves by the steps it is given, not by how fast the
    // machine runs them.
    simulatedClock_ = options_.headless || scripted;
    utcOffsetSeconds_ = systemUtcOffset();
    DateTime systemNow = systemLocalNow(utcOffsetSeconds_);
    localNow_ = options_.clock ? *options_.clock : systemNow;
    // A scripted run starts on a whole second, so the countdowns' whole-second
    // sums come out the same in every run, whatever the start's fraction.
    if (simulatedClock_ && !options_.clock) localNow_.ticks -= localNow_.ticks % DateTime::kTicksPerSecond;
    // How far the chosen start lies from the real time: a clock set two hours ahead gives 7200.
    // syncClock() adds it to the system clock when the clock is not simulated.
    clockShiftSeconds_ = options_.clock ? options_.clock->totalSecondsSince(systemNow) : 0;

    if (options_.headless) {
        language_ = options_.language.value_or(Language::English);
        scale_ = 1;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error =
                std::string("cannot start the display: ") + SDL_GetError() +
                " (on a machine without a display run: hamlet --headless --seconds 10 --screenshot shot.png)";
            return false;
        }
        // Set once SDL has started, so the destructor shuts down nothing that failed to start.
        sdlVideo_ = true;
        language_ = options_.language ? *options_.language : systemLanguage();
        window_ = std::make_unique<SdlWindow>();
        const int windowWidth = static_cast<int>(
            std::lround(double(kWindowHeight) * options_.screenWidth / Options::kScreenHeight));
        if (!window_->open("Hamlet", {windowWidth, kWindowHeight}, error)) return false;
        updateView();
        engine::Log::info("hamlet: drawing with " + window_->rendererName());
        std::string audioError;
        if (!audio_.open(audioError)) engine::Log::warning(audioError + "; the game is silent");
    }
    surfaceSize_ = {static_cast<int>(std::lround(options_.screenWidth * scale_)),
                    static_cast<int>(std::lround(Options::kScreenHeight * scale_))};
    // A window painted in its own pixels never needs the surface: made when first asked for.
    if (options_.headless && !ensureSurface()) {
        error = std::string("cannot make the drawing surface: ") + SDL_GetError();
        return false;
    }
    std::string fontMessage;
    if (!fonts_.open(fontMessage)) engine::Log::warning(fontMessage);
    renderer_ = std::make_unique<SceneRenderer>(fonts_, sprites_);
    return true;
}

// Keeps the surface while its size fits. A new one holds nothing of the last frame, so drawnAny_
// is cleared and the damage record dropped, which makes the next paint a whole one. If creation
// fails, surface_ is null and the next call tries again.
bool FrontEnd::ensureSurface() {
    const int width = std::max(1, surfaceSize_.width), height = std::max(1, surfaceSize_.height);
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    drawnAny_ = false;
    surfaceDamage_.lose();
    return surface_ != nullptr;
}

// All three are needed: redraw_ lets a frame through although the visual version is unchanged, and
// the two damage painters then paint it whole instead of only its differences.
void FrontEnd::pictureLost() {
    redraw_.lose();
    windowDamage_.lose();
    surfaceDamage_.lose();
}

// launch() calls this before the first scene is loaded, so that scene is built with the right
// screen, language and time. Without a window the DPI keeps the device's own value.
void FrontEnd::configureDevice() {
    engine::Device& d = engine_->device();
    d.setUtcOffsetSeconds(utcOffsetSeconds_);
    d.setScreenSize(options_.screenWidth, Options::kScreenHeight);
    if (options_.safeArea) d.setSafeArea(*options_.safeArea);
    if (window_) d.setDpi(window_->dpi());
    d.setLanguage(language_);
    syncClock();
}

void FrontEnd::syncClock() {
    engine::Device& d = engine_->device();
    if (simulatedClock_) {
        d.setLocalNow(localNow_);
        return;
    }
    // Back to the real time before the shift is added. Otherwise each call would shift an already
    // shifted time: with 3600 seconds, the second call would be two hours ahead.
    d.useSystemClock();
    if (clockShiftSeconds_ != 0) d.setLocalNow(d.now().addSeconds(clockShiftSeconds_));
}

// Runs on the first launch only, so a relaunch keeps what the game has since made of these values.
// The store must already be in the engine.
void FrontEnd::applyPresets() {
    if (options_.presets.empty()) return;
    engine::PreferenceStore& p = engine_->prefs();
    for (const PresetValue& v : options_.presets) {
        if (auto* i = std::get_if<int32_t>(&v.value))
            p.setInt(v.key, *i);
        else
            p.setString(v.key, std::get<std::string>(v.value));
    }
    p.flush();
    p.writeNow();
}

void FrontEnd::launch() {
    // The old engine and its store go before a new store opens the same prefs.json.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    auto store = std::make_unique<engine::FilePreferenceStore>(saveDir_ / "prefs.json");
    // A plain pointer beside the engine's ownership: it is good for as long as this engine lives.
    store_ = store.get();
    // Before each write: once the lock is gone another game may be on the
    // folder, and a write now would overwrite its save.
    store->setWriteGuard([this](std::string& reason) {
        std::string why;
        if (saveLock_.stillHeld(why)) return true;
        reason = why + "; another game may be using the save folder, so this one saves no more";
        // The first reason is kept for checkSaveFolder(), which ends the game after the step; the
        // guard itself just refuses the write.
        if (lockLost_.empty()) lockLost_ = reason;
        return false;
    });
    // Said on screen once a run: a window has no terminal to read the log lines in.
    if (!store->startupReport().empty() && !saveNoticeShown_) {
        saveNoticeShown_ = true;
        showSaveNotice(store->startupReport());
    }
    engine_->setPreferenceStore(std::move(store));
    configureDevice();
    engine_->random().seed(seed_);
    if (firstLaunch_) applyPresets();
    firstLaunch_ = false;
    // These flags describe the engine, so a new one starts them afresh: it has not quit, has focus
    // and is running. Left over from the old engine, they would make setFocus(), setPause() or
    // quitGame() skip a call the new one needs.
    quitDone_ = false;
    focused_ = true;
    paused_ = false;
    drawnAny_ = false;
    pictureLost();
    // A fresh process of the advertising platform, with the desktop's placeholders.
    adsdk::AdSdk::reset();
    adsdk::PlaceholderAdBackend::Options ads;
    ads.advertsOn = !options_.noAds;
    ads.consentRequired = options_.adsConsent;
    adsdk::AdSdk::setBackend(std::make_shared<adsdk::PlaceholderAdBackend>(ads));
    if (registrar_)
        registrar_(*engine_);
    else
        scenes::registerScenes(*engine_);
    engine_->setRenderHook([this] { renderFrame(); });
    // Subscribed before the first scene is loaded, so its load is not missed. sceneHook_ is looked
    // up at each event, so it may be set or changed after the launch.
    engine_->sceneLoaded().subscribe([this](const std::string& name) {
        if (sceneHook_) sceneHook_(name);
    });
    const std::string start = options_.scene.empty() ? std::string(scenes::kStartScene) : options_.scene;
    if (!engine_->hasScene(start)) {
        std::string known;
        for (const std::string& n : engine_->sceneNames())
            known += (known.empty() ? "" : ", ") + n;
        throw GameCannotRun("there is no scene '" + start + "' (" + known + ")");
    }
    engine_->loadSceneNow(start);
    // A scene that fails to build leaves its message in the engine; here it becomes an exception,
    // as it does in step().
    if (!engine_->sceneBuildError().empty()) throw GameCannotRun(engine_->sceneBuildError());
}

// At most five lines of the report are shown: seven give five and "(and 2 more in the log)". A
// notice hook takes the place of the message box, and with neither hook nor window nothing is
// shown.
void FrontEnd::showSaveNotice(const std::vector<std::string>& report) {
    constexpr size_t kShown = 5;
    std::string text =
        "The saved game in " + saveDir_.string() + " was damaged; whatever could be read was kept:\n";
    for (size_t i = 0; i < report.size() && i < kShown; ++i)
        text += "\n" + report[i];
    if (report.size() > kShown)
        text += "\n(and " + std::to_string(report.size() - kShown) + " more in the log)";
    if (noticeHook_)
        noticeHook_(text);
    else if (window_)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Hamlet: the save was damaged", text.c_str(),
                                 window_->handle());
}

// Starts again from what is on disk. The store is abandoned before its engine is destroyed, so
// changes not yet written are dropped, and engine quit is skipped on purpose of that.
void FrontEnd::restart() {
    if (store_) store_->abandon();
    engine_.reset();
    store_ = nullptr;
    launch();
}

// May be called twice: runFrames() and finish() both use it, and quitDone_ makes the second call
// do nothing until launch() brings a new engine. The clock is set first so that the quit sees the
// current time.
void FrontEnd::quitGame() {
    if (!engine_ || quitDone_) return;
    syncClock();
    engine_->quit();
    quitDone_ = true;
}

engine::Vec2 FrontEnd::screenSize() const {
    return {float(options_.screenWidth), float(Options::kScreenHeight)};
}

// Moves the game's time without running a frame: the simulated clock itself, or else the shift
// from the system clock.
void FrontEnd::advanceClock(double seconds) {
    if (simulatedClock_)
        localNow_ = localNow_.addSeconds(seconds);
    else
        clockShiftSeconds_ += seconds;
    syncClock();
}

void FrontEnd::setFocus(bool on) {
    if (on == focused_) return;
    focused_ = on;
    // A key or button released while another window has focus may not be reported here, so held
    // input is let go now.
    if (!on) input_.reset(engine_->input());
    syncClock();
    engine_->applicationFocus(on);
}

void FrontEnd::setPause(bool on) {
    if (on == paused_) return;
    paused_ = on;
    // The engine is told after the clock is brought up to date, so its pause or resume code sees
    // the present time.
    syncClock();
    engine_->applicationPause(on);
}

// Draws in one of three ways: through the window's painter, straight into the window's pixels, or
// into surface_. An early return leaves frameDrawn_ unset, so presentDrawn() has nothing to show.
// Headless frames skip the redraw check, since no window holds an earlier picture.
void FrontEnd::renderFrame() {
    if (!drawThisFrame_) return;
    // A window keeps showing its last picture while nothing visible changed.
    if (window_ && !redraw_.needed(engine::detail::visualVersion())) return;
    if (RendererPainter* painter = window_ ? window_->painter() : nullptr) {
        window_->beginPicture(view_.box);
        renderer_->render(*engine_, *painter, scale_);
        fonts_.endFrame();
        painter->finish();
        if (!painter->failed()) {
            ++picturesDrawn_;
        } else {
            engine::Log::warning("hamlet: the graphics card cannot draw the game; drawing in software");
            // The painter is dropped before the same frame is drawn again in software, so
            // presentDrawn() shows surface_ instead of the failed picture.
            window_->dropPainter();
            if (!drawSurface(true)) return;
        }
    } else if (SDL_Surface* pixels = window_ ? window_->pixelsToPaint(view_.box) : nullptr) {
        // Painted straight into the window's own pixels, where they changed:
        // no copy of the frame to show, and only the changed part shown.
        renderer_->render(*engine_, recorder_, scale_);
        damaged_ = windowDamage_.paint(pixels, recorder_);
        damagedWhole_ = windowDamage_.wasWhole();
        SDL_FreeSurface(pixels);
        fonts_.endFrame();
        ++picturesDrawn_;
        inWindowPixels_ = true;
    } else if (!drawSurface(window_ != nullptr)) {
        return;
    }
    frameDrawn_ = true;
    // Read after drawing: the layout done for the picture is in it.
    redraw_.shown(engine::detail::visualVersion());
}

// With onlyChanges the frame is recorded and just its differences are painted, leaving the
// rectangles in damaged_ for the present. Without it the renderer paints surface_ directly; the
// damage record then no longer matches the pixels, so it is dropped.
bool FrontEnd::drawSurface(bool onlyChanges) {
    if (!ensureSurface()) return false;
    if (onlyChanges) {
        renderer_->render(*engine_, recorder_, scale_);
        damaged_ = surfaceDamage_.paint(surface_, recorder_);
        damagedWhole_ = surfaceDamage_.wasWhole();
    } else {
        renderer_->render(*engine_, surface_, scale_);
        surfaceDamage_.lose();
    }
    fonts_.endFrame();
    // Lets saveScreenshot() tell whether the surface holds the latest frame.
    drawnFrame_ = engine_->frameCount();
    drawnAny_ = true;
    ++picturesDrawn_;
    return true;
}

// Returns the seconds the present blocked, or 0 when there was no new picture, which makes
// runInteractive() sleep out the period. The branches follow the way renderFrame() drew, and
// clearing frameDrawn_ keeps one picture from being shown twice.
double FrontEnd::presentDrawn() {
    if (!window_ || !frameDrawn_) return 0;
    frameDrawn_ = false;
    Uint64 before = SDL_GetPerformanceCounter();
    if (window_->painter())
        window_->show();
    else if (inWindowPixels_)
        window_->showPixels(view_.box, damaged_, damagedWhole_);
    else
        window_->present(surface_, view_.box, damaged_, damagedWhole_);
    inWindowPixels_ = false;
    return static_cast<double>(SDL_GetPerformanceCounter() - before) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The write guard only notes that the lock is gone; the exception is thrown from here, once the
// engine's step has returned.
void FrontEnd::checkSaveFolder() {
    if (lockLost_.empty()) return;
    // No write is tried again, at the quit either.
    if (store_) store_->abandon();
    throw GameCannotRun(lockLost_);
}

// The engine sees the time at which the frame begins, and a simulated clock moves on afterwards:
// from 12:00:00, steps of half a second run at 12:00:00, 12:00:00.5 and 12:00:01.
void FrontEnd::step(double dt) {
    syncClock();
    engine_->step(dt);
    checkSaveFolder();
    // Running on after a scene failed to build would show a half-made game.
    if (!engine_->sceneBuildError().empty()) throw GameCannotRun(engine_->sceneBuildError());
    if (simulatedClock_) {
        // Between frames the device shows the time the frame took us to.
        localNow_ = localNow_.addSeconds(dt);
        syncClock();
    }
}

// Without feedInput, focus, resizing, minimising and input are ignored, so a person at the window
// cannot change a run of fixed frames; closing it and losing its picture still count. Returns
// false once the window was closed, and keeps doing so.
bool FrontEnd::pumpWindowEvents(bool feedInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            windowClosed_ = true;
        } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            // A device reset destroys the textures as well, while a targets reset loses just what
            // was drawn into render targets.
            if (e.type == SDL_RENDER_DEVICE_RESET && window_) window_->texturesLost();
            pictureLost();
        } else if (e.type == SDL_WINDOWEVENT) {
            // The window lost its picture (covered, or drawn anew by the system).
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) pictureLost();
            if (!feedInput) {
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) windowClosed_ = true;
                continue;
            }
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    setPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SHOWN also comes when a window first appears, so a pause is lifted only if a
                    // minimise set it.
                    if (minimised_) {
                        minimised_ = false;
                        setPause(false);
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateView();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    windowClosed_ = true;
                    break;
                default:
                    break;
            }
        } else if (feedInput) {
            input_.handle(e, engine_->input());
        }
    }
    return !windowClosed_;
}

void FrontEnd::updateView() {
    Size pts = window_->size(), px = window_->pixelSize();
    // A size of zero, as a window may briefly report, would give a useless scale and a division by
    // zero; the last good view stays.
    if (pts.width <= 0 || pts.height <= 0 || px.width <= 0 || px.height <= 0) return;
    view_.logical = {options_.screenWidth, Options::kScreenHeight};
    view_.windowPoints = pts;
    // Points and pixels differ on a high-density display: 2560 pixels over 1280 points give 2. The
    // input gets the same view as the picture, so clicks land where things are drawn.
    view_.pixelsPerPoint = static_cast<float>(px.width) / static_cast<float>(pts.width);
    view_.box = letterbox(view_.logical, px);
    scale_ = view_.box.scale(view_.logical);
    input_.setView(view_);
    pictureLost();
    // The new size is just noted; ensureSurface() makes the surface when it is next drawn to.
    surfaceSize_ = {static_cast<int>(std::lround(options_.screenWidth * scale_)),
                    static_cast<int>(std::lround(Options::kScreenHeight * scale_))};
}

// Runs fixed steps and returns false if the window is closed or the run interrupted. With a window
// every frame may be drawn; headless, only the last one, and only when drawLast asks for it.
bool FrontEnd::runFrames(int64_t count, bool drawLast) {
    for (int64_t i = 0; i < count; ++i) {
        if (window_ && !pumpWindowEvents(false)) return false;
        if (interrupted()) return false;
        drawThisFrame_ = window_ || (drawLast && i == count - 1);
        step(options_.dt);
        presentDrawn();
        if (engine_->quitRequested()) {
            // The game quit itself (the back key in a battle): open it again, as a player would.
            quitGame();
            engine::Log::info("hamlet: the game quit; launching it again");
            ++relaunches_;
            launch();
        }
    }
    return true;
}

int FrontEnd::runHeadless() {
    int64_t frames = -1;
    if (options_.frames) frames = *options_.frames;
    // Seconds win over a frame count when both are given; with neither, frames stays -1 and the
    // run is open-ended.
    if (options_.seconds) frames = framesFor(*options_.seconds, options_.dt);
    bool wantPicture = !options_.screenshot.empty();
    if (frames < 0)
        std::fprintf(stderr,
                     "hamlet: running headless until the game quits or Ctrl+C; --seconds S or --frames N "
                     "end the run on their own\n");
    for (int64_t i = 0; frames < 0 || i < frames; ++i) {
        if (interrupted()) break;
        // An open-ended run has its picture drawn by the screenshot at the end.
        drawThisFrame_ = wantPicture && i == frames - 1;
        step(options_.dt);
        if (engine_->quitRequested()) break;
    }
    std::string error;
    if (!finish(error)) {
        std::fprintf(stderr, "hamlet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Steps by the real time between frames and ends on a close, an interrupt, a quit of the game or a
// used-up limit. A frame limit of -1 never reaches zero, so it sets no end.
int FrontEnd::runInteractive() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // At 60 Hz the period is about 16.7 ms; the lower bound of 1 avoids dividing by zero when no
    // rate is known.
    const double period = 1.0 / std::max(1, window_->refreshRate());
    // --frames and --seconds end a windowed run too (seconds of the real clock).
    int64_t framesLeft = options_.frames.value_or(-1);
    double secondsLeft = options_.seconds.value_or(-1);
    while (framesLeft != 0) {
        Uint64 now = SDL_GetPerformanceCounter();
        if (!pumpWindowEvents(true) || interrupted()) break;
        double dt = static_cast<double>(now - last) / freq;
        // Updated even while minimised, so the time spent hidden is not played back in the first
        // step after it.
        last = now;
        if (minimised_) {
            // Given no event to fill, SDL leaves the one that woke it in the queue for
            // pumpWindowEvents(); the timeout keeps interrupts noticed.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        drawThisFrame_ = true;
        // A stall of two seconds moves the game on by 0.1, and the lower bound keeps the step
        // above zero.
        double step = std::clamp(dt, 1e-4, kMaxStep);
        this->step(step);
        double blocked = presentDrawn();
        if (engine_->quitRequested()) break;
        if (framesLeft > 0) --framesLeft;
        if (secondsLeft >= 0 && (secondsLeft -= step) <= 0) break;
        // Unless the present waited for the display, the loop waits out the
        // period itself: a frame with nothing new costs next to nothing.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        // At 60 Hz, a frame of 4 ms whose present did not block sleeps about 12.7 ms; had the
        // present blocked 5 ms, over a quarter of the period, there would be no sleep.
        if (double rest = restOfPeriod(spent, blocked, period); rest > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    std::string error;
    if (!finish(error)) {
        std::fprintf(stderr, "hamlet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The quit comes first because it can still change and write the save, so the check after it sees
// the final state. A failed save does not stop the screenshot; if both fail, the two messages are
// joined.
bool FrontEnd::finish(std::string& error) {
    quitGame();
    std::string lost = unsavedProgress();
    if (!lost.empty()) {
        // A run that could not keep the player's progress does not end as if it had.
        error = lost;
        if (window_)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hamlet could not save", lost.c_str(),
                                     window_->handle());
    }
    if (options_.screenshot.empty()) return lost.empty();
    std::string shotError;
    if (!saveScreenshot(options_.screenshot, shotError)) {
        error = lost.empty() ? shotError : lost + "; " + shotError;
        return false;
    }
    return lost.empty();
}

// A write still pending after the quit means the last changes did not reach the disk.
std::string FrontEnd::unsavedProgress() const {
    if (!store_ || !store_->pendingWrite()) return {};
    return "the game could not be saved to " + store_->path().string() + " (" + store_->lastWriteError() +
           "): the progress since the last successful save is lost";
}

// Uses surface_ as it is when it holds the latest frame and otherwise draws it whole, so the
// engine must still exist, though it may have quit.
bool FrontEnd::saveScreenshot(const std::string& file, std::string& error) {
    if (!surface_ || !drawnAny_ || drawnFrame_ != engine_->frameCount()) {
        // Nothing drawn for the latest frame (no frame ran yet, a quit ended the
        // run early, or the window painted it elsewhere).
        drawSurface(false);
    }
    if (!surface_) {
        error = "no picture to save";
        return false;
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error = "cannot write the screenshot " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace desktop
