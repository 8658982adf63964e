/*
 * Throws tokens out of newly earned stars and banks them in the notification strip. scatter()
 * schedules the coins, and addToken() creates each one and lets it bounce to rest. A timer, a tap
 * or collectAll() then sends them off through flyTokenToBank(). Several scatters share the list of
 * coins, the number still to come and the time of the last one, so a collection waits for every
 * star's coins. The owner is told once removeToken() finds nothing left animating.
 */
#include "game_lib/levelFlow/StarCoins.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "runtime/display/Clip.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

struct Fan {
    double degrees;
    double length;
};

// Looked up by star - 1, so the star must be from 1 to 3. With the spreads below, star 1 throws at
// 105 to 135 degrees over a length of 150 to 250.
constexpr std::array<Fan, 3> FANS{{{120, 200}, {90, 204}, {45, 255}}};
constexpr double DEGREES_SPREAD = 15;
constexpr double LENGTH_SPREAD = 50;
constexpr double BOUNCE_FRACTION = 0.66;

constexpr int MAX_TOKENS_PER_STAR = 8;
constexpr double TOKEN_SCALE = 0.35;
constexpr double TOKEN_INTERVAL = 0.125;
constexpr double ARC_SECONDS = 0.5;
constexpr double COLLECT_DELAY = 0.1;
constexpr double COLLECT_DELAY_AFTER_TAP = 5;
constexpr double COLLECT_STEP = 0.05;
constexpr double HURRIED_STEP = 0.01;

} // namespace

// A coin is untouchable while it bounces, can be tapped at rest, and is locked again once it is
// sent. Its worth is added to the strip on landing, not at the tap.
class StarCoins::Token : public QuelImage {
public:
    Token(const Ref<QuelTexture>& texture, int worth) : QuelImage(texture), worth(worth) {
        name = std::to_string(worth);
        interactive = false;
    }

    // Set as soon as a flight is scheduled, so that a later collection run skips the coin.
    bool sent = false;

    // Two arcs in a row: to 66% of the way, then to the end. From x 100 to x 200, the coin touches
    // down at 166, with the first control point at 133.
    void bounceTo(Point end) {
        const Point start = position();
        const Point bounce = Util::lerp(start, end, BOUNCE_FRACTION);
        const auto settle = closure(this, [this] {
            tweens.push_back(GenericEaser::wiggle(this));
            interactive = true;
        });
        arc({(start.x + bounce.x) / 2, 0}, bounce, closure(this, [this, end, settle] {
                arc({end.x, 100}, end, settle);
            }));
        tweens.push_back(GenericEaser::scaleBounce(this, 1.25, ARC_SECONDS));
    }

    void clearTokenAnimations() {
        // The list is emptied before the tweens are terminated, so the loop works on its own copy.
        for (const Ref<GenericEaser>& tween : std::exchange(tweens, {}))
            tween->terminate();
        if (move)
            move->stop();
    }

    // The path takes 0.5 s and the two scalings 0.6 s together, so land() has added the worth
    // before onGone removes the coin.
    void flyToBank(const Completion<>& onGone) {
        const auto strip = TitleScreen::getNotificationStrip();
        const Point bank = parent()->globalToLocal(strip->getTokensIconPos());
        const Point control{x(), AppBase::ScreenHeight / 2.0};
        make<BezierTranslate>(this, position(), control, control, bank, ARC_SECONDS, GenericEaser::ACCEL,
                              method(this, &Token::land));
        const auto shrink = closure(this, [this, onGone] {
            GenericEaser::rotateTo(this, 70, 0.25, GenericEaser::ACCEL);
            GenericEaser::scaleTo(this, 1, 1, 0.35, GenericEaser::LINEAR, onGone);
        });
        GenericEaser::scaleTo(this, 1.5, 1.5, 0.25, {}, shrink);
    }

private:
    void arc(Point control, Point end, const Callback<>& onDone) {
        move = make<BezierTranslate>(this, position(), control, end, std::nullopt, ARC_SECONDS, GenericEaser::LINEAR,
                                     onDone);
    }

    void land() {
        const auto burst = GameRoot::GameStage->getLayerTop()->addChild(make<QuelEmitter>(Particles::LuckyConfig));
        burst->setPosition(position());
        burst->start(0.1);
        SoundEffects::play("scoreUIGetStar1");
        TitleScreen::getNotificationStrip()->incrementTokens(worth);
        SoundEffects::play("addcoins");
    }

    int worth;
    std::vector<Ref<GenericEaser>> tweens;
    Weak<BezierTranslate> move;
};

StarCoins::StarCoins(Callback<> onAllLanded) : onAllLanded(std::move(onAllLanded)) {}

// Coins are left only when the frame clock was cleared under them.
StarCoins::~StarCoins() {
    // The coins are children of the stage's top layer, so they would stay on screen after this
    // object is gone.
    for (const Ref<Token>& token : _tokensContainer)
        token->removeFromParent();
}

void StarCoins::scatter(int star, int granted, Point from) {
    // At most eight coins fly, and larger grants raise their worth: 5 tokens make five coins worth
    // 1, and 16 make eight worth 2.
    const int count = std::clamp(granted, 0, MAX_TOKENS_PER_STAR);
    const int worth = std::max(1, granted / MAX_TOKENS_PER_STAR);
    const Fan& fan = FANS[star - 1];
    for (int index = 0; index < count; ++index) {
        const double degrees = fan.degrees - Util::randRange(-DEGREES_SPREAD, DEGREES_SPREAD);
        const double length = fan.length - Util::randRange(-LENGTH_SPREAD, LENGTH_SPREAD);
        const Point end = from + Point::polar(length, toRadians(degrees));
        const double delay = TOKEN_INTERVAL * index;
        ++tokensToCome;
        // Keeps the latest time over all scatters, which scheduleCollection() relies on.
        lastTokenTime = std::max(lastTokenTime, TimeMan::getCurrTime() + delay);
        TimeMan::callAfter(closure(this, [this, from, end, worth] { addToken(from, end, worth); }), delay);
    }
    // For eight coins this is 1.1 s, while the last one appears after 0.875 s.
    scheduleCollection(COLLECT_DELAY + TOKEN_INTERVAL * count);
}

void StarCoins::addToken(Point startPoint, Point endPoint, int incrementFactor) {
    // collectAll() sets the count to 0, which turns the calls still on the clock into no-ops.
    if (tokensToCome == 0)
        return;
    --tokensToCome;
    // The art is scaled and rasterised for the first coin, and later coins reuse the texture.
    if (!_tokenTexture) {
        const auto art = clips::createStopped("link_silverToken");
        art->setScale(TOKEN_SCALE);
        _tokenTexture = clips::rasterise(art);
    }
    const auto token = GameRoot::GameStage->getLayerTop()->addChild(make<Token>(_tokenTexture, incrementFactor));
    const Point middle = token->getBounds().center();
    // With the offset at the middle, the coin is placed, scaled and turned around its centre.
    token->setOffset(middle.x, middle.y);
    token->setPosition(startPoint);
    token->addEventListener(Util::TouchClickEvent, method(this, &StarCoins::onClickToken));
    token->bounceTo(endPoint);
    _tokensContainer.push_back(token);
}

// Never before the last coin has appeared, which would leave it lying.
void StarCoins::scheduleCollection(double delay) {
    // If the last coin is due in 0.5 s, a shorter delay is stretched to 0.6 s.
    TimeMan::callAfter(method(this, &StarCoins::collectInTurn),
                       std::max(delay, lastTokenTime + COLLECT_DELAY - TimeMan::getCurrTime()));
}

void StarCoins::collectInTurn() {
    startCollectingTokens(COLLECT_STEP);
}

// Gives up the coins that have not appeared yet and sends the others 0.01 s apart.
void StarCoins::collectAll() {
    tokensToCome = 0;
    startCollectingTokens(HURRIED_STEP);
}

void StarCoins::startCollectingTokens(double step) {
    // Drops the waiting timer, since this run already takes every coin that has not been sent.
    TimeMan::cancelCall(method(this, &StarCoins::collectInTurn));
    double delay = 0;
    for (const Ref<Token>& token : _tokensContainer)
        if (!token->sent)
            flyTokenToBank(token, delay += step);
}

// The tapped coin leaves without delay, and the collection of the others is set for five seconds
// later.
void StarCoins::onClickToken(Event& event) {
    scheduleCollection(COLLECT_DELAY_AFTER_TAP);
    flyTokenToBank(dynamic_cast<Token*>(&*event.currentTarget), 0);
}

void StarCoins::flyTokenToBank(const Ref<Token>& token, double delay) {
    token->sent = true;
    token->interactive = false;
    // The bounce and wiggle must stop first, or they would pull at the coin during its flight.
    token->clearTokenAnimations();
    const auto fly = [this, token] { token->flyToBank(closure(this, [this, token] { removeToken(token); })); };
    TimeMan::callAfter(closure(this, fly), delay);
}

void StarCoins::removeToken(const Ref<Token>& token) {
    token->removeFromParent();
    std::erase(_tokensContainer, token);
    // Only the last coin goes further, so the strip is refreshed and the owner called after all
    // have landed.
    if (isAnimating())
        return;
    TitleScreen::getNotificationStrip()->updateTokens(true, true);
    onAllLanded();
}

} // namespace game_lib
