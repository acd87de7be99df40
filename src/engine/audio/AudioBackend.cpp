/*
 * Holds the process-wide audio output and the log of audio requests, and answers queries on that
 * log. Both are created on first use and never deleted, so sources destroyed during program exit
 * can still reach them.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& backendSlot() {
    static auto* b = new std::unique_ptr<AudioBackend>(std::make_unique<HeadlessAudioBackend>());
    return *b;
}
}  // namespace

AudioBackend& Audio::backend() {
    return *backendSlot();
}

// The previous backend is destroyed here, so a reference obtained earlier from backend() must not
// be kept across this call. Sounds in progress are not handed over to the new one.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backendSlot() = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

AudioLog& Audio::log() {
    static auto* l = new AudioLog();
    return *l;
}

void AudioLog::record(AudioEvent e) {
    // At 4096 entries the oldest 1024 go in one step, so the costly shift to the front happens
    // once per 1024 records instead of on each one.
    if (entries_.size() >= kKept) entries_.erase(entries_.begin(), entries_.begin() + kKept / 4);
    entries_.push_back(std::move(e));
}

size_t AudioLog::count(AudioEvent::Kind kind) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const AudioEvent& e) { return e.kind == kind; }));
}

size_t AudioLog::count(AudioEvent::Kind kind, const std::string& clip) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const AudioEvent& e) {
        return e.kind == kind && e.clip == clip;
    }));
}

std::vector<AudioEvent> AudioLog::of(const AudioSource* source) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : entries_)
        if (e.source.get() == source) out.push_back(e);
    return out;
}

const char* audioEventName(AudioEvent::Kind k) {
    switch (k) {
        case AudioEvent::Play:
            return "play";
        case AudioEvent::PlayOneShot:
            return "playOneShot";
        case AudioEvent::Stop:
            return "stop";
        case AudioEvent::Pause:
            return "pause";
        case AudioEvent::UnPause:
            return "unPause";
        case AudioEvent::Mute:
            return "mute";
    }
    return "?";
}

}  // namespace engine
