// The merge game's own player of named sounds. It knows nothing of the main game's volume settings.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/audio/Sound.h"

namespace minimerge {

class SoundManager {
public:
    static SoundManager& instance();

    void addSound(const std::string& name, Ref<Sound> sound) { sounds[name] = std::move(sound); }
    bool hasSound(const std::string& name) const { return sounds.contains(name); }
    // A name that was never added plays nothing.
    void playSound(const std::string& name, bool isMusic = false, double offset = 0, int loops = 1, double volume = 1);
    void stopSound(const std::string& name, bool isMusic = false);

    void muteAllSound(bool mute);
    void muteSoundEffect(bool mute);
    void muteMusic(bool mute);
    void fadeIn(const std::string& name, bool isMusic = false, double time = 1);
    void fadeOut(const std::string& name, bool isMusic = false, double time = 1);

    bool isMute = false;
    bool isMusicMute = false;
    bool isSoundMute = false;

private:
    Ref<SoundChannel>& channelOf(const std::string& name, bool isMusic) {
        return isMusic ? musicChannel : effectChannels[name];
    }

    std::map<std::string, Ref<Sound>> sounds;
    std::map<std::string, Ref<SoundChannel>> effectChannels; // the latest of each name
    Ref<SoundChannel> musicChannel;
};

} // namespace minimerge
