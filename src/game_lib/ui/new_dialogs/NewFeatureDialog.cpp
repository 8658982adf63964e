/*
 * Runs the two animations of a feature dialog: the icon's flight and the burst of tokens. flyIcon
 * lifts the icon, then flies the dialog out while the icon curves to its goal, and ends in
 * onIconArrival. Tokens are spawned on the top layer after a delay, hop twice, and on a click or
 * by collectAll fly to the notification strip, where bank counts them; the last one triggers
 * onTokensCollected. Icon and tokens live outside the dialog while they move, so close has to
 * remove them itself.
 */
#include "game_lib/ui/new_dialogs/NewFeatureDialog.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr Point ICON_LIFT{-50, -50};
constexpr double ICON_SWELL = 1.25;
constexpr double WIGGLE_DEGREES = 12;
constexpr double EXTRA_FLY_OUT = 100;
constexpr double BURST_SECONDS = 0.1;
constexpr double SCATTER_DEGREES = 15;
constexpr double THROW_DISTANCE = 204;
constexpr double THROW_SPREAD = 50;
// The part of the throw that the first hop covers: about 135 of a 204 throw.
constexpr double BOUNCE_SHARE = 0.66;
constexpr double SECOND_HOP_Y = 100;
constexpr double MOVE_SECONDS = 0.5;
constexpr double COLLECT_ALL_AFTER = 5;

Ref<QuelElementContainer> topLayer() {
    return GameRoot::GameStage->getLayerTop();
}

void sparkleAt(Point point) {
    emitBurst(topLayer(), Particles::LuckyConfig, point, BURST_SECONDS);
}

} // namespace

// A picture that carries its worth and its own motion. It takes clicks only between the end of its
// hops and the start of its flight, so one token can't be clicked into two flights.
class NewFeatureDialog::Token : public QuelImage {
public:
    Token(const Ref<QuelTexture>& texture, int value) : QuelImage(texture), value(value) { interactive = false; }

    void hop(Point bounce, Point end) {
        swell(1.25);
        // The control point lies midway in x and at y 0, which pulls the path up into an arc: from
        // x 100 to 200 it is 150, 0. The second hop uses y 100 and so stays flatter.
        moveAlong({(x() + bounce.x) / 2, 0}, bounce, closure(this, [this, end] {
                      moveAlong({end.x, SECOND_HOP_Y}, end, closure(this, [this] {
                                    GenericEaser::wiggle(this);
                                    interactive = true;
                                }));
                  }));
    }

    void flyToBank(double delay, const Callback<>& onArrival) {
        // Halting first drops a pending take-off or a running move, so a token can be sent again
        // while it is already under way.
        halt();
        onBanked = onArrival;
        TimeMan::callAfter(method(this, &Token::takeOff), delay);
    }

    void halt() {
        interactive = false;
        // Cancelling names the same object and method that flyToBank scheduled, and the two must
        // stay matched.
        TimeMan::cancelCall(method(this, &Token::takeOff));
        if (move)
            move->stop();
    }

    const int value;

private:
    void moveAlong(Point control, Point end, const Callback<>& onDone) {
        move = make<BezierTranslate>(this, position(), control, end, std::nullopt, MOVE_SECONDS, GenericEaser::LINEAR,
                                     onDone);
    }

    void swell(double peak) {
        for (const char* axis : {"scaleX", "scaleY"})
            GenericEaser::stepProp(this, axis, {1, peak, 1}, {MOVE_SECONDS / 2, MOVE_SECONDS / 2});
    }

    void takeOff() {
        // The control point shares the token's x, so the flight sets out vertically and then bends
        // towards the counter.
        const Point control{x(), AppBase::ScreenHeight / 2.0};
        // Needs a parent, which is why clearTokens halts each token before it removes it.
        const Point counter = parent()->globalToLocal(TitleScreen::getNotificationStrip()->getTokensIconPos());
        move = make<BezierTranslate>(this, position(), control, control, counter, MOVE_SECONDS, GenericEaser::ACCEL,
                                     onBanked);
        swell(1.5);
    }

    Weak<BezierTranslate> move;
    Callback<> onBanked;
};

void NewFeatureDialog::flyIcon(Point endPos, double animTime, double endRotation, double endScale, double bezierProj) {
    // Turns the icon's place in the dialog into one in the dialog's parent: with the dialog at x
    // 400 and scale 0.5, an icon at 100 lands at 450. From then on the dialog can fly out without
    // taking the icon along.
    _icon->setPosition(x() + _icon->x() * scaleX(), y() + _icon->y() * scaleY());
    parent()->addChild(_icon);
    const Point start = _icon->position() + ICON_LIFT;
    const Point way = endPos - start;
    // Swapping the coordinates and negating one gives a sideways vector as long as the way. From
    // 0, 0 to 100, 0 with bezierProj 0.5 the middle is 50, 50; a negative value bends the path to
    // the other side.
    const Point middle = start + way * 0.5 + Point{-way.y, way.x} * bezierProj;

    const auto arrive = [this] {
        sparkleAt(topLayer()->globalToLocal(_icon->parent()->localToGlobal(_icon->position())));
        onIconArrival();
    };
    // Runs after the lift. With animTime 1 the lift takes 0.5 seconds and the flight a third of a
    // second.
    const auto fly = [=, this] {
        sendFeatureUnlockedSignal();
        animateDialogOut({});
        GameRoot::removeBlurOverlay(!_closeOpenDialogs);
        _supressRemoveBlur = true;
        GenericEaser::scaleTo(_icon, endScale, endScale, animTime / 3, GenericEaser::ACCEL)
            ->addProp("rotation", _icon->rotation(), endRotation);
        make<BezierTranslate>(_icon, start, middle, endPos, std::nullopt, animTime / 3, GenericEaser::ACCEL,
                              closure(this, arrive));
    };
    GenericEaser::wiggle(_icon, WIGGLE_DEGREES, animTime / 2);
    GenericEaser::scaleTo(_icon, ICON_SWELL, ICON_SWELL, animTime / 2, GenericEaser::BOUNCE);
    GenericEaser::translateTo(_icon, start.x, start.y, animTime / 2, GenericEaser::BOUNCE, closure(this, fly));
}

void NewFeatureDialog::animateDialogOut(Completion<> onHidden) {
    flyOut(std::move(onHidden), EXTRA_FLY_OUT);
}

void NewFeatureDialog::close(Completion<> onClosed) {
    clearTokens();
    noClosingAnimation = true;
    NewDialogBase::close(std::move(onClosed));
    // flyIcon hung the icon on the dialog's parent, so it wouldn't go with the dialog.
    if (_icon)
        _icon->removeFromParent();
    // Needed here because this class's animateDialogOut leaves the cleaning up to others.
    cleanup();
}

void NewFeatureDialog::spawnTokensAt(Point origin, double direction, int numTokens, int maxTokens, double delayStep) {
    for (int i = 0; i < std::min(maxTokens, numTokens); ++i) {
        const double angle = direction + Util::randRange(-SCATTER_DEGREES, SCATTER_DEGREES);
        const Point way = Point::polar(THROW_DISTANCE + Util::randRange(-THROW_SPREAD, THROW_SPREAD), toRadians(angle));
        // Integer division shares out the worth: 12 tokens with a maximum of 5 give five coins of
        // 2, and 3 tokens give three coins of 1, since 3 / 5 is 0 and is raised to 1.
        addToken(i * delayStep, origin, origin + way * BOUNCE_SHARE, origin + way, std::max(1, numTokens / maxTokens));
    }
}

void NewFeatureDialog::addToken(double delay, Point startPoint, Point bouncePoint, Point endPoint,
                                int incrementFactor) {
    const auto spawn = [=, this] {
        // Checked when the delay is over, since the dialog may be closing by then, or clearTokens
        // may have dropped the texture. That is what stops spawns still pending.
        if (isClosing() || !_tokenTexture)
            return;
        const auto token =
            topLayer()->addChild(_tokensContainer.emplace_back(make<Token>(_tokenTexture, incrementFactor)));
        token->setPosition(startPoint);
        token->addEventListener(MouseEvent::CLICK, method(this, &NewFeatureDialog::onClickToken));
        token->hop(bouncePoint, endPoint);
    };
    TimeMan::callAfter(closure(this, spawn), delay);
}

void NewFeatureDialog::onClickToken(Event& event) {
    // One click also schedules the collection of the remaining tokens five seconds later.
    TimeMan::callAfter(method(this, &NewFeatureDialog::collectAll), COLLECT_ALL_AFTER);
    Token* token = event.currentTarget.as<Token>();
    token->flyToBank(0, closure(this, [this, token] { bank(token); }));
}

bool NewFeatureDialog::startCollectingTokens(double step) {
    TimeMan::cancelCall(method(this, &NewFeatureDialog::collectAll));
    double delay = 0;
    // The delay grows before use, so with the default step the tokens leave after 0.1, 0.2, 0.3
    // seconds and so on.
    for (Token* token : _tokensContainer)
        token->flyToBank(delay += step, closure(this, [this, token] { bank(token); }));
    return !_tokensContainer.empty();
}

void NewFeatureDialog::bank(Token* token) {
    sparkleAt(token->position());
    SoundEffects::play("scoreUIGetStar1");
    token->removeFromParent();
    std::erase(_tokensContainer, token);
    TitleScreen::getNotificationStrip()->incrementTokens(token->value);
    SoundEffects::play("addcoins");
    // The round ends with the last token on the list. clearTokens then drops the texture, so
    // _tokenTexture must be set again before another burst.
    if (!_tokensContainer.empty())
        return;
    TitleScreen::getNotificationStrip()->updateTokens(true, true);
    clearTokens();
    onTokensCollected();
}

void NewFeatureDialog::clearTokens() {
    TimeMan::cancelCall(method(this, &NewFeatureDialog::collectAll));
    for (const Ref<Token>& token : std::exchange(_tokensContainer, {})) {
        token->halt();
        token->removeFromParent();
    }
    _tokenTexture = nullptr;
}

} // namespace game_lib
