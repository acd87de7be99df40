#pragma once
// Where AudioSources send their sound: the desktop plays it through its audio
// device; the default headless backend plays nothing. Whatever the backend,
// every play, one-shot, stop, pause, unpause and mute change is recorded in
// the AudioLog so tests can read what the game asked for.
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // `voice` identifies a source for its whole life.
    virtual void play(int voice, const AudioClip& clip, bool loop, float volume, bool mute) = 0;
    virtual void playOneShot(int voice, const AudioClip& clip, float volume, bool mute) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void unPause(int voice) = 0;
    virtual void setVolume(int voice, float volume, bool mute) = 0;
    // The source is gone: stop and forget everything of it.
    virtual void release(int voice) = 0;
};

class HeadlessAudioBackend final : public AudioBackend {
  public:
    void play(int, const AudioClip&, bool, float, bool) override {}
    void playOneShot(int, const AudioClip&, float, bool) override {}
    void stop(int) override {}
    void pause(int) override {}
    void unPause(int) override {}
    void setVolume(int, float, bool) override {}
    void release(int) override {}
};

struct AudioEvent {
    enum Kind { Play, PlayOneShot, Stop, Pause, UnPause, Mute };
    Kind kind;
    Ref<AudioSource> source;
    std::string object;  // the source's object name
    std::string clip;    // the clip played (one-shot: the one-shot's), else the source's clip or ""
    bool loop = false;
    float volume = 1;
    bool mute = false;  // for Mute: the new value
    double time = 0;    // unscaled engine time
};

// The most recent kKept entries are kept, so a long play session stays small.
class AudioLog {
  public:
    static constexpr size_t kKept = 4096;
    const std::vector<AudioEvent>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    size_t count(AudioEvent::Kind kind) const;
    size_t count(AudioEvent::Kind kind, const std::string& clip) const;
    // Entries of one source, in order.
    std::vector<AudioEvent> of(const AudioSource* source) const;
    void record(AudioEvent e);

  private:
    std::vector<AudioEvent> entries_;
};

struct Audio {
    static AudioBackend& backend();
    // Null restores the headless backend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioLog& log();
};

const char* audioEventName(AudioEvent::Kind k);

}  // namespace engine
