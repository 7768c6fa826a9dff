// The game's one audio player: a background tune and any number of short effects, by resource path.
// Without a sound device (none present, or opened without one) every call still works and plays nothing, and
// effects still get their own ids, so a game runs the same with sound or without.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Audio {
public:
    // The player that the game uses; the host opens it at start and closes it before the window goes.
    static Audio& shared();

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device, or none when withDevice is false. A device that cannot be opened is said once on
    // standard error; the player then stays silent. Opening again first closes.
    void open(bool withDevice = true);
    // Stops everything and lets the device go.
    void close();
    bool hasDevice() const;

    // Stops the current tune and plays this one, from its start, once or over and over.
    void playMusic(std::string_view file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // True while a tune plays and is not paused.
    bool isMusicPlaying() const;

    // Loads an effect now, so that its first play does not wait for the file.
    void preloadEffect(std::string_view file);
    // Plays an effect once, or looping until stopped; the id is never 0, even when nothing can be heard.
    int playEffect(std::string_view file, bool loop = false);
    // Stopping an effect that has ended, or an id never given, does nothing.
    void stopEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(int id) const;

    // Told of every effect asked for, heard or not, with the file it plays; an empty function tells no one. The
    // driver lists them, since it has no device to hear them on.
    void setEffectListener(std::function<void(std::string_view file)> listener) {
        effectListener = std::move(listener);
    }

private:
    struct Device;
    std::unique_ptr<Device> device; // null while silent
    int lastId = 0;
    std::function<void(std::string_view)> effectListener;
};

} // namespace engine
