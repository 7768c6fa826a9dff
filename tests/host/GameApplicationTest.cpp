/*
 * Takes GameApplication to the background and back, and checks what that does to the director's
 * animation, the saving of the record and the music. The last test checks that KZSDK and RXDevice
 * get their answers from the host's method registry and fall back to defaults without it. The
 * data, audio, settings and registry objects are shared by the whole process, so each test first
 * sets the state it depends on.
 */
#include "App/GameApplication.h"
#include "App/KZSDK.h"
#include "App/RXDevice.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Services/KZSoundManager.h"
#include "State/DataManager.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "host/Methods.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(GameApplication, TheBackgroundSavesOnlyOnceTheRecordHasLoaded) {
    GameApplication game;
    DataManager& data = DataManager::getInstance();
    auto& director = engine::Director::instance();

    // Saving clears the server-time flag, so that the return waits for a fresh clock: the flag shows a save.
    data.dataLoaded = false;
    // The flag starts out true so that a save, which clears it, can be told from no save.
    data.serverTimeReady = true;
    game.didEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(data.serverTimeReady) << "nothing to save before the record has loaded";
    game.willEnterForeground();
    EXPECT_TRUE(director.isAnimating());

    // The flag is still true from the first round, so the same call now differs in dataLoaded
    // alone.
    data.dataLoaded = true;
    game.didEnterBackground();
    EXPECT_FALSE(data.serverTimeReady);
    game.willEnterForeground();
    // Puts the shared record back to not loaded, so that a later background in this process does
    // not save.
    data.dataLoaded = false;
}

TEST(GameApplication, AReturnUnderARewardCardLeavesTheTunePausedUntilTheCardCloses) {
    // On SDL's dummy driver a tune really plays (to nowhere), so whether it plays can be asked.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& audio = engine::Audio::shared();
    // SDL reads SDL_AUDIODRIVER when its audio starts, so the variable has to be set before this
    // call.
    audio.open(true);
    if (!audio.hasDevice())
        GTEST_SKIP() << "no dummy sound device";
    engine::Resources::addSearchPath("res");
    engine::SettingsStore::shared().setBool(KZSoundManager::kSoundSetting, true);
    GameApplication game;
    auto& sound = KZSoundManager::getInstance();
    sound.setSound(true);
    sound.playBGM("8.Sound/Cast_of_Pods.mp3", true);
    auto& ads = KZSdkBoxAdsManager::getInstance();

    // The order of the two rounds matters. The first returns under a card and leaves the tune
    // paused; the second goes to the background with it already paused and must still get it
    // playing on return. It also leaves fullShowing false for later tests.
    for (bool underCard : {true, false}) {
        ads.fullShowing = underCard;
        game.didEnterBackground();
        EXPECT_FALSE(audio.isMusicPlaying());
        game.willEnterForeground();
        EXPECT_EQ(audio.isMusicPlaying(), !underCard) << (underCard ? "under a card" : "without a card");
    }
    audio.close();
}

TEST(HostBridges, AHostWithoutAMethodGivesTheDefault) {
    // Something else in the process may have defined these names, so they are removed first to
    // make sure that the defaults are what is tested.
    host::hostMethods().remove("isZelvo");
    host::hostMethods().remove("getDeviceModel");
    host::hostMethods().remove("getDeviceSystemVersion");
    host::hostMethods().remove("shareGame");
    EXPECT_FALSE(KZSDK::isZelvo());
    EXPECT_EQ(RXDevice::getDeviceModel(), "");
    EXPECT_EQ(RXDevice::getDeviceSystemVersion(), "");
    KZSDK::shareGame("https://example.org"); // nothing to call, and nothing breaks

    std::string shared;
    host::hostMethods().define<bool()>("isZelvo", [] { return true; });
    host::hostMethods().define<std::string()>("getDeviceModel", [] { return std::string("iPhoneX"); });
    host::hostMethods().define<std::string()>("getDeviceSystemVersion", [] { return std::string("Debian 12"); });
    // The method keeps a reference to the local string, so it has to leave the registry before
    // this test returns.
    host::hostMethods().define<void(const std::string&)>("shareGame", [&](const std::string& link) { shared = link; });
    EXPECT_TRUE(KZSDK::isZelvo());
    EXPECT_EQ(RXDevice::getDeviceModel(), "iPhoneX");
    EXPECT_EQ(RXDevice::getDeviceSystemVersion(), "Debian 12");
    KZSDK::shareGame("https://example.org");
    EXPECT_EQ(shared, "https://example.org");

    // This definition replaces the bool one. A lookup for bool() then finds nothing, and the
    // answer is the default false although the method itself would return 1.
    host::hostMethods().define<int()>("isZelvo", [] { return 1; });
    EXPECT_FALSE(KZSDK::isZelvo()) << "a method of another signature is no edition flag";
    host::hostMethods().remove("isZelvo");
    host::hostMethods().remove("shareGame");
}

} // namespace
