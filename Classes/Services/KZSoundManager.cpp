/*
 * Passes calls on to the shared engine audio and holds back only the starting of tunes and effects
 * and, in resumeAll, the resuming of the tune. These checks read flags kept in memory, not the
 * store. The constructor fills the flags and setSound and setEffect write both places, so a
 * setting changed in the store by other means goes unnoticed.
 */
#include "Services/KZSoundManager.h"

#include "engine/Audio.h"
#include "engine/SettingsStore.h"

namespace {

constexpr const char* kPreloadedEffect = "8.Sound/Beach_Disco.mp3";

engine::Audio& audio() {
    return engine::Audio::shared();
}

} // namespace

KZSoundManager& KZSoundManager::getInstance() {
    static KZSoundManager instance;
    return instance;
}

KZSoundManager::KZSoundManager() {
    audio().preloadEffect(kPreloadedEffect);
    const auto& settings = engine::SettingsStore::shared();
    soundOn = settings.getBool(kSoundSetting, true);
    effectOn = settings.getBool(kEffectSetting, true);
}

void KZSoundManager::playBGM(const std::string& file, bool loop) {
    if (!soundOn)
        return;
    audio().playMusic(file, loop);
}

void KZSoundManager::stopBGM() {
    audio().stopMusic();
}

void KZSoundManager::pauseBGM() {
    audio().pauseMusic();
}

void KZSoundManager::resumeBGM() {
    audio().resumeMusic();
}

int KZSoundManager::playEffect(const std::string& file, bool loop) {
    // The mute is kept apart from the player's switch and is never stored, so lifting it brings
    // back whatever the player had chosen.
    if (!effectOn || effectMute)
        return 0;
    return audio().playEffect(file, loop);
}

void KZSoundManager::stopEffect(int id) {
    audio().stopEffect(id);
}

void KZSoundManager::stopAllEffect() {
    audio().stopAllEffects();
}

void KZSoundManager::pauseAll() {
    audio().pauseMusic();
    audio().pauseAllEffects();
}

void KZSoundManager::resumeAll() {
    if (soundOn)
        audio().resumeMusic();
    audio().resumeAllEffects();
}

void KZSoundManager::setSound(bool on) {
    engine::SettingsStore::shared().setBool(kSoundSetting, on);
    soundOn = on;
}

void KZSoundManager::setEffect(bool on) {
    engine::SettingsStore::shared().setBool(kEffectSetting, on);
    effectOn = on;
}
