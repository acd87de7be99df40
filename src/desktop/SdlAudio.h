#pragma once
// Sound through SDL_mixer for clips that carry sample data (a file under the
// assets folder); clips without data stay silent. Installed as the engine's
// audio backend while open.
#include <string>

namespace desktop {

class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False with a reason when no audio device could be opened (the game stays silent).
    bool open(std::string& error);
    void close();

  private:
    bool open_ = false;
};

}  // namespace desktop
