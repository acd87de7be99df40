// The sound player: the music and effects switches, what each play operation
// sends to the channels, and the delayed one-shots.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "foundation/SoundManager.h"
#include "support/GameTest.h"

namespace {

using Kind = engine::AudioEvent::Kind;

// Plays music and effects through a sound player and judges the outcome by the audio log, which
// records each operation with its clip and the name of the object it came from. build wires the
// channels and clips, and the first step lets the player read its stored switches and start the
// music. Tests then flip switches, restart the process or let delays run out, and count the log
// entries. The log is static, so the fixture clears it before each test.
class SoundTest : public testing_support::EngineTest {
  protected:
    SoundTest() { engine::Audio::log().clear(); }

    // A sound player with one object per channel, so the audio log tells them apart.
    SoundManager* build() {
        // The channels and clips are assigned after the component is added but before any step.
        // The first step already plays MainBGM on soundChannel, so build must be complete by then.
        engine::GameObject* root = engine::GameObject::create("SoundManager");
        auto* s = root->addComponent<SoundManager>();
        auto channel = [root](const char* name) {
            return engine::GameObject::create(name, root->transform())->addComponent<engine::AudioSource>();
        };
        s->soundChannel = channel("music");
        s->soundChannel2 = channel("music2");
        s->fxChannel = channel("fx");
        s->fxChannel2 = channel("fx2");
        s->clickAC = clip("Click");
        s->soundReward = clip("Reward");
        s->MainBGM = clip("MainBGM");
        return s;
    }
    // Reuses a clip that already has this name, so calling build again after a restart does not
    // register a second one.
    static engine::AudioClip* clip(const char* name) {
        if (auto* c = engine::AudioClip::find(name)) return c;
        return engine::AudioClip::make(name, 1);
    }
    static size_t count(Kind k, const char* clipName, const char* channel) {
        size_t n = 0;
        for (auto& e : engine::Audio::log().entries())
            if (e.kind == k && e.clip == clipName && e.object == channel) ++n;
        return n;
    }
};

TEST_F(SoundTest, ANewGameHasBothSwitchesOnAndStartsTheVillageMusicAtFullVolume) {
    SoundManager* s = build();
    step();
    EXPECT_EQ(s->soundIsOn, 1);
    EXPECT_EQ(s->fxIsOn, 1);
    EXPECT_TRUE(log().contains("배경음악설정값 : 1"));
    ASSERT_EQ(count(Kind::Play, "MainBGM", "music"), 1u);
    EXPECT_TRUE(s->soundChannel->loop());
    EXPECT_FLOAT_EQ(s->soundChannel->volume(), 1);
}

TEST_F(SoundTest, MusicSwitchedOffStaysOffAfterARestartUntilSwitchedOnAgain) {
    SoundManager* s = build();
    step();
    s->ChangeSoundOptions();
    // Checks the flushed values and not just the stored ones, since the setting must outlast the
    // restart below.
    EXPECT_EQ(store().flushedValues().at("sound"), engine::PrefValue(0));
    EXPECT_TRUE(s->soundChannel->mute());

    restartProcess();
    // The restart leaves the old pointer useless and the old entries in the log. Clearing it makes
    // the counts below cover the new player alone.
    engine::Audio::log().clear();
    s = build();
    step();
    s->PlayMusic(s->MainBGM.get(), 0.5f);  // what the hub does at its start
    EXPECT_EQ(count(Kind::Play, "MainBGM", "music"), 0u);
    EXPECT_FALSE(s->soundChannel->mute());  // the mute state is not restored at start

    s->ChangeSoundOptions();
    EXPECT_EQ(s->soundIsOn, 1);
    EXPECT_EQ(count(Kind::Play, "MainBGM", "music"), 1u);
    // The 0.5 asked for while the music was off is not kept: switching on starts the clip at full
    // volume.
    EXPECT_FLOAT_EQ(s->volume, 1);
}

TEST_F(SoundTest, EffectsOffSilenceClicksAndOneShotsIncludingTheSwitchesOwnClick) {
    SoundManager* s = build();
    step();
    s->ChangeFxOptions();
    EXPECT_EQ(s->fxIsOn, 0);
    EXPECT_TRUE(s->fxChannel->mute());
    EXPECT_TRUE(s->fxChannel2->mute());
    s->PlayClick();
    s->PlayOneTime(s->soundReward.get());
    // Counts one-shots on every channel and of every clip, so a click sent to the wrong channel
    // would fail here too.
    EXPECT_EQ(engine::Audio::log().count(Kind::PlayOneShot), 0u);

    s->ChangeFxOptions();
    EXPECT_EQ(count(Kind::PlayOneShot, "Click", "fx"), 1u);  // heard now that effects are on
    EXPECT_EQ(store().flushedValues().at("fx"), engine::PrefValue(1));
}

TEST_F(SoundTest, PlayMusicRestartsTheClipThatIsAlreadyPlaying) {
    SoundManager* s = build();
    step();
    s->PlayMusic(s->MainBGM.get(), 0.5f);
    // One play comes from the player's own start and one from this call, which is not skipped for
    // a clip already running.
    EXPECT_EQ(count(Kind::Play, "MainBGM", "music"), 2u);
    EXPECT_FLOAT_EQ(s->soundChannel->volume(), 0.5f);
}

TEST_F(SoundTest, DelayedOneShotsTakeTheClipWhenTheDelayEnds) {
    SoundManager* s = build();
    step();
    s->PlayDelay(clip("A"), 0.5f);
    runFor(0.2);
    // The delayed call reads a shared clip when it fires. A is due at 0.5 s and B at 0.7 s, but B
    // replaced the clip at 0.2 s, so both calls play B.
    s->PlayDelay(clip("B"), 0.5f);
    runFor(1);
    EXPECT_EQ(count(Kind::PlayOneShot, "A", "fx"), 0u);
    EXPECT_EQ(count(Kind::PlayOneShot, "B", "fx"), 2u);

    s->PlayLoopDelay2(clip("C"), 0.5f);
    s->PlayLoopStop2();  // cancels the pending one
    s->PlayDelay2(clip("D"), 0.5f);
    runFor(1);
    EXPECT_EQ(count(Kind::PlayOneShot, "C", "music2"), 0u);
    EXPECT_EQ(count(Kind::PlayOneShot, "D", "fx2"), 1u);
}

TEST_F(SoundTest, OnlyOneSoundPlayerIsKept) {
    SoundManager* first = build();
    engine::GameObject* second = engine::GameObject::create("SoundManager2");
    // The duplicate destroys its object while the component is being added; no step is needed.
    second->addComponent<SoundManager>();
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(SoundManager::instance(), first);
}

}  // namespace
