// The bar at the bottom left of a level: pause, share, and the tableau's number. One bar serves the whole run.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class ButtonBase;

class PauseHUD : public QuelElementContainer {
public:
    PauseHUD();
    static Ref<PauseHUD> instance();

    void show();
    void hide();
    void enable();
    void disable();
    void setText(const std::string& text);

    Ref<ButtonBase> PauseButton;
    Ref<ButtonBase> CaptureButton;
    Ref<QuelTextRendered> StrokeTxt;

private:
    Ref<ButtonBase> addButton(const Ref<QuelImage>& art, Listener onClick);
    void slideTo(double targetY, double seconds, bool leaving);
    void onPause();
    void onCapture();
    void rest(const Ref<ButtonBase>& button);

    static inline Ref<PauseHUD> _instance;

    double HUDHeight = 0;
    bool enabled = true;
    Ref<GenericEaser> slide;
};

} // namespace game_lib
