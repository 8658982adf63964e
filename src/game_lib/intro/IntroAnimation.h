// The scene that opens the game, and then stays behind the login prompt as a still with a turning windmill.
#pragma once

#include "game_lib/animations/InstanceNamedAnimation.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class PauseableSoundEffect;

class IntroAnimation : public InstanceNamedAnimation {
public:
    static constexpr const char* INTRO_TYPE_FIRST_TIME = "intro_first_time";
    static constexpr const char* INTRO_TYPE_FULL = "intro_full";
    static constexpr const char* INTRO_TYPE_SHORT = "intro_short";
    static constexpr double FADE_TIME = 0.5;

    explicit IntroAnimation(const std::string& type = INTRO_TYPE_FULL);

    // The existing intro, or a new one on top of the base layer.
    static Ref<IntroAnimation> CreateIntroAnimation(const std::string& type = INTRO_TYPE_FULL);
    static Ref<IntroAnimation> instance() { return Instance; }
    // True until the intro is closed, also while it stands still.
    static bool isPlaying() { return bool(Instance); }
    static void CloseAnimation(bool fade = true);

    const std::string& animType() const { return _introType; }
    void setAnimType(const std::string& type);

    void Play(Completion<> onStarted = {}) override;
    void Stop() override;
    void Complete() override;
    void Close(bool fade = true);
    void Cleanup() override;

protected:
    void constructed() override;

    // Mascots that play along.
    Companions _zindleAnims;

private:
    void startSound();
    void stopSound();
    void convertToStill();
    Ref<QuelImage> takePart(std::string_view partName);
    void turnWindmill();
    void unload();
    void forgetInstance();

    static inline Ref<IntroAnimation> Instance;

    std::string _introType;
    Ref<QuelImage> Screenshot;
    Ref<QuelImage> _windmillBlades;
    Ref<QuelImage> _windmillNose;
    Ref<GenericEaser> _windmillAnim;
    Ref<PauseableSoundEffect> _soundEffect;
};

} // namespace game_lib
