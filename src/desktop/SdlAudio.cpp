/*
 * Plays the engine's sounds through SDL_mixer. SdlAudio opens the device and installs a backend
 * that maps the engine's numbered voices onto a fixed set of mixer channels plus the single music
 * stream. Long looping clips go to the stream, and the rest are decoded whole and started on a
 * free channel. Channels are reused once their sound ends, so a table of owners decides which
 * voice may still stop or adjust a channel. Loaded sounds are cached by path until the backend is
 * destroyed, which has to happen while the mixer is still open.
 */
#include "desktop/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace desktop {

namespace {

constexpr int kChannels = 32;
// A looping clip this long or longer, or of no set length, is music: it is
// streamed from its file instead of decoded whole into memory (minutes of
// samples) before it starts.
constexpr float kStreamedSeconds = 10;

// A voice has at most one main sound, on a channel or on the stream, and any number of one-shots
// on channels of their own.
class MixerBackend final : public engine::AudioBackend {
  public:
    MixerBackend() : owner_(kChannels, -1) {}
    // Playback is halted before the sounds are freed, so that the mixer is not reading them. The
    // maps can hold null for sounds that failed to load, which both free functions accept.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_)
            Mix_FreeMusic(music);
    }
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    // Replaces the voice's main sound and leaves its one-shots playing. A looping clip of 90
    // seconds is streamed if the stream is free; a looping clip of 4 seconds, or a 90-second one
    // played once, is decoded. If streaming fails, the clip falls through to a channel.
    void play(int voice, const engine::AudioClip& clip, bool loop, float volume, bool mute) override {
        stopMain(voice);
        Voice& v = voices_[voice];
        v.volume = volume;
        v.mute = mute;
        // One stream plays at a time; a second looping voice meanwhile is decoded as before.
        if (loop && (clip.length() <= 0 || clip.length() >= kStreamedSeconds) &&
            (musicVoice_ < 0 || musicVoice_ == voice))
            if (stream(voice, clip, level(volume, mute))) return;
        // A loop count of -1 repeats without end and 0 plays once. If no channel could be started,
        // main becomes -1.
        v.main = start(voice, clip, loop ? -1 : 0, level(volume, mute));
    }
    void playOneShot(int voice, const engine::AudioClip& clip, float volume, bool mute) override {
        Voice& v = voices_[voice];
        // The shot's volume is scaled by the voice's: 0.5 on a voice at 0.5 gives 0.25, which is
        // level 32 of 128.
        int ch = start(voice, clip, 0, level(volume * v.volume, mute));
        if (ch >= 0) v.shots.push_back(ch);
    }
    // Silences the main sound and the one-shots but keeps the voice's entry, and so its volume and
    // mute, until release().
    void stop(int voice) override {
        endStream(voice);
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        for (int ch : channels(voice))
            Mix_HaltChannel(ch);
        it->second.main = -1;
        it->second.shots.clear();
    }
    void pause(int voice) override {
        if (musicVoice_ == voice) Mix_PauseMusic();
        for (int ch : channels(voice))
            Mix_Pause(ch);
    }
    void unPause(int voice) override {
        if (musicVoice_ == voice) Mix_ResumeMusic();
        for (int ch : channels(voice))
            Mix_Resume(ch);
    }
    void setVolume(int voice, float volume, bool mute) override {
        // The values are stored even when nothing is playing, because later one-shots are scaled
        // by the voice's volume.
        Voice& v = voices_[voice];
        v.volume = volume;
        v.mute = mute;
        if (musicVoice_ == voice) Mix_VolumeMusic(level(volume, mute));
        for (int ch : channels(voice))
            Mix_Volume(ch, level(volume, mute));
    }
    void release(int voice) override {
        stop(voice);  // also ends the stream the voice plays
        voices_.erase(voice);
    }

  private:
    // main is a channel number, or -1 when there is no main sound or it is on the stream. The
    // numbers in main and shots can be out of date, so they go through the owner_ check before
    // use.
    struct Voice {
        int main = -1;
        std::vector<int> shots;
        float volume = 1;
        bool mute = false;
    };

    // Clamps to 0..1 and scales to the mixer's whole-number range, rounding down: 0.3 becomes 38
    // of 128.
    static int level(float volume, bool mute) {
        return mute ? 0 : static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME);
    }

    // The channels a voice still owns (another voice may have taken a finished one).
    std::vector<int> channels(int voice) {
        std::vector<int> out;
        auto it = voices_.find(voice);
        if (it == voices_.end()) return out;
        if (it->second.main >= 0 && owner_[it->second.main] == voice) out.push_back(it->second.main);
        // Stale shots are also removed from the voice here. If voice 1's shot on channel 3 ends
        // and voice 2 then starts there, owner_[3] is 2, and stopping voice 1 must leave that
        // channel alone.
        std::erase_if(it->second.shots, [&](int ch) { return owner_[ch] != voice; });
        for (int ch : it->second.shots)
            out.push_back(ch);
        return out;
    }

    void stopMain(int voice) {
        endStream(voice);
        auto it = voices_.find(voice);
        if (it == voices_.end() || it->second.main < 0) return;
        // The channel may have passed to another voice since this one's sound ended, so it is
        // halted only if it is still owned.
        if (owner_[it->second.main] == voice) Mix_HaltChannel(it->second.main);
        it->second.main = -1;
    }

    int start(int voice, const engine::AudioClip& clip, int loops, int volume) {
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return -1;
        int ch = -1;
        // Takes the lowest free channel. A paused one is not free, since its voice may resume it.
        for (int i = 0; i < kChannels && ch < 0; ++i)
            if (!Mix_Playing(i) && !Mix_Paused(i)) ch = i;
        if (ch < 0) return -1;  // every channel busy: this sound is dropped
        // Set before playing, so that the sound does not begin at the level the channel's previous
        // user left behind.
        Mix_Volume(ch, volume);
        if (Mix_PlayChannel(ch, chunk, loops) < 0) return -1;
        // Recorded only once playback has started; from here on the channel no longer belongs to
        // the voice that used it before.
        owner_[ch] = voice;
        return ch;
    }

    // Ends the stream if this voice plays it.
    void endStream(int voice) {
        if (musicVoice_ != voice) return;
        Mix_HaltMusic();
        musicVoice_ = -1;
    }

    // Returns false when the clip cannot be streamed, and play() then tries a channel instead.
    // musicVoice_ is set only after the music has really started.
    bool stream(int voice, const engine::AudioClip& clip, int volume) {
        if (!clip.hasSampleData()) return false;
        const std::string& rel = clip.samplePath();
        auto it = music_.find(rel);
        if (it == music_.end()) {
            std::optional<std::string> file = soundFile(clip);
            Mix_Music* m = file ? Mix_LoadMUS(file->c_str()) : nullptr;
            if (file && !m) engine::Log::warning("cannot read the sound " + *file + ": " + Mix_GetError());
            // A failed load is stored as null too, so the file is not opened, or warned about,
            // again on each later attempt to stream it.
            it = music_.emplace(rel, m).first;
        }
        if (!it->second) return false;
        Mix_VolumeMusic(volume);
        if (Mix_PlayMusic(it->second, -1) != 0) return false;
        musicVoice_ = voice;
        return true;
    }

    Mix_Chunk* load(const engine::AudioClip& clip) {
        if (!clip.hasSampleData()) return nullptr;
        const std::string& rel = clip.samplePath();
        auto it = chunks_.find(rel);
        if (it != chunks_.end()) return it->second;
        // Creates the entry before loading, so a failure leaves a null that later calls return at
        // once. The reference stays valid because a std::map does not move its elements.
        Mix_Chunk*& slot = chunks_[rel];
        std::optional<std::string> file = soundFile(clip);
        if (!file) return slot = nullptr;
        slot = Mix_LoadWAV(file->c_str());
        if (!slot) engine::Log::warning("cannot read the sound " + *file + ": " + Mix_GetError());
        return slot;
    }

    // The clip's real file, links resolved: none outside the assets folder. None, with a warning, otherwise.
    static std::optional<std::string> soundFile(const engine::AudioClip& clip) {
        const std::string& rel = clip.samplePath();
        if (!engine::Resources::safePath(rel)) {
            engine::Log::warning("refused the sound file path '" + rel + "' of clip " + clip.name());
            return std::nullopt;
        }
        std::optional<std::filesystem::path> found =
            engine::Resources::fileInside(engine::Resources::assetsRoot(), rel);
        // An empty result ends up as a null entry in the cache of load() or stream(), so neither
        // looks for that file again.
        if (!found) {
            engine::Log::warning("cannot read the sound " +
                                 (std::filesystem::path(engine::Resources::assetsRoot()) / rel).string() +
                                 " of clip " + clip.name());
            return std::nullopt;
        }
        return found->string();
    }

    // Indexed by channel: the voice that last started a sound there, or -1 before first use. It is
    // not cleared when a sound ends, only overwritten by the next start.
    std::vector<int> owner_;
    std::map<int, Voice> voices_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    int musicVoice_ = -1;  // the voice whose clip is streamed now, or -1
};

}  // namespace

SdlAudio::~SdlAudio() {
    close();
}

// Calling it again while open does nothing and succeeds. On failure error holds the reason and no
// backend has been installed.
bool SdlAudio::open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // Undoes the SDL_InitSubSystem above: open_ stays false, so close() would not do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The count must match the size of owner_, which is indexed by the channel numbers the mixer
    // hands out.
    Mix_AllocateChannels(kChannels);
    engine::Audio::setBackend(std::make_unique<MixerBackend>());
    open_ = true;
    return true;
}

void SdlAudio::close() {
    if (!open_) return;
    // The backend has to go before Mix_CloseAudio(), because its destructor still halts channels
    // and frees sounds through the mixer.
    engine::Audio::setBackend(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace desktop
