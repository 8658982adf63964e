// An icon of the map's footer. It slides in and out of its row, and has several ways of drawing the eye.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class StripIcon : public QuelElementContainer {
public:
    enum Location { LOCATION_LEFT = 1, LOCATION_RIGHT };

    bool isLeft() const { return location == LOCATION_LEFT; }
    bool isRight() const { return location == LOCATION_RIGHT; }
    // In its row or on the way there.
    bool isShowing() const { return showing; }
    double width() const { return scaleX() < 1 ? 97 : 100; }
    double height() const;
    // The room that it takes on either side of its position.
    double leftSpacing() const { return spaceLeft; }
    double rightSpacing() const { return spaceRight; }
    // From the end of the row, and from the footer's bottom edge.
    Point iconOffset() const { return rowOffset; }

    void setEnabled(bool on) { interactive = on; }
    // These two go on while the game is paused.
    void slideIn(double footerHeight, const Callback<>& onDone = {});
    void slideOut(const Callback<>& onDone = {});

    // The feedback for a tap.
    void onClicked();
    void flash(bool on, double period = 1);
    void flashOnce(double period = 1);
    void jiggle();
    void scaleBounce();
    // Jiggles and glows at random intervals.
    void annoyPlayer(bool on);
    // Hops and glows every few seconds.
    void announceToPlayer(bool on = true);

    double tint() const { return tint_; }
    void setTint(double grey);
    TweenProperty tweenProperty(std::string_view property) override;

protected:
    explicit StripIcon(Location location) : location(location) {}

    void createImage(const Ref<QuelTexture>& texture, const Callback<>& onTap);

    bool jigglesWhenNagging = true;
    double spaceLeft = 0;
    double spaceRight = 0;
    Point rowOffset;

private:
    void slideTo(double toY, Easing curve, const Callback<>& onDone, bool leaveRow);
    void finishSlide() { slideTween->stop(); }
    void startGlow(double period);
    void nagGlow() { flashOnce(); }
    void announceAgain();
    void glowBounceRepeated();
    void unlock() { setEnabled(showing); }

    Location location;
    Ref<QuelImage> image;
    Ref<GenericEaser> slideTween;
    Ref<GenericEaser> glowTween;
    bool showing = false;
    double tint_ = 0;
    int hopsLeft = 0;
};

} // namespace game_lib
