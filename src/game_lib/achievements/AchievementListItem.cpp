/*
 * Switches a dialog row between a cheap placeholder and its drawn picture, so that only rows in
 * use hold a texture. A row starts as a placeholder, showImage schedules the drawing, and
 * redrawImage swaps in the picture and adds an unclaimed reward. The way back, remove, frees the
 * picture but keeps the row usable, while cleanup frees everything. One easer field serves both
 * the spinner and the reward's pulse, so the first must be stopped before the second can start. A
 * running claim blocks both ways of release.
 */
#include "game_lib/achievements/AchievementListItem.h"

#include "game_lib/achievements/AchievementsDialog_v2.h"
#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/achievements/TrophyModule.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelText.h"
#include "quelmar/QuelTextureAtlas.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double DRAW_INTERVAL = 0.02;
constexpr double SPIN_TIME = 0.7;
constexpr double MAX_PULSE_DELAY = 0.5;
constexpr Point REWARD_POSITION{37, 45};
constexpr double REWARD_SCALE = 0.7;
constexpr double PULSE_SCALE = 0.8;
constexpr double QUANTITY_SCALE = 0.66;
constexpr double CARD_TILT = -10;

} // namespace

AchievementListItem::AchievementListItem(AchievementsDialog_v2* dialog, const Ref<PlayerAchievement>& achievement)
    : dialog(dialog), _achievement(achievement) {
    // Nothing is drawn until showImage is called.
    showPlaceholder();
}

void AchievementListItem::showPlaceholder() {
    // Lets remove run on a row that was never drawn without adding a second placeholder.
    if (_placeholder)
        return;
    const Rectangle bounds = trophy_module::rowBounds();
    _placeholder = addImage(dialog->sharedTexture("link_spinnerFade"), bounds.x + bounds.width / 2,
                            bounds.y + bounds.height / 2, 0.5, 0.5);
}

int AchievementListItem::showImage(int rank) {
    const Callback<> draw = method(this, &AchievementListItem::redrawImage);
    // A drawn row and a row already waiting both count as 0, so a caller can add up the results to
    // get the rank of the next row. The test relies on a callback made anew from the same object
    // and method being the same call to TimeMan, as does the cancelling in releasePicture.
    if (showing() || TimeMan::callIsScheduled(draw))
        return 0;
    // The placeholder spins only before the first drawing; when the row is drawn again later, it
    // stands still.
    if (!std::exchange(drawnBefore, true)) {
        _animEaser = GenericEaser::ease(_placeholder, SPIN_TIME, GenericEaser::LINEAR)->addProp("rotation", 0, 360);
        _animEaser->Repeat = true;
    }
    // Spreads the drawing over time: rank 0 has no delay and rank 5 waits 5 * 0.02 = 0.1.
    TimeMan::callAfter(draw, DRAW_INTERVAL * rank);
    return 1;
}

void AchievementListItem::redrawImage() {
    // Ends the spinner before its target is removed. It also empties _animEaser, without which
    // startPulse would refuse to run.
    stopTween();
    removeChild(std::exchange(_placeholder, nullptr));
    _image = addImage(trophy_module::drawRow(*_achievement));
    if (_achievement->hasUnclaimedReward())
        addReward();
}

void AchievementListItem::addReward() {
    _rewardImage = makeRewardPicture();
    // An unknown item leaves the row without a reward and without a count, so there is nothing to
    // tap.
    if (!_rewardImage)
        return;
    addChild(_rewardImage)->setPosition(REWARD_POSITION);
    _rewardImage->name = "reward";
    _rewardImage->setScale(REWARD_SCALE);
    _rewardImage->interactive = true;
    _rewardImage->addEventListener("click", method(this, &AchievementListItem::onClickReward));
    if (const auto card = _rewardImage.as<PowerupCard>()) {
        card->setRotation(CARD_TILT);
        card->startGlow();
    }

    _prizeCount = addChild(make<QuelText>(dialog->getNumberFont(this)));
    // The count lies over the picture at the same position, so it must let taps through to it.
    _prizeCount->interactive = false;
    _prizeCount->setPosition(REWARD_POSITION);
    _prizeCount->setScale(QUANTITY_SCALE);
    // A single item shows no number, while three show "x3".
    if (_achievement->rewardQuantity() > 1)
        _prizeCount->setText("x" + std::to_string(_achievement->rewardQuantity()));
    // A random delay of up to 0.5 keeps the rewards of several rows from pulsing in step.
    TimeMan::callAfter(method(this, &AchievementListItem::startPulse), Util::randNumber(MAX_PULSE_DELAY));
}

// None for an item that the game does not know.
Ref<QuelElementContainer> AchievementListItem::makeRewardPicture() {
    const auto framed = [](const Ref<QuelTexture>& texture, double scale) {
        const auto picture = make<QuelElementContainer>();
        const auto image = picture->addImage(texture, 0, 0, scale, scale);
        // Moves the origin to the middle of the texture, so that scaling and pulsing work from the
        // centre. With an offset of 4 and a width of 60 the middle is at 4 + 30 = 34.
        image->setOffset(texture->OffsetX + texture->Width() / 2, texture->OffsetY + texture->Height() / 2);
        image->interactive = true;
        return picture;
    };
    const int itemId = _achievement->rewardItemId();
    if (itemId == PremiumItems::ITEMID_LIFE)
        return framed(dialog->sharedTexture("link_lifeIcon"), 1.5);
    if (itemId == PremiumItems::ITEMID_COINS)
        return framed(dialog->sharedTexture("link_silverToken"), 0.5);
    if (BuffDefHandler::isBuff(itemId))
        return framed(buffTexture(), 1);
    // An id of 0 or below is not looked up and gives no picture.
    if (const auto item = itemId > 0 ? PremiumItems::getItem(itemId) : nullptr)
        return make<PowerupCard>(item);
    return nullptr;
}

Ref<QuelTexture> AchievementListItem::buffTexture() {
    // Drawn once and kept when remove takes the row's picture away, so scrolling back does not
    // rasterise it again. Only cleanup disposes of it.
    if (!ownRewardTexture) {
        const auto buff = BuffDefHandler::getBuff(_achievement->rewardItemId());
        const auto icon = clips::createStopped("link_bomb_icon", buff->instant() ? "instant" : "regular");
        icon->get<Clip>("inst_type")->gotoAndStop(buff->type());
        icon->setScale(0.5);
        ownRewardTexture = clips::rasterise(icon);
    }
    return ownRewardTexture;
}

void AchievementListItem::startPulse() {
    // The delayed call is not cancelled by releasePicture, so by now the reward may be gone, a
    // claim may be running or another tween may hold the field.
    if (!_rewardImage || _isAnimating || _animEaser)
        return;
    _animEaser = GenericEaser::scaleTo(_rewardImage, PULSE_SCALE, PULSE_SCALE, 1, GenericEaser::WAVE);
    _animEaser->Repeat = true;
}

void AchievementListItem::stopTween() {
    if (const auto tween = std::exchange(_animEaser, nullptr))
        tween->terminate();
}

void AchievementListItem::remove() {
    // A request during a claim is dropped and not remembered, unlike one to cleanup; the caller
    // has to ask again.
    if (_isAnimating)
        return;
    releasePicture();
    showPlaceholder();
}

void AchievementListItem::releasePicture() {
    // Cancelled first, or a drawing still waiting would bring the picture back after the release.
    TimeMan::cancelCall(method(this, &AchievementListItem::redrawImage));
    stopTween();
    if (const auto image = std::exchange(_image, nullptr)) {
        removeChild(image);
        // The row's picture is disposed of with its whole atlas, so drawRow must not place it in a
        // shared one. The image has left the row by then.
        image->texture()->Atlas->dispose();
    }
    removeReward();
}

void AchievementListItem::removeReward() {
    if (!_rewardImage)
        return;
    // A card was set glowing in addReward and needs its own cleanup before it is let go.
    if (const auto card = _rewardImage.as<PowerupCard>())
        card->cleanup();
    std::exchange(_rewardImage, nullptr)->removeFromParent();
    std::exchange(_prizeCount, nullptr)->removeFromParent();
}

void AchievementListItem::cleanup() {
    // During a claim the wish is only noted in this flag and nothing is released, because the
    // animation still uses the row's pictures. Without a claim the flag is reset and the release
    // goes on.
    _cleanupOnCompletion = _isAnimating;
    if (_isAnimating)
        return;
    releasePicture();
    cleanupFlyingCards();
    removeChildren();
    // Disposed of after the children are removed, so that no element in the row still shows the
    // texture.
    if (const auto texture = std::exchange(ownRewardTexture, nullptr))
        texture->Atlas->dispose();
    // The dialog is held weakly and may already be gone. The row hands back the number font it
    // asked for under its own pointer in addReward.
    if (dialog)
        dialog->releaseNumberFont(this);
}

} // namespace game_lib
