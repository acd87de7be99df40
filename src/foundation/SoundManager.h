#pragma once
// Music and sound effects, and the player's two switches (music "sound",
// effects "fx") in the SaveStore. One shared instance survives scene changes.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class Sprite;
}  // namespace engine

class SoundManager : public engine::Behaviour {
  public:
    using Clip = engine::Ref<engine::AudioClip>;

    static inline engine::Ref<SoundManager> _instance;

    // --- scene data and state, in declaration order ---
    engine::Ref<engine::AudioSource> soundChannel;   // looped music
    engine::Ref<engine::AudioSource> soundChannel2;  // only the third delayed one-shot
    engine::Ref<engine::AudioSource> fxChannel;
    engine::Ref<engine::AudioSource> fxChannel2;
    Clip clickAC;
    // Effect clips of the scene; of these only soundReward is played.
    Clip soundSelect, backAC, soundCoin, soundCollectItem, soundPick, soundPickUp, soundPutDown, soundReturn,
        soundPourFill, soundThrowAway, soundBoiling1, soundBoiling2, soundTurnOn, soundAddSoup, soundAddSoup2,
        soundCloseLid, soundMixing, soundAddItem, soundSpread, soundSwoosh, soundSoak, soundFrying,
        soundSqueeze, soundSuccess, soundSuccess2, soundSuccess3, soundFail, soundReward, soundPurchaseInCoin,
        soundPurchaseInJewel, soundPurchaseInCash, soundPopMsg, PopupOpenAC, PopupCloseAC, clearAC;
    Clip tmpClip, tmpClip2, tmpClip3;
    Clip MainBGM;
    Clip BonusBGM;  // not used
    std::vector<Clip> GameBGM;
    float volume = 0;
    int soundIsOn = 1;
    int fxIsOn = 1;
    // Option panel pictures; no operation uses them.
    engine::Ref<engine::Sprite> OnBtnBg, OffBtnBg, imgMusicOn, imgFxOn, imgMusicOff, imgFxOff;
    bool vibrationsIsOn = true;  // not used

    SoundManager();

    // The registered player; else one found in the loaded scenes (then
    // registered); else nullptr with the log "no Singleton obj". Never creates one.
    static SoundManager* instance();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void PlayClick();
    void PlayOneTime(engine::AudioClip* clip);
    void PlayOneTime2(engine::AudioClip* clip);
    void PlayMusic(engine::AudioClip* clip, float volume);
    void PlayGameBGM();
    int RandomMusic(int n);
    void StopMusic();
    void DivideVolume(int divisor);
    void PauseMusic();
    void UnpauseMusic();
    void PlayDelay(engine::AudioClip* clip, float delay);
    void PlayDelay2(engine::AudioClip* clip, float delay);
    void PlayLoopDelay2(engine::AudioClip* clip, float delay);
    void PlayStop();
    void PlayStop2();
    void PlayLoopStop2();
    void ChangeSoundOptions();
    void ChangeFxOptions();
    void SaveSoundFxSettings();
    void SetSoundSettings();
    void SetMusicOptionUI() {}
    void SetFxOptionUI() {}
    void Vibrate() {}

    // The delayed one-shots: each takes its clip field when the delay ends.
    engine::Routine DelayPlay(float delay);
    engine::Routine DelayPlay2(float delay);
    engine::Routine DelayLoopPlay2(float delay);
};
