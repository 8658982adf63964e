/*
 * Draws the combo meter: a card that lights up from the bottom as the combo grows, a gradient and
 * sparks that follow the fill, and a fanned stack of earned bonus cards behind it. The y scale of
 * Mask is the one record of the fill: animateFill eases it, updateLightning reads it back each
 * frame to place the sparks and gradient, and onMeterSettled is told when it arrives. start and
 * stop slide the meter in and out, and cleanup ends its animations and takes it off the board. At
 * pay-out, liftBonusStack moves the cards to the board's effects layer, from where flyToDrawPile
 * can send each one to the draw pile.
 */
#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/hud/Burst.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

constexpr int GREAT_SHOT_ITEM = 1011;
constexpr double METER_X = -5;
constexpr double METER_SHOWING_Y = -12;
constexpr double METER_HIDDEN_Y = 150;
constexpr double SHOW_HIDE_TIME = 0.3;
// Mask units per second. animateFill multiplies this by FILL_VELOCITY_SCALER less the combo
// requirement, so a meter that needs fewer cards fills faster.
constexpr double FILL_VELOCITY = 100;
constexpr int FILL_VELOCITY_SCALER = 10;
// The mask is never scaled to 0, so an empty meter keeps this small scale.
constexpr double MIN_MASK_SCALE = 0.01;
constexpr double BONUS_CARD_OFFSET = 5;
constexpr double MIN_LIGHTNING_SCALEY = 0.2;
constexpr double STACK_STEP_TIME = 0.2;
constexpr double FLIGHT_TIME = 0.7;
constexpr double FLIGHT_HEIGHT = 300;

// Centred, so that scaling and turning a card happen about its middle.
Ref<QuelImage> makeCardImage() {
    const auto image = make<QuelImage>(Textures::Cards->getTexture("card_chance"));
    image->center();
    return image;
}

} // namespace

GreatShotMeter::GreatShotMeter(GameBoard* board) : board(board) {
    interactive = visible = false;
    Meter = addChild(make<QuelElementContainer>());
    // The stack must exist before buildCoil, which puts it in its place among the layers and sizes
    // it through buildCard.
    BonusCardContainer = Meter->addChild(make<QuelElementContainer>());
    buildCoil();
    setPosition(METER_X, METER_HIDDEN_Y);
    board->_cardFrame->front->addChildAt(this, 0);
}

// Defined here because the header only declares the easer, emitter and light types that the
// members refer to.
GreatShotMeter::~GreatShotMeter() = default;

void GreatShotMeter::buildCoil() {
    const Ref<Clip> art = clips::createStopped("link_superCombo_meter");
    // The slot is measured on the clip itself, since inst_card is not among the parts converted
    // below. buildCard fits the card and the stack to it.
    const Rectangle slot = art->get("inst_card")->boundsInParent();
    const auto bulbLayer = make<QuelElementContainer>();
    bulbs = make<NewLightGroup>(NewLightGroup::BULB_ANIMATION_OFF);
    for (const char* path : {"inst_meterFront.inst_bulb_L", "inst_meterFront.inst_bulb_R"}) {
        DisplayObject& socket = *art->get(path);
        const NewLightGroup::Bulb bulb = bulbLayer->addChild(bulbs->addBulbMovie());
        bulb->setScale(socket.scaleX(), socket.scaleY());
        bulb->setPosition(socket.x(), socket.y());
        // The drawn bulb is hidden before the art is converted, so that it does not show under the
        // live bulb that takes its position and scale.
        socket.setVisible(false);
    }
    bulbs->allLightsOff();

    const auto parts = QuelUtils::spriteToQuelElement(
        art, QuelUtils::Names{"inst_backboard", "inst_gradient", "inst_mask", "inst_meterFront"}, 512, 256);
    const auto addPart = [&](std::string_view part) {
        return Meter->addChild(parts->findChildByName(part).as<QuelImage>());
    };
    addPart("inst_backboard");
    gradientMask = addPart("inst_mask");
    gradientMask->visible = false;
    gradient = addPart("inst_gradient");
    gradient->setMask(gradientMask);
    // Adding the stack again moves it above the backboard and gradient. The card, the front and
    // the bulbs are added after it and so cover it.
    Meter->addChild(BonusCardContainer);
    buildCard(slot);
    addPart("inst_meterFront");
    Meter->addChild(bulbLayer);
}

void GreatShotMeter::buildCard(const Rectangle& slot) {
    CardContainer = Meter->addChild(make<QuelElementContainer>());
    // Two copies of one card lie on each other: a dark one that is always whole, and a bright one
    // that shows only where Mask lets it.
    CardContainer->addChild(makeCardImage())->setTintMult(0x777777);
    const auto lit = CardContainer->addChild(makeCardImage());
    const QuelTexture& card = *lit->texture();
    for (const auto& container : {CardContainer, BonusCardContainer}) {
        container->setPosition(slot.center());
        container->setScale(slot.width / card.Width(), slot.height / card.Height());
    }

    const QuelTexture& square = *Textures::SquareMask;
    // The square is as wide as the card and hangs from its bottom edge. With the offset at its
    // full height, a growing y scale extends it upwards.
    Mask = CardContainer->addImage(Textures::SquareMask, -card.Width() / 2, card.Height() / 2,
                                   card.Width() / square.Width());
    Mask->setOffsetY(square.Height());
    Mask->visible = false;
    lit->setMask(Mask);
    // The scale at which the square covers the whole card. For a card 150 high and a square of 50
    // it is 3, so a half-full meter has a scale of 1.5 and lights the lower 75.
    MaskScaleYMax = card.Height() / square.Height();
    setFill(0);

    sparks = CardContainer->addChild(make<QuelEmitter>(Particles::DefuseSparkleConfig));
    sparks->setScaleX(0.95);
    updateLightning();
}

void GreatShotMeter::start() {
    // With no bonus set, or the item locked for this level, the meter stays hidden and Running
    // stays false.
    if (GameSettings::GreatShotBonusType() == GameSettings::GREAT_SHOT_NONE ||
        PremiumItems::isLockedFromLevel(GREAT_SHOT_ITEM, board->Level->id))
        return;
    visible = Running = true;
    sparks->start(QuelEmitter::ENDLESS, false);
    TimeMan::frameListen(method(this, &GreatShotMeter::updateLightning));
    slideTo(METER_SHOWING_Y, true);
}

void GreatShotMeter::stop(bool shouldCleanup) {
    // A meter that is not running, as during the tutorial, has no slide to wait for, so the
    // clean-up follows at once. Otherwise it waits for the end of the slide.
    const Callback<> afterwards = shouldCleanup ? Callback<>(method(this, &GreatShotMeter::cleanup)) : nullptr;
    if (!std::exchange(Running, false))
        return afterwards();
    TimeMan::stopFrameListen(method(this, &GreatShotMeter::updateLightning));
    sparks->stop();
    if (y() != METER_HIDDEN_Y)
        slideTo(METER_HIDDEN_Y, false, afterwards);
}

void GreatShotMeter::cleanup() {
    TimeMan::stopFrameListen(method(this, &GreatShotMeter::updateLightning));
    stopFillAnimation();
    // A combo that was still waiting for the fill is dropped here, and its completion is released
    // without being called by this method.
    Reset = false;
    ResetComplete = {};
    sparks->stop();
    if (bulbs)
        std::exchange(bulbs, nullptr)->cleanup();
    removeFromParent();
}

void GreatShotMeter::slideTo(double targetY, bool showing, Callback<> onDone) {
    // The earlier slide is ended first, or two easers would pull the meter towards different
    // heights.
    if (ShowingAnim)
        ShowingAnim->terminate();
    ShowingAnim = GenericEaser::translateTo(this, x(), targetY, SHOW_HIDE_TIME,
                                            showing ? GenericEaser::BOUNCE : GenericEaser::ACCEL, std::move(onDone));
}

void GreatShotMeter::startTutorial() {
    Running = false;
    setGlow(true);
    // The fill is set directly and not through animateFill, so onMeterSettled is not called for
    // the tutorial's full meter.
    setFill(1);
}

void GreatShotMeter::stopTutorial() {
    Running = true;
    setGlow(false);
    setFill(0);
}

double GreatShotMeter::fill() const {
    return Mask->scaleY() / MaskScaleYMax;
}

void GreatShotMeter::setFill(double fraction) {
    Mask->setScaleY(std::max(MIN_MASK_SCALE, fraction * MaskScaleYMax));
}

void GreatShotMeter::stopFillAnimation() {
    if (FillEaser)
        std::exchange(FillEaser, nullptr)->terminate();
}

void GreatShotMeter::animateFill(double fraction) {
    stopFillAnimation();
    // The same formula as in setFill, so the exact comparison below holds when the mask already
    // stands at this fraction. There is no upper bound, as progress may pass the requirement.
    const double target = std::max(MIN_MASK_SCALE, fraction * MaskScaleYMax);
    if (Mask->scaleY() == target || !isOnStage()) {
        setFill(fraction);
        // With no way to go, or off the stage, the meter settles within this call. Callers must
        // have their state ready before they call animateFill.
        return onMeterSettled();
    }
    const double distance = std::abs(target - Mask->scaleY()) * Textures::SquareMask->Height();
    // A requirement of 5 gives 100 * 5 = 500 units a second, and 10 or more gives 100. Falling is
    // four times as fast: 75 units at requirement 5 take 0.15 seconds up and under 0.04 down.
    const double speed =
        FILL_VELOCITY * std::max(FILL_VELOCITY_SCALER - getComboRequirement(), 1) * (fraction < fill() ? 4 : 1);
    FillEaser = GenericEaser::ease(Mask, distance / speed, {}, method(this, &GreatShotMeter::onMeterSettled))
                    ->addProp("scaleY", Mask->scaleY(), target);
}

void GreatShotMeter::updateLightning() {
    // Rounding to hundredths hides the sparks on an empty meter when MaskScaleYMax is above 2: the
    // least scale of 0.01 over 3 is 0.003, which becomes 0.
    const double level = std::max(0.0, std::round(fill() * 100) / 100);
    sparks->visible = level > 0;
    // This is the top edge of the lit part, as the mask grows upwards from its y.
    sparks->setY(Mask->y() - Mask->scaleY() * Textures::SquareMask->Height());
    sparks->setScaleY(std::lerp(MIN_LIGHTNING_SCALEY, 1.0, level));
    // The gradient slides behind its fixed mask. At level 1 they line up; at 0.25, with a mask 200
    // high, the gradient sits 150 lower and only its top quarter shows.
    gradient->setY(gradientMask->y() + gradientMask->texture()->Height() * (1 - level));
}

void GreatShotMeter::setGlow(bool on) {
    const int style = on ? NewLightGroup::BULB_ANIMATION_SYNC : NewLightGroup::BULB_ANIMATION_OFF;
    // The bulbs restart only when the style changes, so repeated calls do not break their rhythm.
    if (bulbs && std::exchange(bulbs->animationStyle, style) != style)
        bulbs->startBulbAnimations();
}

void GreatShotMeter::explode() {
    addBurst(*this, Particles::BullseyeCardDebrisConfig, {-59, -40}, 0.5);
    TimeMan::callAfter(closure(this,
                               [this] {
                                   addBurst(*this, Particles::BullseyeCardDebrisConfig, {50, -40}, 0.5);
                               }),
                       0.1);
    // The blast goes behind the meter's own parts, while the debris stays in front.
    setChildIndex(addBurst(*this, Particles::BombConfig, {0, -40}, 0.75), 0);
}

void GreatShotMeter::updateBonusStack(bool animate) {
    // An interrupted step can leave a card half scaled or faded. Ending it and fanning the stack
    // again puts each card back to full size and opacity before the next step.
    if (BonusCardEaser) {
        BonusCardEaser->terminate();
        BonusCardEaser = nullptr;
    }
    fanBonusStack();
    // When fills pay points alone, the earned count may be above 0 but no cards are shown.
    const int wanted = GameSettings::GreatShotBonusType() == GameSettings::GREAT_SHOT_POINTS ? 0 : NumBonusCardsEarned;
    QuelElementContainer& stack = *BonusCardContainer;
    if (!animate) {
        while (stack.numChildren() < wanted)
            growBonusStack(false);
        while (stack.numChildren() > wanted)
            stack.removeChildAt(0);
    } else if (stack.numChildren() < wanted) {
        // One card per round: the end of each animation calls this method again until the stack
        // matches. Going from 1 card to 3 takes two rounds of 0.4 seconds. The newest card is at
        // index 0, and removal starts there too.
        growBonusStack(true);
    } else if (stack.numChildren() > wanted) {
        BonusCardEaser = GenericEaser::scaleTo(stack.getChildAt(0), 0.7, 0.7, STACK_STEP_TIME, GenericEaser::ACCEL,
                                               closure(this, [this] { updateBonusStack(true); }), true);
    }
}

void GreatShotMeter::growBonusStack(bool animate) {
    const auto card = BonusCardContainer->addChildAt(makeCardImage(), 0);
    fanBonusStack();
    if (!animate)
        return;
    const auto settle = [this, card] {
        BonusCardEaser = GenericEaser::scaleTo(card, 1, 1, STACK_STEP_TIME, GenericEaser::ACCEL,
                                               closure(this, [this] { updateBonusStack(true); }));
    };
    // Behind the meter's own card only a sliver of the stack shows, so a card being earned pops up in front of it.
    showBonusStackInFront(true);
    card->setScale(0.7);
    // The card swells from 0.7 to 1.2 while it fades in, then settles to 1. The next
    // updateBonusStack fans the stack and so puts it back behind the meter's card.
    BonusCardEaser =
        GenericEaser::scaleTo(card, 1.2, 1.2, STACK_STEP_TIME, GenericEaser::ACCELDEACCEL, closure(this, settle))
            ->addProp("alpha", 0, 1);
}

// The stack is scaled down to the meter's card, and its steps are the meter's points, so that each card shows.
void GreatShotMeter::fanBonusStack() {
    showBonusStackInFront(false);
    const double stepX = BONUS_CARD_OFFSET / BonusCardContainer->scaleX();
    const double stepY = BONUS_CARD_OFFSET / BonusCardContainer->scaleY();
    const int count = BonusCardContainer->numChildren();
    int place = 0;
    for (const Ref<QuelElement>& card : BonusCardContainer->children()) {
        // The last child is nearest the meter's card. With three cards and a container scale of
        // 0.5, a step is 10, and the cards sit 30, 20 and 10 up and to the left, which is 15, 10
        // and 5 in the meter.
        const int behind = count - place++;
        card->setPosition(-stepX * behind, -stepY * behind);
        card->setScale(1);
        card->alpha = 1;
    }
}

void GreatShotMeter::showBonusStackInFront(bool inFront) {
    const int card = Meter->getChildIndex(CardContainer);
    // The card's index serves both ways, because taking the stack out shifts the card. With the
    // stack at 3 and the card at 4, moving the stack to 4 leaves the card at 3; doing it again
    // with index 3 swaps them back.
    if (inFront != (Meter->getChildIndex(BonusCardContainer) > card))
        Meter->setChildIndex(BonusCardContainer, card);
}

GreatShotMeter::Cards GreatShotMeter::liftBonusStack() {
    // Ends a running animation and brings the stack to the earned count, so that the number of
    // cards lifted is the number owed.
    updateBonusStack(false);
    Cards cards;
    while (BonusCardContainer->numChildren() > 0) {
        const Ref<QuelElement> image = BonusCardContainer->getChildAt(0);
        const auto holder = board->CardEffects->addChild(make<QuelElementContainer>());
        holder->interactive = false;
        // The place is converted while the image is still in the stack. The holder then takes over
        // position and scale, so the card does not jump when it changes parent.
        holder->setPosition(board->CardEffects->globalToLocal(BonusCardContainer->localToGlobal(image->position())));
        holder->setScale(BonusCardContainer->scaleX(), BonusCardContainer->scaleY());
        // This also takes the image out of the stack, which is what ends the loop.
        holder->addChild(image)->setPosition(0, 0);
        cards.push_back(holder);
    }
    return cards;
}

void GreatShotMeter::flyToDrawPile(const Ref<QuelElementContainer>& card) {
    const auto land = [this, card] {
        // The card is counted and joins the draw pile on landing, not at take-off.
        ++board->Minilog->NumSuperComboPlusCardsEarned;
        board->addCardsToDrawPile(1, {}, true);
        card->removeFromParent();
    };
    const Point from = card->position();
    const Point to{board->drawPileX(), GameBoard::DECK_Y};
    // Used for both middle control points, so the path bends towards it without reaching it.
    // Between two ends at the same height the card rises 225, not 300.
    const Point crest{(from.x + to.x) / 2, from.y - FLIGHT_HEIGHT};
    make<BezierTranslate>(card, from, crest, crest, to, FLIGHT_TIME, Easing{}, closure(this, land));
    GenericEaser::scaleTo(card, GameBoard::DECK_SCALE, GameBoard::DECK_SCALE, FLIGHT_TIME);

    // The holder travels and shrinks while the image inside it flips and spins, so the two sets of
    // easers do not touch the same properties.
    const auto image = card->getChildAt(0).as<QuelImage>();
    const auto turnFaceDown = [this, card, image] {
        // The texture changes when the card is edge-on at a scale of 0.01, which hides the swap.
        // It is centred again for the size of the new texture.
        image->setTexture(CardImages::CardBackTexture);
        image->center();
        GenericEaser::ease(image, FLIGHT_TIME / 2, GenericEaser::DEACCEL)
            ->addProp("scaleX", 0.01, 1)
            ->addProp("rotation", 0, 360 + board->DrawButton->rotation());
        addBurst(*board->StageEffects, Particles::FireworksConfig, card->position(), 0.5);
    };
    GenericEaser::ease(image, FLIGHT_TIME / 2, GenericEaser::ACCEL, closure(this, turnFaceDown))
        ->addProp("scaleX", 1, 0.01)
        ->addProp("rotation", 0, 360);
}

} // namespace game_lib
