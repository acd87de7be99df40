#pragma once
// A channel that plays one clip (looped or once) plus one-shot effects.
// Playback runs on real time, unaffected by the time scale.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    // Changing the clip stops what was playing.
    void setClip(AudioClip* c);
    bool hasClip() const { return static_cast<bool>(clip_); }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool on);

    // Playing the clip (not paused, not past its end unless looped).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const;

    // From the start (restarts a playing clip); nothing without a clip.
    void play();
    void stop();
    void pause();
    void unPause();
    // Plays the clip once over whatever plays; the source's own clip stays.
    void playOneShot(AudioClip* clip, float volumeScale = 1);

    void onDestroy() override;

  private:
    int voice() const;
    Ref<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // unscaled time the current play began, shifted by pauses
    double pausedAt_ = 0;
};

}  // namespace engine
