#include "engine/Audio.h"

#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough for every effect the game overlaps; one more beyond them is dropped rather than cutting another off.
constexpr int kEffectChannels = 32;
constexpr int kForever = -1;

} // namespace

struct Audio::Device {
    Device() : channelIds(kEffectChannels, 0) {}

    ~Device() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music)
            Mix_FreeMusic(music);
        for (const auto& [file, chunk] : effects)
            if (chunk)
                Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A file that cannot be played is said once; later plays of it stay silent without a word.
    void complain(const std::string& file, const char* what) {
        if (reported.insert(file).second)
            std::fprintf(stderr, "gloptrix: %s: cannot be played: %s\n", file.c_str(), what);
    }

    Mix_Chunk* effect(std::string_view file) {
        const auto found = effects.find(file);
        if (found != effects.end())
            return found->second;
        const std::string name(file);
        Mix_Chunk* chunk = nullptr;
        if (!Resources::exists(name))
            complain(name, "not found");
        else if (!(chunk = Mix_LoadWAV(Resources::resolve(name).c_str())))
            complain(name, Mix_GetError());
        effects.emplace(std::string(file), chunk);
        return chunk;
    }

    // The channel that plays this id, or -1 once it has ended or been replaced.
    int channelOf(int id) const {
        for (int channel = 0; channel < kEffectChannels; ++channel)
            if (channelIds[static_cast<std::size_t>(channel)] == id && Mix_Playing(channel))
                return channel;
        return -1;
    }

    Mix_Music* music = nullptr;
    std::map<std::string, Mix_Chunk*, std::less<>> effects; // null for a file that failed, so it is tried once
    std::vector<int> channelIds;                            // the id last started on each channel
    std::set<std::string> reported;
};

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

Audio::Audio() = default;

Audio::~Audio() {
    close();
}

void Audio::open(bool withDevice) {
    close();
    if (!withDevice)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "gloptrix: no sound device, playing silently: %s\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        std::fprintf(stderr, "gloptrix: no sound device, playing silently: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    // The mixer marks a paused channel with the tick count of the pause, so a pause in SDL's first millisecond
    // would leave the effect playing.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    device = std::make_unique<Device>();
}

void Audio::close() {
    device.reset();
}

bool Audio::hasDevice() const {
    return device != nullptr;
}

void Audio::playMusic(std::string_view file, bool loop) {
    if (!device)
        return;
    Mix_HaltMusic();
    if (device->music)
        Mix_FreeMusic(device->music);
    device->music = nullptr;
    const std::string name(file);
    if (!Resources::exists(name)) {
        device->complain(name, "not found");
        return;
    }
    device->music = Mix_LoadMUS(Resources::resolve(name).c_str());
    if (!device->music) {
        device->complain(name, Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(device->music, loop ? kForever : 1) != 0)
        device->complain(std::string(file), Mix_GetError());
}

void Audio::stopMusic() {
    if (device)
        Mix_HaltMusic();
}

void Audio::pauseMusic() {
    if (device)
        Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (device)
        Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    return device && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void Audio::preloadEffect(std::string_view file) {
    if (device)
        device->effect(file);
}

int Audio::playEffect(std::string_view file, bool loop) {
    lastId = lastId == INT_MAX ? 1 : lastId + 1;
    if (effectListener)
        effectListener(file);
    if (!device)
        return lastId;
    Mix_Chunk* chunk = device->effect(file);
    if (!chunk)
        return lastId;
    // With every channel busy the new effect is dropped: it is short, and the ones playing were there first.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? kForever : 0);
    if (channel >= 0)
        device->channelIds[static_cast<std::size_t>(channel)] = lastId;
    return lastId;
}

void Audio::stopEffect(int id) {
    if (!device)
        return;
    const int channel = device->channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void Audio::stopAllEffects() {
    if (device)
        Mix_HaltChannel(-1);
}

void Audio::pauseAllEffects() {
    if (device)
        Mix_Pause(-1);
}

void Audio::resumeAllEffects() {
    if (device)
        Mix_Resume(-1);
}

bool Audio::isEffectPlaying(int id) const {
    if (!device)
        return false;
    const int channel = device->channelOf(id);
    return channel >= 0 && !Mix_Paused(channel);
}

} // namespace engine
