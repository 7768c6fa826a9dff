// The music and effects switches: what plays, what stays, and what is stored.
#include "Services/KZSoundManager.h"

#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kTune = "8.Sound/Cast_of_Pods.mp3";
constexpr const char* kOtherTune = "8.Sound/Beach_Disco.mp3";
constexpr const char* kClick = "8.Sound/1.wav";

// On SDL's dummy driver tunes really play (to nowhere), so whether one plays can be asked.
class Sound : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::addSearchPath("res");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Audio::shared().open(true);
    }
    static void TearDownTestSuite() { engine::Audio::shared().close(); }

    void SetUp() override {
        if (!audio().hasDevice())
            GTEST_SKIP() << "no dummy sound device";
        auto& settings = engine::SettingsStore::shared();
        settings.setBool(KZSoundManager::kSoundSetting, true);
        settings.setBool(KZSoundManager::kEffectSetting, true);
        audio().stopMusic();
        audio().stopAllEffects();
    }

    static engine::Audio& audio() { return engine::Audio::shared(); }
};

TEST_F(Sound, MusicOffNeitherStartsStopsNorReplacesATune) {
    KZSoundManager sound;
    sound.playBGM(kTune, true);
    EXPECT_TRUE(audio().isMusicPlaying());

    sound.setSound(false);
    sound.playBGM(kOtherTune, true);
    EXPECT_TRUE(audio().isMusicPlaying()); // the tune that played goes on
    sound.stopBGM();
    sound.playBGM(kOtherTune, true);
    EXPECT_FALSE(audio().isMusicPlaying());

    // Switching on again starts nothing until the next tune is asked for.
    sound.setSound(true);
    EXPECT_FALSE(audio().isMusicPlaying());
    sound.playBGM(kTune, true);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(Sound, ResumingAllLeavesATuneThatThePlayerSwitchedOffPaused) {
    KZSoundManager sound;
    sound.playBGM(kTune, true);
    sound.pauseAll();
    EXPECT_FALSE(audio().isMusicPlaying());
    sound.resumeAll();
    EXPECT_TRUE(audio().isMusicPlaying());

    // The options screen pauses the tune when music is switched off; coming back from the background must not
    // start it again.
    sound.setSound(false);
    sound.pauseBGM();
    sound.pauseAll();
    sound.resumeAll();
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(Sound, EffectsPlayOnlyWhileSwitchedOnAndNotMuted) {
    KZSoundManager sound;
    const int played = sound.playEffect(kClick);
    EXPECT_NE(played, 0);

    sound.setEffectMute(true);
    EXPECT_EQ(sound.playEffect(kClick), 0);
    sound.setEffectMute(false);
    sound.setEffect(false);
    EXPECT_EQ(sound.playEffect(kClick), 0);
    sound.setEffect(true);
    EXPECT_NE(sound.playEffect(kClick), 0);
}

TEST_F(Sound, SwitchesAreStoredAndReadBackEachOnItsOwn) {
    {
        KZSoundManager sound;
        EXPECT_TRUE(sound.getSound());
        EXPECT_TRUE(sound.getEffect());
        sound.setEffect(false);
        sound.setSound(false);
        sound.setSound(true); // music off and on again leaves effects alone
    }
    auto& settings = engine::SettingsStore::shared();
    EXPECT_TRUE(settings.getBool(KZSoundManager::kSoundSetting, false));
    EXPECT_FALSE(settings.getBool(KZSoundManager::kEffectSetting, true));
    KZSoundManager next;
    EXPECT_TRUE(next.getSound());
    EXPECT_FALSE(next.getEffect());
    EXPECT_FALSE(next.getEffectMute());
}

} // namespace
