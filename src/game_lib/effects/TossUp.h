// Throws an element up off the screen with a spin, and takes it off its layer.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElement.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class TossUp : public Object {
public:
    static Ref<TossUp> tossUp(QuelElement* element, double time, double destinationY, Completion<> onComplete = {});

    TossUp(QuelElement* element, double time, double destinationY, Completion<> onComplete);

    // Jumps to the end.
    void stop();

private:
    void finish();

    Ref<GenericEaser> TossAnim;
    Completion<> OnComplete;
};

} // namespace game_lib
