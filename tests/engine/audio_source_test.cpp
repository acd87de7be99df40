// What the game asks of its sound channels is recorded, and playback state
// follows real time.
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// A backend that notes the calls it gets.
struct NotingBackend : AudioBackend {
    // Not owned: it points at the test's own list, which stays readable after the backend has been
    // handed over.
    std::vector<std::string>* out;
    explicit NotingBackend(std::vector<std::string>* o) : out(o) {}
    void play(int, const AudioClip& c, bool loop, float, bool) override {
        // Only the clip name and the loop flag are noted. Channel number, volume and mute are left
        // out, so the expected lists stay short.
        out->push_back("play " + c.name() + (loop ? " loop" : ""));
    }
    void playOneShot(int, const AudioClip& c, float v, bool) override {
        // The volume is written as a whole percentage, cut not rounded, so 0.5 reads as 50 and no
        // float formatting gets into the comparison.
        out->push_back("shot " + c.name() + " " + std::to_string(static_cast<int>(v * 100)));
    }
    void stop(int) override { out->push_back("stop"); }
    void pause(int) override { out->push_back("pause"); }
    void unPause(int) override { out->push_back("unpause"); }
    // One call carries both volume and mute, so the note depends on the mute flag: unmuting would
    // read as volume.
    void setVolume(int, float, bool mute) override { out->push_back(mute ? "muted" : "volume"); }
    void release(int) override { out->push_back("release"); }
};

// The audio log and the backend are shared by the whole program. The log is therefore emptied
// before and after each test and the backend is taken away afterwards, so that no test sees
// another's calls.
class AudioTest : public testing_support::EngineTest {
  protected:
    AudioTest() { Audio::log().clear(); }
    ~AudioTest() override {
        Audio::setBackend(nullptr);
        Audio::log().clear();
    }
    // Each channel sits on a new object of its own, whose name turns up in the log entries.
    AudioSource* channel(const char* name) { return GameObject::create(name)->addComponent<AudioSource>(); }
};

// Setting the clip, loop or volume leaves no entry by itself; the values show up in the Play entry
// that follows. That makes six entries: one from fx and five from music.
TEST_F(AudioTest, EveryRequestIsRecordedInOrder) {
    AudioClip* bgm = AudioClip::make("MainBGM", 30);
    AudioClip* click = AudioClip::make("Click", 0.2f);
    AudioSource* music = channel("soundChannel");
    AudioSource* fx = channel("fxChannel");
    music->setClip(bgm);
    music->setLoop(true);
    music->setVolume(0.5f);
    music->play();
    fx->playOneShot(click);
    music->pause();
    music->unPause();
    music->setMute(true);
    music->setMute(true);  // no change, not recorded
    music->stop();

    const auto& e = Audio::log().entries();
    // Stops here on a wrong count, since the lines below index up to e[5].
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, AudioEvent::Play);
    EXPECT_EQ(e[0].clip, "MainBGM");
    EXPECT_EQ(e[0].object, "soundChannel");
    EXPECT_TRUE(e[0].loop);
    EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
    EXPECT_EQ(e[1].kind, AudioEvent::PlayOneShot);
    EXPECT_EQ(e[1].clip, "Click");
    EXPECT_EQ(e[1].source.get(), fx);
    EXPECT_EQ(e[2].kind, AudioEvent::Pause);
    EXPECT_EQ(e[3].kind, AudioEvent::UnPause);
    EXPECT_EQ(e[4].kind, AudioEvent::Mute);
    EXPECT_TRUE(e[4].mute);
    EXPECT_EQ(e[5].kind, AudioEvent::Stop);
    EXPECT_EQ(Audio::log().count(AudioEvent::Play, "MainBGM"), 1u);
    // Only this channel's entries: play, pause, unpause, mute and stop, without the one-shot on
    // fx.
    EXPECT_EQ(Audio::log().of(music).size(), 5u);
    EXPECT_STREQ(audioEventName(AudioEvent::UnPause), "unPause");
}

TEST_F(AudioTest, OneShotsLeaveTheChannelsClipAlone) {
    AudioClip* bgm = AudioClip::make("BGM", 30);
    AudioClip* reward = AudioClip::make("soundReward", 1);
    AudioSource* s = channel("fxChannel2");
    s->setClip(bgm);
    s->play();
    s->playOneShot(reward, 0.5f);
    // A one-shot sounds over the channel, so the clip that was set stays in place and goes on
    // playing.
    EXPECT_EQ(s->clip(), bgm);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(Audio::log().entries().back().volume, 0.5f);
}

TEST_F(AudioTest, PlaybackFollowsRealTimeNotTheTimeScale) {
    AudioSource* s = channel("fx");
    s->play();  // no clip: asked for, nothing plays
    EXPECT_FALSE(s->isPlaying());
    // The request is still logged, with an empty clip name.
    EXPECT_EQ(Audio::log().entries().back().clip, "");

    s->setClip(AudioClip::make("Jingle", 1));
    s->play();
    // Time scale 0 stops game time, yet the clip must still move on by the 0.5 seconds that are
    // run.
    engine().setTimeScale(0);
    runFor(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);

    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // These two seconds are spent paused and must not count. The clip resumes at 0.5, reaches 0.9
    // after the next 0.4 and passes its length of 1 in the 0.2 after that.
    runFor(2);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    runFor(0.4);
    EXPECT_TRUE(s->isPlaying());
    runFor(0.2);
    EXPECT_FALSE(s->isPlaying());  // ended after one second of playing

    // Playing again starts over; a looped clip never ends.
    s->setLoop(true);
    s->play();
    runFor(3.25);
    EXPECT_TRUE(s->isPlaying());
    // 3.25 seconds are three full rounds of a one second clip plus 0.25, so time() gives the place
    // within the current round.
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

// Hours of play on the desktop record every effect: the log keeps the recent ones only.
TEST_F(AudioTest, ALongSessionKeepsOnlyTheRecentRequests) {
    AudioSource* s = channel("fxChannel");
    AudioClip* tap = AudioClip::make("Tap", 0.1f);
    AudioClip* last = AudioClip::make("Last", 0.1f);
    // Three times the limit makes sure the log has to drop old entries.
    for (size_t i = 0; i < 3 * AudioLog::kKept; ++i)
        s->playOneShot(tap);
    s->playOneShot(last);
    const auto& e = Audio::log().entries();
    EXPECT_LE(e.size(), AudioLog::kKept);
    // The exact count is left open: old entries may be dropped in blocks, as long as at least half
    // the limit remains.
    EXPECT_GE(e.size(), AudioLog::kKept / 2);
    // The newest request has to survive the trimming.
    EXPECT_EQ(e.back().clip, "Last");
}

TEST_F(AudioTest, TheBackendHearsWhatPlays) {
    std::vector<std::string> calls;
    // Ownership of the backend moves to Audio, so the test can follow it only through the list.
    Audio::setBackend(std::make_unique<NotingBackend>(&calls));
    AudioSource* s = channel("soundChannel2");
    s->setClip(AudioClip::make("Theme", 10));
    s->setLoop(true);
    // Clip and loop were set before anything played and give no notes, so this is the first call
    // in the list.
    s->play();
    s->playOneShot(AudioClip::make("Pop", 1), 0.5f);
    s->pause();
    s->pause();  // already paused
    s->unPause();
    s->setMute(true);
    s->setClip(AudioClip::make("Other", 10));  // changing the clip stops the old one
    destroy(s->gameObject());
    // A frame is run after destroy() so that the removal is carried out before the release is
    // looked for.
    step();
    // The whole list is compared, so an extra call fails as well as a missing one. The second
    // pause must leave no trace, and the new clip brings a stop but no play.
    EXPECT_EQ(calls, (std::vector<std::string>{"play Theme loop", "shot Pop 50", "pause", "unpause", "muted",
                                               "stop", "release"}));
}

}  // namespace
