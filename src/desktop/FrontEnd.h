#pragma once
// One run of the game on the desktop: the engine and its save store, the
// window or the headless surface, the device settings, the clock, the log
// file. Launches (and relaunches) the game from the start scene; the script
// driver and the monkey act through it.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/FontLibrary.h"
#include "desktop/FrameDamage.h"
#include "desktop/FramePacing.h"
#include "desktop/SaveFolderLock.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SdlAudio.h"
#include "desktop/SdlInput.h"
#include "desktop/SdlWindow.h"
#include "desktop/SpriteImages.h"
#include "engine/Engine.h"

namespace desktop {

// Ctrl+C and termination requests end the run as a quit (saves written); a
// file size limit fails the write instead of ending the game.
void installInterruptHandlers();
bool interrupted();

// --save-dir, else $XDG_DATA_HOME/hamlet, else ~/.local/share/hamlet.
std::filesystem::path saveDirFor(const std::string& option, const char* xdgDataHome, const char* home);

// The game cannot go on (a scene could not be built from damaged content).
class GameCannotRun : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FrontEnd {
  public:
    explicit FrontEnd(Options options);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // SDL, window (unless headless), font, log file, save folder (locked for
    // this run: another game on it is refused). False with a message.
    bool init(std::string& error);
    // Makes a fresh engine on the save folder and builds the start scene. The
    // first launch of the run writes the --set values first.
    void launch();
    // As after the process was killed: pending writes are dropped, then launch.
    void restart();
    // Focus lost, quit, saves written (once per launch).
    void quitGame();

    // Scripted frames at the fixed frame time; headless, the picture is drawn
    // on the last one only when asked (a screenshot draws what is missing).
    // False when the window was closed or the run interrupted meanwhile.
    bool runFrames(int64_t count, bool drawLast = true);
    int runInteractive();
    int runHeadless();
    // End of every run: quit the game, then write --screenshot. False when that
    // failed, or when the save could not be written by the quit (also shown in
    // the window).
    bool finish(std::string& error);
    // Why the saved game lags behind the game, when a write has not succeeded; else empty.
    std::string unsavedProgress() const;
    // Throws GameCannotRun once a write was refused because the save folder's
    // lock file was removed or replaced (the run stops without saving more).
    void checkSaveFolder();

    engine::Engine& engine() { return *engine_; }
    FontLibrary& fonts() { return fonts_; }
    engine::Vec2 screenSize() const;
    double dt() const { return options_.dt; }
    const Options& options() const { return options_; }
    // Moves the device clock without running frames.
    void advanceClock(double seconds);
    void setFocus(bool on);
    void setPause(bool on);
    bool saveScreenshot(const std::string& file, std::string& error);
    uint64_t seed() const { return seed_; }
    // What each launch registers (the game's scenes unless replaced, as tests do).
    void setSceneRegistrar(std::function<void(engine::Engine&)> r) { registrar_ = std::move(r); }
    const std::filesystem::path& saveDir() const { return saveDir_; }
    // Told the name of every scene loaded, in every launch.
    void setSceneHook(std::function<void(const std::string&)> hook) { sceneHook_ = std::move(hook); }
    // Told the text a window shows, once a run, when the start found the save
    // damaged (instead of the message box; headless runs show nothing).
    void setNoticeHook(std::function<void(const std::string&)> hook) { noticeHook_ = std::move(hook); }
    // How many times the game asked to quit and was launched again (scripted runs).
    int relaunches() const { return relaunches_; }
    // Pictures drawn so far (headless runs draw only what a screenshot needs).
    int64_t picturesDrawn() const { return picturesDrawn_; }

  private:
    void configureDevice();
    void applyPresets();
    void showSaveNotice(const std::vector<std::string>& report);
    void syncClock();
    void step(double dt);
    void renderFrame();
    // The frame in software into the surface (headless pictures, screenshots,
    // windows without a card); only where it changed since the last one painted there when asked.
    bool drawSurface(bool onlyChanges);
    // The surface at surfaceSize_, made when missing.
    bool ensureSurface();
    // The picture on screen is gone (exposed, resized, new renderer, new launch): the next is painted whole.
    void pictureLost();
    bool pumpWindowEvents(bool feedInput);
    void updateView();
    // Shows the frame's picture when one was drawn; the seconds the present blocked.
    double presentDrawn();

    Options options_;
    std::filesystem::path saveDir_;
    // Held from init to the end of the run, across relaunches.
    SaveFolderLock saveLock_;
    std::string lockLost_;
    std::unique_ptr<engine::Engine> engine_;
    engine::FilePreferenceStore* store_ = nullptr;
    bool firstLaunch_ = true;
    bool quitDone_ = false;
    int relaunches_ = 0;

    bool sdlVideo_ = false;
    std::unique_ptr<SdlWindow> window_;
    SDL_Surface* surface_ = nullptr;
    Size surfaceSize_;
    float scale_ = 1;  // surface pixels per logical screen pixel
    ViewMapping view_;
    bool drawThisFrame_ = false;
    bool frameDrawn_ = false;      // a picture waits to be presented
    bool inWindowPixels_ = false;  // that picture was painted into the window's own pixels
    RedrawWatch redraw_;
    // Software frames: recorded, then painted only where they changed, in
    // the window's pixels or in the surface; the rectangles to show.
    FrameRecorder recorder_;
    DamagePainter windowDamage_, surfaceDamage_;
    std::vector<SDL_Rect> damaged_;
    bool damagedWhole_ = true;
    bool windowClosed_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool paused_ = false;
    uint64_t drawnFrame_ = 0;  // engine frame whose picture the surface holds
    bool drawnAny_ = false;
    int64_t picturesDrawn_ = 0;

    FontLibrary fonts_;
    SpriteImages sprites_;
    std::unique_ptr<SceneRenderer> renderer_;
    SdlAudio audio_;
    SdlInput input_;

    // Scripted and headless runs keep their own clock, advanced by each frame;
    // an interactive run follows the system clock (shifted by --clock).
    bool simulatedClock_ = true;
    engine::DateTime localNow_;
    double clockShiftSeconds_ = 0;
    int64_t utcOffsetSeconds_ = 0;
    engine::Language language_ = engine::Language::English;
    uint64_t seed_ = 0;

    std::function<void(const std::string&)> sceneHook_;
    std::function<void(const std::string&)> noticeHook_;
    bool saveNoticeShown_ = false;
    std::function<void(engine::Engine&)> registrar_;
    FILE* logFile_ = nullptr;
    int logSink_ = 0;
};

}  // namespace desktop
