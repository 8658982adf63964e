// The placard that announces a tableau or the end of a level. It blocks the board until it has gone again.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class Easing;
class GenericEaser;
} // namespace zqf

namespace quelmar {
class QuelRect;
}

namespace game_lib {

class RayEffectAnimation;

class LevelProgress_v2 : public QuelElementContainer {
public:
    static inline Ref<LevelProgress_v2> CurrentProgress;

    // Sends a placard that is still showing on its way.
    explicit LevelProgress_v2(Completion<> onComplete = {});
    ~LevelProgress_v2() override;

    static Ref<LevelProgress_v2> showCurrent(Completion<> onComplete, Completion<> onShowComplete = {});
    static void hideCurrent(bool animate = true, Completion<> onHideComplete = {});

    void show(Completion<> onShowComplete = {});
    // Without animation, no completion runs.
    void hide(bool animate = true, Completion<> onHideComplete = {});
    void done();
    void cleanup();

private:
    std::string chooseSubtitle(bool levelComplete) const;
    void addRays();
    void addSubtitle(const std::string& text);
    Ref<QuelImage> addSheen(const Ref<QuelImage>& mask, double width, double strength);
    Ref<GenericEaser> sweep(const Ref<QuelImage>& sheen, double seconds, Callback<> onDone = {});
    Ref<GenericEaser> moveTo(double targetY, double seconds, const Easing& curve, Callback<> onDone);
    void onArrived();
    void surge();
    void leave();
    double hiddenY() const;

    Ref<QuelRect> ClickShield;
    Ref<QuelImage> StrokeText;
    Ref<QuelImage> StrokeSheen;
    Ref<QuelImage> StrokeSheen2;
    Ref<RayEffectAnimation> RayAnim;
    int CurrentRound = 0;
    bool LevelCompletedSuccessfully = false;
    Ref<GenericEaser> InOutAnim;
    Ref<GenericEaser> SheenAnim;
    Ref<GenericEaser> SheenAnim2;
    bool Closing = false;
    Completion<> OnComplete;
    Completion<> onShown;
    Completion<> onHidden;
};

} // namespace game_lib
