// The feedback of a button, for any element or clip that acts as one.
#pragma once

#include "game_lib/Prelude.h"

namespace quelmar {
class QuelImage;
}

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class ButtonBase;

// With `normalEase` off, these run on the real clock and go on while the game is paused.
class ButtonUtils {
public:
    enum JumpKind { DOUBLE_HOP, SINGLE_HOP, QUICK_HOP };

    ButtonUtils() = delete;

    // Sounds, pulses for 0.5 s and takes no input for 0.2 s, after which it calls back.
    static void pulseButton(Tweenable* target, Completion<> onDone = {}, bool normalEase = true,
                            bool disableOnClick = false);
    static void jiggleButton(Tweenable* target, Completion<> onDone = {}, bool normalEase = true,
                             bool disableOnClick = false) {
        pulseButton(target, std::move(onDone), normalEase, disableOnClick);
    }
    // An unknown kind starts nothing and never calls back.
    static std::vector<Ref<GenericEaser>> jumpButton(Tweenable* target, int kind, const Callback<>& onDone = {},
                                                     bool normalEase = true);
    static void enableButton(Tweenable* target, bool on);
    // The button takes the image's place in its container.
    static Ref<ButtonBase> quelImageToButton(const Ref<QuelImage>& image, Listener onClick);
};

} // namespace game_lib
