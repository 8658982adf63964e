// A text under an additive, glowing copy of itself; both can pulse.
#pragma once

#include "game_lib/ui/new_dialogs/NewGlowStyle.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelTextRendered.h"

namespace game_lib {

class NewGlowTextAnimation : public QuelElementContainer {
public:
    NewGlowTextAnimation(const Ref<TextField>& field, std::string_view text, const NewGlowStyle& glowStyle,
                         const NewGlowAnimStyle& textAnimStyle, const NewGlowAnimStyle& glowAnimStyle,
                         bool autoStart = true);

    double width() const { return plain->textWidth(); }
    double height() const { return plain->textHeight(); }
    // After a stop, this does nothing until `cleanup`.
    void startAnimation();
    void stopAnimation();
    void cleanup();

private:
    Ref<QuelTextRendered> addCopy(const Ref<TextField>& field);

    NewGlowAnimStyle textAnimStyle;
    NewGlowAnimStyle glowAnimStyle;
    Ref<QuelTextRendered> plain;
    Ref<QuelTextRendered> glow;
    std::vector<Ref<GenericEaser>> pulses;
};

} // namespace game_lib
