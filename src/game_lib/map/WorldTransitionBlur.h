// A blurred, darkened picture of the screen, which covers the map while the world changes.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class WorldTransitionBlur : public QuelElementContainer {
public:
    explicit WorldTransitionBlur(double fadeTime = 0.5);

    // The picture shows at once; `onDone` follows after the fade time.
    void fadeIn(Completion<> onDone = {});
    // Takes its time and calls back even without a picture.
    void fadeOut(Completion<> onDone = {});
    void remove();
    // As `remove`, and a fade under way ends without its callback.
    void cleanup();
    void enable(bool on) { _disabled = !on; }

private:
    enum class Fade { None, In, Out };

    void takePicture();
    void startFade(Fade direction, double toAlpha, Completion<> onDone);
    void stopFade();
    void onFaded();

    double _fadeTime;
    bool _disabled = false;
    Ref<QuelImage> _blurImage;
    Fade fade = Fade::None;
    Ref<GenericEaser> easer;
    Completion<> onFadeEnded;
};

} // namespace game_lib
