// The look and the place of a dialog's ray burst.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

struct NewRayEffectStyle {
    static const NewRayEffectStyle DefaultRayAnimationStyle;
    static const NewRayEffectStyle DefaultRayAnimationStyleNoEmitter;

    // From a template's effect record.
    static NewRayEffectStyle createRayEffectStyleFromScript(const Value& record);

    // In each of the two sets.
    int numRays = 15;
    // Degrees a second.
    int rotationRate = 60;
    bool showEmitter = false;
    // 0 means the effect's own default.
    double ellipseHalfWidth = 0;
    double ellipseHalfHeight = 0;
    // Above all of the dialog's children, else below them.
    bool onTop = false;
    // From the middle of the dialog's background.
    int horizontalOffset = 0;
    int verticalOffset = 0;
    double horizontalScale = 1;
    double verticalScale = 1;
};

} // namespace game_lib
