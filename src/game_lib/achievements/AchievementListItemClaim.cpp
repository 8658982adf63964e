/*
 * Takes an achievement row through the claiming of its reward, from the tap to the last picture
 * landing. A tap leads to a network check and then a request; the reply marks the achievement as
 * claimed and has the dialog bring up the matching counter. The picture then grows in the middle
 * of the screen and copies of it fly off, the last landing ending the run. _isAnimating is set
 * from the request to that end. The steps before the flight check again that the picture is there,
 * and leave through onAnimateCardToAvatarComplete if it has gone.
 */
#include "game_lib/achievements/AchievementListItem.h"
#include "game_lib/achievements/AchievementsDialog_v2.h"
#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/ui/RefreshingData.h"
#include "quelmar/QuelText.h"
#include "vux/messages/Prizes.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double GROW_TIME = 0.33;
constexpr double GROWTH = 2.5;
constexpr double WIGGLE_PAUSE = 0.33;
constexpr double FADE_TIME = 0.25;
constexpr double BURST_TIME = 0.1;
constexpr int MAX_COPIES = 5;
constexpr double BASE_FLIGHT_TIME = 0.25;
// Copy number n flies for 0.25 + 0.15 * n seconds, so five copies launched together land after
// 0.4, 0.55, 0.7, 0.85 and 1 second.
constexpr double LANDING_INTERVAL = 0.15;
// Copies land a little up and left of the counter's point.
constexpr Point LANDING_SHIFT{-5, -5};

Ref<QuelElementContainer> topLayer() {
    return GameRoot::GameStage->getLayerTop();
}

// Goes through global coordinates so that the element keeps its place on screen. The position has
// to be worked out before addChild, which changes the parent it is measured from.
void moveToTopLayer(QuelElement* element) {
    const Point position = topLayer()->globalToLocal(element->parent()->localToGlobal(element->position()));
    topLayer()->addChild(element)->setPosition(position);
}

// Both tweens take GROW_TIME, so onArrival, though tied to the move, also marks the end of the
// growth. GROWTH multiplies the present scale: 0.4 becomes 1.
void growAt(QuelElement* element, Point place, const Callback<>& onArrival) {
    GenericEaser::scaleTo(element, element->scaleX() * GROWTH, element->scaleY() * GROWTH, GROW_TIME,
                          GenericEaser::LINEAR);
    GenericEaser::translateTo(element, place.x, place.y, GROW_TIME, GenericEaser::ACCELDEACCEL, onArrival);
}

bool hasCounter(int itemId) {
    return itemId == PremiumItems::ITEMID_LIFE || itemId == PremiumItems::ITEMID_COINS;
}

} // namespace

// One path in top layer coordinates, shared by the copies of a claim, which differ in flying time.
// scaleFactor applies to the scale a copy starts with.
struct AchievementListItem::Flight {
    Point start, control, destination;
    double rotation;
    double scaleFactor;
};

void AchievementListItem::onClickReward() {
    GameRoot::Singleton->ensureNetAvailable(method(this, &AchievementListItem::claim), true, true);
}

void AchievementListItem::claim(bool netAvailable) {
    // The check takes time, in which the reward may have been tapped again or have gone.
    if (!netAvailable || !_rewardImage || !_rewardImage->interactive)
        return;
    // Set before the request goes out, so that the dialog's cleanup waits for the reply as well as
    // for the animation.
    _isAnimating = true;
    // Shuts out a second tap: a network check still under way comes back to the test above and
    // stops there.
    _rewardImage->interactive = false;
    RefreshingData::show(false);
    PlayerItems::claimPrize(msg::ClaimPrize::PrizeReason::ACHIEVEMENT, _achievement->id(),
                            method(this, &AchievementListItem::onClaimPrizeReply), false, true);
    SoundEffects::play("dailyReward");
}

// A missing reply, a reply without prizes or a dialog that has gone ends the claim without marking
// the achievement as claimed. Otherwise the first prize counts, and the achievement's own item id
// is used if the prize carries none.
void AchievementListItem::onClaimPrizeReply(const Ref<msg::ClaimPrizeReply>& reply) {
    RefreshingData::clear();
    if (!reply || reply->prize().empty() || !dialog) {
        _isAnimating = false;
        return;
    }
    _achievement->setRewardClaimed();
    const auto prize = reply->prize().front();
    _prizeQuantity = prize->quantity();
    prizeItemId = prize->hasItemId() ? prize->itemId() : _achievement->rewardItemId();
    if (prizeItemId != _achievement->rewardItemId())
        Console::warning("Prize mismatch, expected " + std::to_string(_achievement->rewardItemId()) + ", got " +
                         std::to_string(prizeItemId) + " from ClaimPrize");
    presentPrize(prizeItemId);
    EventUtils::customEvent(EventUtils::nameFromPrizeForEvent(prize), prize->quantity(), "0", "items", "item_added",
                            "achievement",
                            Value::record({{"achievement", std::to_string(_achievement->id())}, {"temporary", 0}}));
}

// Lives and coins wait until their counter is ready before the animation starts, as the copies
// land there. A buff has no flight: the dialog closes and the buff is awarded. Other items start
// at once.
void AchievementListItem::presentPrize(int itemId) {
    dialog->beginCollecting(itemId);
    const Callback<> animate = method(this, &AchievementListItem::animatePrize);
    if (itemId == PremiumItems::ITEMID_LIFE) {
        dialog->showLives(true, animate);
    } else if (itemId == PremiumItems::ITEMID_COINS) {
        dialog->showTokens(true, animate);
    } else if (BuffDefHandler::isBuff(itemId)) {
        // Cleared before close, because the dialog's cleanup puts itself off while a row is
        // animating.
        _isAnimating = false;
        dialog->close();
        PerkBuffManager::awardBuff(_achievement->rewardItemId());
    } else {
        animatePrize();
    }
}

void AchievementListItem::animatePrize() {
    if (!_rewardImage || !_rewardImage->isOnStage())
        return onAnimateCardToAvatarComplete();
    // Clearing the clock can drop the delayed steps this sequence depends on. Ending the claim
    // then keeps _isAnimating from staying set and holding up the dialog's cleanup.
    TimeMan::addEventListener(TimeMan::CLEAR, method(this, &AchievementListItem::onAnimateCardToAvatarComplete));
    stopTween();
    if (const auto card = _rewardImage.as<PowerupCard>())
        card->stopGlow();
    // After these two moves both positions are in the same layer, which the burst and the offset
    // below rely on.
    moveToTopLayer(_rewardImage);
    moveToTopLayer(_prizeCount);
    emitBurst(topLayer(), Particles::LuckyConfig, _prizeCount->position(), BURST_TIME);

    const Point middle{AppBase::VisibleOffset + AppBase::VisibleWidth / 2.0, AppBase::ScreenHeight / 2.0};
    // The count keeps its offset from the picture: with the picture at (100, 50), the count at
    // (130, 90) and the middle at (400, 300), the count ends at (430, 340).
    growAt(_prizeCount, middle + _prizeCount->position() - _rewardImage->position(),
           closure(this, [count = _prizeCount] { GenericEaser::wiggle(count); }));
    growAt(_rewardImage, middle, method(this, &AchievementListItem::onRewardGrown));
}

void AchievementListItem::onRewardGrown() {
    if (!_rewardImage || !_rewardImage->isOnStage())
        return onAnimateCardToAvatarComplete();
    GenericEaser::wiggle(_rewardImage);
    TimeMan::callAfter(method(this, &AchievementListItem::flyRewardToHUD), WIGGLE_PAUSE);
}

void AchievementListItem::flyRewardToHUD() {
    // A quantity of zero or less would launch no copy, and without a landing nothing would end the
    // claim.
    if (!_rewardImage || _prizeQuantity <= 0)
        return onAnimateCardToAvatarComplete();
    GenericEaser::fadeOut(_rewardImage, FADE_TIME, {}, true);
    GenericEaser::fadeOut(_prizeCount, FADE_TIME, {}, true);
    const Flight flight = planFlight(_rewardImage->position());
    // Set before the launches, since launchCopy divides by it and onCopyLanded counts it down to
    // find the last copy.
    _flyingCardCount = std::min(_prizeQuantity, MAX_COPIES);
    for (int copy = 1; copy <= _flyingCardCount; ++copy)
        launchCopy(flight, BASE_FLIGHT_TIME + LANDING_INTERVAL * copy);
}

AchievementListItem::Flight AchievementListItem::planFlight(Point start) const {
    const auto towards = [start](Point destination, double controlY, double rotation, double scaleFactor) {
        // The control point lies 100 to the right of the destination, but not beyond the start.
        // Flying from x = 400 to 120 puts it at 220; flying from 400 to 350 puts it at 400.
        return Flight{start, {std::min(destination.x + 100, start.x), controlY}, destination, rotation, scaleFactor};
    };
    const auto strip = TitleScreen::getNotificationStrip();
    if (_achievement->rewardItemId() == PremiumItems::ITEMID_LIFE) {
        const Point counter = topLayer()->globalToLocal(strip->getLivesIconsPos());
        // With the control point at the counter's own height, the curve levels out towards its
        // end.
        return towards(counter, counter.y, 350, 0.6);
    }
    if (_achievement->rewardItemId() == PremiumItems::ITEMID_COINS) {
        const Point counter = topLayer()->globalToLocal(strip->getTokensIconPos()) + LANDING_SHIFT;
        return towards(counter, counter.y, 80, 0.25);
    }
    // Items without a counter leave through the bottom of the screen, ending 200 below it at full
    // size.
    return towards({AppBase::VisibleWidth * 0.8, AppBase::ScreenHeight + 200.0}, AppBase::ScreenHeight / 2.0, 1440, 1);
}

void AchievementListItem::launchCopy(const Flight& flight, double seconds) {
    const auto copy = _flyingCards.emplace_back(topLayer()->addChild(makeRewardPicture()));
    copy->interactive = false;
    copy->setPosition(flight.start);
    copy->setScale(_rewardImage->scaleX());
    const auto arrive = [this, copy, at = flight.destination] {
        // Hidden but not removed: the copy stays in _flyingCards until cleanupFlyingCards takes it
        // off the layer at the end of the claim.
        copy->visible = false;
        emitBurst(topLayer(), Particles::LuckyConfig, at, BURST_TIME);
        if (hasCounter(_achievement->rewardItemId()))
            SoundEffects::play("addcoins");
    };
    make<BezierTranslate>(copy, flight.start, flight.control, flight.destination, std::nullopt, seconds,
                          GenericEaser::ACCEL, closure(this, arrive));
    // A picture that began at scale 0.8 has grown to 2 by now, so a copy ends at 1.2 for lives,
    // 0.5 for coins and 2 for other items.
    const double endScale = copy->scaleX() * flight.scaleFactor;
    // Whole-number division: a prize of 3 makes three copies worth 1 each, a prize of 12 makes
    // five worth 2 each, which add 10 as they land.
    const int share = _prizeQuantity / _flyingCardCount;
    GenericEaser::scaleTo(copy, endScale, endScale, seconds, GenericEaser::LINEAR,
                          closure(this, [this, share] { onCopyLanded(share); }))
        ->addProp("rotation", _rewardImage->rotation(), flight.rotation);
}

void AchievementListItem::onCopyLanded(int share) {
    const auto strip = TitleScreen::getNotificationStrip();
    const int itemId = _achievement->rewardItemId();
    if (itemId == PremiumItems::ITEMID_LIFE)
        strip->incrementLives(share);
    else if (itemId == PremiumItems::ITEMID_COINS)
        strip->incrementTokens(share);
    if (--_flyingCardCount > 0)
        return;
    if (hasCounter(itemId)) {
        strip->updateLives(true);
        strip->updateTokens(false, true);
    }
    onAnimateCardToAvatarComplete();
}

// Can be reached from a failed check, a clearing of the clock or the last landing. The exchange
// lets the first call through and turns later ones away.
void AchievementListItem::onAnimateCardToAvatarComplete() {
    if (!std::exchange(_isAnimating, false))
        return;
    TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &AchievementListItem::onAnimateCardToAvatarComplete));
    if (_cleanupOnCompletion)
        return cleanup();
    // Must name the id given to beginCollecting, since the dialog keeps a count for each item id.
    if (dialog)
        dialog->endCollecting(prizeItemId);
    removeReward();
    cleanupFlyingCards();
}

void AchievementListItem::cleanupFlyingCards() {
    // The list is emptied before the loop, so a second call finds nothing left to clean up.
    for (const auto& copy : std::exchange(_flyingCards, {})) {
        if (const auto card = copy.as<PowerupCard>())
            card->cleanup();
        copy->removeFromParent();
    }
}

} // namespace game_lib
