/*
 * Drives the Audio object in both of its states: opened without a device, where calls must still
 * be accepted, and opened on SDL's dummy driver, where sounds really run. Effects are followed
 * through the ids that playEffect returns, while music is one current tune without an id. The
 * tests start, pause or stop a sound and then ask isEffectPlaying or isMusicPlaying what came of
 * it. The resource search path and open come before the first sound.
 */
#include "engine/Audio.h"

#include "engine/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace engine {
namespace {

using testing::HasSubstr;

constexpr const char* kClick = "8.Sound/1.wav";
constexpr const char* kBell = "8.Sound/2.wav";
constexpr const char* kTune = "8.Sound/Cast_of_Pods.mp3";

TEST(AudioWithoutDevice, EverythingPlaysSilentlyAndEffectsStillGetDistinctIds) {
    Resources::addSearchPath("res");
    Audio audio;
    audio.open(false);
    EXPECT_FALSE(audio.hasDevice());

    audio.preloadEffect("8.Sound/Beach_Disco.mp3");
    audio.playMusic(kTune, true);
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    // Four calls in the loop and one after it must give five different ids. The click is played
    // twice and one file is missing, so an id belongs to a call, not to a file or to a success.
    std::set<int> ids;
    for (const char* file : {kClick, kBell, kClick, "8.Sound/none.wav"})
        ids.insert(audio.playEffect(file, false));
    ids.insert(audio.playEffect(kBell, true));
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_FALSE(ids.contains(0)); // 0 is what the game's sound service answers for "played nothing"
    // Ids of effects that never sounded must still be accepted by both calls.
    for (int id : ids) {
        EXPECT_FALSE(audio.isEffectPlaying(id));
        audio.stopEffect(id);
    }
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.stopMusic();
}

// SDL's dummy driver takes the place of a sound card: it mixes in real time and plays to nowhere.
class AudioOnDummyDevice : public testing::Test {
protected:
    void SetUp() override {
        Resources::addSearchPath("res");
        // SDL reads this variable when its audio starts up, so it is set before open. The 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio.open(true);
        // A fatal failure here makes gtest skip the test body, so the tests below can count on a
        // device.
        ASSERT_TRUE(audio.hasDevice());
    }
    Audio audio;
};

TEST_F(AudioOnDummyDevice, EffectsAreStoppedByTheirOwnIdAndPauseTogether) {
    const int click = audio.playEffect(kClick, true);
    const int bell = audio.playEffect(kBell, true);
    EXPECT_NE(click, bell);
    EXPECT_TRUE(audio.isEffectPlaying(click));
    EXPECT_TRUE(audio.isEffectPlaying(bell));

    audio.stopEffect(click);
    EXPECT_FALSE(audio.isEffectPlaying(click));
    EXPECT_TRUE(audio.isEffectPlaying(bell));
    audio.stopEffect(click); // again, once it has ended
    audio.stopEffect(12345); // never given

    // A paused effect counts as not playing, yet its id stays valid: after the resume the same id
    // answers true again.
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(bell));
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(bell));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(bell));
}

TEST_F(AudioOnDummyDevice, ATuneCanBePreloadedAndPlayedAsAnEffect) {
    // Captured so that a complaint printed while the tune loads as an effect fails the test.
    testing::internal::CaptureStderr();
    audio.preloadEffect("8.Sound/Beach_Disco.mp3");
    const int id = audio.playEffect("8.Sound/Beach_Disco.mp3");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(audio.isEffectPlaying(id));
}

TEST_F(AudioOnDummyDevice, AnIdDoesNotStopALaterEffectOnTheSameChannel) {
    const int first = audio.playEffect(kClick, true);
    audio.stopEffect(first);
    const int second = audio.playEffect(kBell, true); // takes the freed channel
    // The old id is now stale. If it only named the channel, this call would silence the bell.
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));
}

TEST_F(AudioOnDummyDevice, MusicPlaysPausesResumesAndIsReplaced) {
    audio.playMusic(kTune, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.pauseMusic();
    audio.playMusic("8.Sound/The_Shade.mp3", false); // a new tune starts even after a pause
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioOnDummyDevice, AMissingFileIsNamedOnceAndPlaysNothing) {
    testing::internal::CaptureStderr();
    const int first = audio.playEffect("8.Sound/none.wav");
    const int second = audio.playEffect("8.Sound/none.wav");
    audio.playMusic("8.Sound/none.mp3", true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_THAT(said, HasSubstr("8.Sound/none.wav"));
    EXPECT_THAT(said, HasSubstr("8.Sound/none.mp3"));
    // The first and the last place of the name agree only if it was printed once, although the
    // file was played twice. Both searches would also agree on finding nothing, which the check
    // for the name above rules out.
    EXPECT_EQ(said.find("none.wav"), said.rfind("none.wav"));
}

} // namespace
} // namespace engine
