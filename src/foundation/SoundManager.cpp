/*
 * Plays looped music on one channel and one-shot effects on three others, with two saved switches
 * deciding what may sound. At start the switches are read from the SaveStore and the main music
 * may begin; a toggle flips its switch, mutes or unmutes, saves both values and then tries the
 * click. A delayed effect leaves its clip in a field and starts a routine by name, which reads the
 * field only after the wait.
 */
#include "foundation/SoundManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "foundation/Persistent.h"
#include "foundation/SaveStore.h"

using engine::Log;

namespace {
void oneShot(const engine::Ref<engine::AudioSource>& channel, engine::AudioClip* clip) {
    if (engine::AudioSource* s = channel.get()) s->playOneShot(clip);
}
void muteChannel(const engine::Ref<engine::AudioSource>& channel, bool on) {
    if (engine::AudioSource* s = channel.get()) s->setMute(on);
}
void stopChannel(const engine::Ref<engine::AudioSource>& channel) {
    if (engine::AudioSource* s = channel.get()) s->stop();
}
}  // namespace

SoundManager::SoundManager() {
    invokable("ChangeSoundOptions", &SoundManager::ChangeSoundOptions);
    invokable("ChangeFxOptions", &SoundManager::ChangeFxOptions);
    invokable("PlayClick", &SoundManager::PlayClick);
    // PlayDelay, PlayDelay2 and PlayLoopDelay2 start their routines by these strings, so a name
    // changed here must change there too.
    routineNamed("DelayPlay", &SoundManager::DelayPlay);
    routineNamed("DelayPlay2", &SoundManager::DelayPlay2);
    routineNamed("DelayLoopPlay2", &SoundManager::DelayLoopPlay2);
}

SoundManager* SoundManager::instance() {
    return foundation::persistentInstance(_instance);
}

void SoundManager::awake() {
    if (!foundation::registerPersistent(_instance, this)) return;
}

void SoundManager::onEnable() {
    // Whatever the music channel holds plays again; the switch is not asked.
    if (engine::AudioSource* music = soundChannel.get(); music && music->hasClip()) music->play();
}

void SoundManager::onDisable() {
    if (engine::AudioSource* music = soundChannel.get()) music->pause();
}

void SoundManager::start() {
    SetSoundSettings();
}

void SoundManager::PlayClick() {
    if (fxIsOn == 1 && clickAC) oneShot(fxChannel, clickAC.get());
}

void SoundManager::PlayOneTime(engine::AudioClip* clip) {
    if (fxIsOn == 1 && clip) oneShot(fxChannel, clip);
}

void SoundManager::PlayOneTime2(engine::AudioClip* clip) {
    if (fxIsOn == 1 && clip) oneShot(fxChannel2, clip);
}

// While music is off the request is dropped, not kept for later. The volume is remembered as the
// undivided level for DivideVolume.
void SoundManager::PlayMusic(engine::AudioClip* clip, float vol) {
    if (soundIsOn != 1 || !clip) return;
    volume = vol;
    if (engine::AudioSource* music = soundChannel.get()) {
        music->setLoop(true);
        music->setVolume(vol);
        music->setClip(clip);
        music->play();
    }
}

void SoundManager::PlayGameBGM() {
    if (GameBGM.empty()) return;
    PlayMusic(GameBGM[RandomMusic(static_cast<int>(GameBGM.size()))].get(), 0.6f);
}

int SoundManager::RandomMusic(int n) {
    return gameObject()->engine().random().range(0, n);
}

void SoundManager::StopMusic() {
    if (soundIsOn == 1) stopChannel(soundChannel);
}

void SoundManager::DivideVolume(int divisor) {
    // A divisor of 0 would give an endless volume; it leaves the channel alone.
    if (soundIsOn != 1 || divisor == 0) return;
    // Divides the level last given to PlayMusic, not the channel's current one, so calls don't
    // compound: after 0.6, dividing by 2 twice gives 0.3 both times, and a divisor of 1 restores
    // 0.6.
    if (engine::AudioSource* music = soundChannel.get())
        music->setVolume(volume / static_cast<float>(divisor));
}

void SoundManager::PauseMusic() {
    if (fxIsOn == 1)
        if (engine::AudioSource* music = soundChannel.get()) music->pause();
}

void SoundManager::UnpauseMusic() {
    if (fxIsOn == 1)
        if (engine::AudioSource* music = soundChannel.get()) music->unPause();
}

// A second call during the wait replaces the clip, so a routine still pending plays the newer one.
void SoundManager::PlayDelay(engine::AudioClip* clip, float delay) {
    tmpClip = clip;
    startRoutine("DelayPlay", delay);
}

void SoundManager::PlayDelay2(engine::AudioClip* clip, float delay) {
    tmpClip2 = clip;
    startRoutine("DelayPlay2", delay);
}

void SoundManager::PlayLoopDelay2(engine::AudioClip* clip, float delay) {
    tmpClip3 = clip;
    startRoutine("DelayLoopPlay2", delay);
}

engine::Routine SoundManager::DelayPlay(float delay) {
    co_await engine::seconds(delay);
    // The switch is tested after the wait, so effects turned off meanwhile stay silent.
    if (fxIsOn == 1 && tmpClip) oneShot(fxChannel, tmpClip.get());
}

engine::Routine SoundManager::DelayPlay2(float delay) {
    co_await engine::seconds(delay);
    if (fxIsOn == 1 && tmpClip2) oneShot(fxChannel2, tmpClip2.get());
}

engine::Routine SoundManager::DelayLoopPlay2(float delay) {
    co_await engine::seconds(delay);
    // Despite its name the third one-shot plays once.
    if (fxIsOn == 1 && tmpClip3) oneShot(soundChannel2, tmpClip3.get());
}

void SoundManager::PlayStop() {
    if (fxIsOn != 1) return;
    stopChannel(fxChannel);
    // Disarms a pending DelayPlay: it still wakes after its wait but finds no clip.
    tmpClip = nullptr;
}

void SoundManager::PlayStop2() {
    if (fxIsOn != 1) return;
    stopChannel(fxChannel2);
    tmpClip2 = nullptr;
}

void SoundManager::PlayLoopStop2() {
    if (fxIsOn != 1) return;
    stopChannel(soundChannel2);
    tmpClip3 = nullptr;
}

void SoundManager::ChangeSoundOptions() {
    Log::info("ChangeSoundOptions");
    if (soundIsOn != 0) {
        soundIsOn = 0;
        // Muted, not stopped: the channel keeps its clip, so switching back on needs only the
        // unmute.
        muteChannel(soundChannel, true);
    } else {
        // Must be set before the PlayMusic call below, which returns unless the switch is 1.
        soundIsOn = 1;
        muteChannel(soundChannel, false);
        engine::AudioSource* music = soundChannel.get();
        // A channel without a clip has no music to unmute, as when the game began with music off,
        // so the main music starts now.
        if (music && !music->hasClip() && MainBGM) PlayMusic(MainBGM.get(), 1);
    }
    Log::info("sound : " + std::to_string(soundIsOn));
    SaveSoundFxSettings();
    PlayClick();
}

void SoundManager::ChangeFxOptions() {
    Log::info("ChangeFxOptions");
    fxIsOn = fxIsOn != 0 ? 0 : 1;
    muteChannel(fxChannel, fxIsOn == 0);
    muteChannel(fxChannel2, fxIsOn == 0);
    Log::info("fx : " + std::to_string(fxIsOn));
    SaveSoundFxSettings();
    // Runs after the flip, so it can click when effects were just turned on and is silent when
    // they were turned off.
    PlayClick();
}

void SoundManager::SaveSoundFxSettings() {
    SaveStore::storeInt("sound", soundIsOn);
    SaveStore::storeInt("fx", fxIsOn);
    SaveStore::flush();
}

void SoundManager::SetSoundSettings() {
    soundIsOn = SaveStore::fetchInt("sound", 1);
    fxIsOn = SaveStore::fetchInt("fx", 1);
    Log::info("배경음악설정값 : " + std::to_string(soundIsOn));
    engine::AudioSource* music = soundChannel.get();
    // Music that is already playing is left alone, not replaced by MainBGM.
    if (soundIsOn == 1 && MainBGM && music && !music->isPlaying()) PlayMusic(MainBGM.get(), 1);
}
