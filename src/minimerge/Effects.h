// The merge board's two effects. Each takes itself off the board and back to its pool when it is over.
#pragma once

#include "minimerge/kit/BitmapText.h"
#include "minimerge/kit/ClipAnimation.h"

namespace minimerge {

// A tile's value, rising and fading in the colour of its exponent.
class AddScoreTipEffect : public Sprite {
public:
    static void showOn(Sprite& board, Point at, int id);
    AddScoreTipEffect();

private:
    void update();

    Ref<BitmapText> number;
    int frames = 0;
};

class SmokeEffect : public ClipAnimation {
public:
    static void showOn(Sprite& board, Point at);
    SmokeEffect();

    void replay();
};

} // namespace minimerge
