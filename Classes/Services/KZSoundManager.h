// The one way the game plays its tunes and effects, so that the player's two switches (music, effects) and the
// screen saver's mute hold everywhere. The switches live in the local store and are read once, at creation.
// Switching music on or off neither starts nor stops a tune: the options screen pauses or resumes it.
#pragma once

#include <string>

class KZSoundManager {
public:
    static constexpr const char* kSoundSetting = "SAVE_IS_PLAY_SOUND";
    static constexpr const char* kEffectSetting = "SAVE_IS_PLAY_EFFECT";

    static KZSoundManager& getInstance();

    // Reads the switches (on when never stored) and preloads the effect heard while the game starts.
    KZSoundManager();
    KZSoundManager(const KZSoundManager&) = delete;
    KZSoundManager& operator=(const KZSoundManager&) = delete;

    // While music is on: replaces the current tune with this one. While it is off: changes nothing.
    void playBGM(const std::string& file, bool loop);
    void stopBGM();
    void pauseBGM();
    void resumeBGM();

    // While effects are on and not muted: plays the effect and answers its id. Otherwise plays nothing: 0.
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    void stopAllEffect();

    // The tune and then every effect; for the background, reward videos and the screen saver. Resuming leaves a
    // tune that the player has switched off where it is.
    void pauseAll();
    void resumeAll();

    void setSound(bool on);
    bool getSound() const { return soundOn; }
    void setEffect(bool on);
    bool getEffect() const { return effectOn; }
    // Set while the screen saver shows.
    void setEffectMute(bool on) { effectMute = on; }
    bool getEffectMute() const { return effectMute; }

private:
    bool soundOn = true;
    bool effectOn = true;
    bool effectMute = false;
};
