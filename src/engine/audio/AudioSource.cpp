/*
 * Tracks playback by the engine's unscaled clock instead of asking the backend, so isPlaying() and
 * time() work even when the backend plays nothing. Play, stop, pause and unpause requests are
 * logged before they are checked, so the log also holds those that had no effect.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
double now() {
    Engine* e = Engine::currentOrNull();
    return e ? e->unscaledTime() : 0;
}
// A request on the source's own clip, as the log keeps it.
void note(AudioSource* s, AudioEvent::Kind kind) {
    AudioClip* c = s->clip();
    Audio::log().record({kind, s, s->name(), c ? c->name() : "", s->loop(), s->volume(), s->mute(), now()});
}
}  // namespace

// Copies the settings but not the playback state, so a copy of a playing source starts out
// stopped.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip_(o.clip_), loop_(o.loop_), volume_(o.volume_), mute_(o.mute_) {}

AudioSource::~AudioSource() {
    Audio::backend().release(voice());
}

int AudioSource::voice() const {
    // Keeping the low 31 bits makes the voice number fit an int without going negative.
    return static_cast<int>(sequence() & 0x7fffffff);
}

void AudioSource::setClip(AudioClip* c) {
    if (c == clip_.get()) return;
    if (playing_) Audio::backend().stop(voice());
    playing_ = paused_ = false;
    clip_ = c;
}

void AudioSource::setVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    Audio::backend().setVolume(voice(), volume_, mute_);
}

void AudioSource::setMute(bool on) {
    if (on == mute_) return;
    mute_ = on;
    Audio::backend().setVolume(voice(), volume_, mute_);
    note(this, AudioEvent::Mute);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    AudioClip* c = clip_.get();
    if (!c) return false;
    if (loop_ || c->length() <= 0) return true;
    // playing_ stays true after the clip runs out; this clock comparison is what reports the end.
    return now() - startedAt_ < c->length();
}

float AudioSource::time() const {
    AudioClip* c = clip_.get();
    if (!playing_ || !c) return 0;
    // While paused the clock is frozen at pausedAt_. Six seconds into a looped clip of 2.5 seconds
    // gives 1; unlooped, it gives 2.5.
    double t = (paused_ ? pausedAt_ : now()) - startedAt_;
    if (c->length() > 0) t = loop_ ? std::fmod(t, c->length()) : std::min<double>(t, c->length());
    return static_cast<float>(t);
}

void AudioSource::play() {
    note(this, AudioEvent::Play);
    AudioClip* c = clip_.get();
    if (!c) return;
    playing_ = true;
    paused_ = false;
    startedAt_ = now();
    Audio::backend().play(voice(), *c, loop_, volume_, mute_);
}

void AudioSource::stop() {
    note(this, AudioEvent::Stop);
    if (playing_) Audio::backend().stop(voice());
    playing_ = paused_ = false;
}

void AudioSource::pause() {
    note(this, AudioEvent::Pause);
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = now();
    Audio::backend().pause(voice());
}

void AudioSource::unPause() {
    note(this, AudioEvent::UnPause);
    if (!paused_) return;
    paused_ = false;
    // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 15,
    // the start becomes 13 and time() continues from 2.
    startedAt_ += now() - pausedAt_;
    Audio::backend().unPause(voice());
}

// Leaves playing_ and the start time alone, so isPlaying() does not report one-shots. A null clip
// is logged with an empty name but not played.
void AudioSource::playOneShot(AudioClip* c, float volumeScale) {
    Audio::log().record({AudioEvent::PlayOneShot, this, name(), c ? c->name() : "", false,
                         volume_ * volumeScale, mute_, now()});
    if (c) Audio::backend().playOneShot(voice(), *c, volume_ * volumeScale, mute_);
}

// Stops the sound without a log entry; the voice itself is released in the destructor.
void AudioSource::onDestroy() {
    if (playing_) Audio::backend().stop(voice());
    playing_ = paused_ = false;
}

}  // namespace engine
