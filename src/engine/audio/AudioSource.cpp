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
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip_(o.clip_), loop_(o.loop_), volume_(o.volume_), mute_(o.mute_) {}

AudioSource::~AudioSource() {
    Audio::backend().release(voice());
}

int AudioSource::voice() const {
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
    Audio::log().record(
        {AudioEvent::Mute, this, name(), clip_ ? clip_->name() : "", loop_, volume_, mute_, now()});
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    AudioClip* c = clip_.get();
    if (!c) return false;
    if (loop_ || c->length() <= 0) return true;
    return now() - startedAt_ < c->length();
}

float AudioSource::time() const {
    AudioClip* c = clip_.get();
    if (!playing_ || !c) return 0;
    double t = (paused_ ? pausedAt_ : now()) - startedAt_;
    if (c->length() > 0) t = loop_ ? std::fmod(t, c->length()) : std::min<double>(t, c->length());
    return static_cast<float>(t);
}

void AudioSource::play() {
    AudioClip* c = clip_.get();
    Audio::log().record({AudioEvent::Play, this, name(), c ? c->name() : "", loop_, volume_, mute_, now()});
    if (!c) return;
    playing_ = true;
    paused_ = false;
    startedAt_ = now();
    Audio::backend().play(voice(), *c, loop_, volume_, mute_);
}

void AudioSource::stop() {
    Audio::log().record(
        {AudioEvent::Stop, this, name(), clip_ ? clip_->name() : "", loop_, volume_, mute_, now()});
    if (playing_) Audio::backend().stop(voice());
    playing_ = paused_ = false;
}

void AudioSource::pause() {
    Audio::log().record(
        {AudioEvent::Pause, this, name(), clip_ ? clip_->name() : "", loop_, volume_, mute_, now()});
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = now();
    Audio::backend().pause(voice());
}

void AudioSource::unPause() {
    Audio::log().record(
        {AudioEvent::UnPause, this, name(), clip_ ? clip_->name() : "", loop_, volume_, mute_, now()});
    if (!paused_) return;
    paused_ = false;
    startedAt_ += now() - pausedAt_;
    Audio::backend().unPause(voice());
}

void AudioSource::playOneShot(AudioClip* c, float volumeScale) {
    Audio::log().record({AudioEvent::PlayOneShot, this, name(), c ? c->name() : "", false,
                         volume_ * volumeScale, mute_, now()});
    if (c) Audio::backend().playOneShot(voice(), *c, volume_ * volumeScale, mute_);
}

void AudioSource::onDestroy() {
    if (playing_) Audio::backend().stop(voice());
    playing_ = paused_ = false;
}

}  // namespace engine
