/*
 * Shows one tile and moves it toward the resting point that its row and column give. The caller
 * changes the cell and then calls glide once a frame, while growth, turns and the bounce run as
 * tweens. Glide stands aside as long as a tween runs, so the two do not fight over the position.
 */
#include "minimerge/Card.h"

#include "minimerge/MergeGrid.h"
#include "runtime/display/ClipLibrary.h"
#include "shell/Tween.h"
#include "zqf/Util.h"

namespace minimerge {

using shell::Tween;

namespace {

constexpr double FACE_ALPHA = 0.45;
constexpr double FACE_Y = 48;
constexpr double GLIDE_SHARE = 0.3;
constexpr double SNAP_DISTANCE = 0.3;
constexpr double TURNED_AWAY = 92;
constexpr double TURNED_BACK_FROM = -87;
constexpr double LIFT = 8;
constexpr double BOUNCE_SECONDS = 0.2;
constexpr double FLIP_SECONDS = 0.12;
constexpr double REVEAL_EARLIEST = 0.1;
constexpr double REVEAL_LATEST = 0.7;
constexpr double REVEAL_AWAY_SECONDS = 0.1;
constexpr double REVEAL_BACK_SECONDS = 0.2;

double toward(double value, double goal) {
    // From 0 toward 86 the steps give 25.8, then 43.86, and so on; the snap ends the approach
    // exactly on the goal, which glide tests by equality.
    const double next = value + (goal - value) * GLIDE_SHARE;
    return std::abs(goal - next) <= SNAP_DISTANCE ? goal : next;
}

} // namespace

Card::Card() : picture(ClipLibrary::create("cardSouce")), face(ClipLibrary::create("FaceSkin")) {
    mouseEnabled = mouseChildren = false;
    face->setAlpha(FACE_ALPHA);
    face->setY(FACE_Y);
    addChild(picture);
    addChild(face);
}

Point Card::rest() const {
    return {col * DIS_H, row * DIS_V};
}

void Card::setId(int id) {
    // Frames count from 1, so id 1 shows frame 2.
    picture->gotoAndStop(id + 1);
    face->setVisible(id != MergeGrid::WALL);
}

void Card::growIn(double seconds) {
    // Row and column must be set before this. The fresh matrix also drops any turn or scale left
    // from the card's last use.
    setMatrix({1, 0, 0, 1, rest().x, rest().y});
    setScale(0);
    const auto land = [this] {
        bounce(BOUNCE_SECONDS);
        playEye();
    };
    Tween::to(this, {{"scaleX", 1}, {"scaleY", 1}},
              {.seconds = seconds, .curve = Tween::linear, .onComplete = closure(this, land)});
}

bool Card::glide() {
    if (Tween::isRunning(this) || Point{x(), y()} == rest())
        return false;
    setPosition(toward(x(), rest().x), toward(y(), rest().y));
    return true;
}

void Card::flip(int newId) {
    turn(0, FLIP_SECONDS, FLIP_SECONDS, closure(this, [this, newId] { setId(newId); }), closure(this, [this] {
             bounce(FLIP_SECONDS);
             playEye();
         }));
}

void Card::overflip(const Callback<>& atHalfWay) {
    const auto reveal = [this, atHalfWay] {
        face->setVisible(false);
        atHalfWay();
    };
    // The random delay makes the cards of a board turn at different moments.
    turn(Util::randRange(REVEAL_EARLIEST, REVEAL_LATEST), REVEAL_AWAY_SECONDS, REVEAL_BACK_SECONDS,
         closure(this, reveal), closure(this, [this] { bounce(BOUNCE_SECONDS); }));
}

void Card::turn(double delay, double away, double back, const Callback<>& atHalfWay, const Callback<>& atEnd) {
    const auto comeBack = [this, back, atHalfWay, atEnd] {
        atHalfWay();
        // The jump from 92 to -87 degrees happens while the card is nearly edge-on, so the change
        // of picture is hidden and the new one turns in unmirrored.
        setRotationY(TURNED_BACK_FROM);
        Tween::to(this, {{"rotationY", 0}}, {.seconds = back, .curve = Tween::linear, .onComplete = atEnd});
    };
    // A turn replaces the running tween, whose completion may be lost; the matrix then clears a
    // half-finished scale but keeps the position.
    Tween::cancel(this);
    setMatrix({1, 0, 0, 1, x(), y()});
    Tween::to(this, {{"rotationY", TURNED_AWAY}},
              {.seconds = away, .delay = delay, .curve = Tween::linear, .onComplete = closure(this, comeBack)});
}

void Card::bounce(double seconds) {
    setY(rest().y - LIFT);
    Tween::to(this, {{"y", rest().y}}, {.seconds = seconds, .curve = Tween::easeOutBack});
}

void Card::playEye() {
    face->gotoAndPlay(1);
    face->get("eye_mc")->gotoAndStop(1 + static_cast<int>(Util::randUint(2)));
}

} // namespace minimerge
