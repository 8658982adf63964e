/*
 * Announces a super combo for a filled meter or for a combo that has ended, each with its own
 * number and queue entry. `triggerBonus` stores the number and queues the placard, `show` chooses
 * which of the two to tell and keeps the choice in `BonusShowing`, and `hide` clears the one that
 * was told. For a filled meter the points pass through `showPoints`, `flyPoints` and
 * `onPointsArrived`, which hides the placard at the end. An ended combo is hidden by a timer
 * instead.
 */
#include "game_lib/effects/placards/GameBoardEffectSuperComboPlacard.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "quelmar/QuelText.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

using Self = GameBoardEffectSuperComboPlacard;

constexpr double CARD_SCALE = 0.75;
constexpr double CARD_TILT = -20;
constexpr double COMBO_FONT_SIZE = 50;
constexpr double POINTS_Y = 55;
constexpr double POINTS_START_SCALE = 0.6;
constexpr double POINTS_BOUNCE_TIME = 0.4;
constexpr double POINTS_REST_TIME = 0.75;
constexpr double POINTS_FLIGHT_TIME = 0.5;
constexpr double POINTS_DIP = 200;
constexpr double POINTS_END_SCALE = 0.5;
constexpr double POINTS_FADE_TIME = 0.2;
constexpr double FIREWORKS_TIME = 0.2;

FilterList pointsFilters() {
    return {
        BevelFilter{.distance = 3,
                    .angle = 90,
                    .highlightColor = 0xFEFB60,
                    .shadowColor = 0xFFCC00,
                    .blurX = 3,
                    .blurY = 3,
                    .strength = 2},
        GlowFilter{.color = 0x970101, .alpha = 0.85, .blurX = 5, .blurY = 5, .strength = 10},
        DropShadowFilter{.alpha = 0.6, .blurX = 3, .blurY = 3},
    };
}

// In global space.
Point scoreReadoutOf(const HudStarMeter& meter) {
    // The first text among the meter's children is taken for the score, so their order matters.
    // Without one, a fixed spot on the meter serves.
    for (const Ref<QuelElement>& child : meter.children())
        if (child.as<QuelText>())
            return child->localToGlobal({0, 20});
    return meter.localToGlobal({150, 25});
}

} // namespace

GameBoardEffectSuperComboPlacard::GameBoardEffectSuperComboPlacard(const Ref<QuelTexture>& title)
    : GameBoardEffectPlacard(title) {
    buildPointsText();
    buildCardPair();
}

void GameBoardEffectSuperComboPlacard::buildPointsText() {
    const TextFormat format{.font = TextStyles::EMBEDDED_FONT_GAME,
                            .size = 40,
                            .color = 0xFF9900,
                            .bold = false,
                            .align = TextAlign::Center};
    CardBonus = addChild(make<QuelTextRendered>(300, 110, "", format));
    CardBonus->setFilters(pointsFilters());
    CardBonus->center();
    CardBonus->setPosition(AppBase::ScreenWidth / 2.0, POINTS_Y);
}

void GameBoardEffectSuperComboPlacard::buildCardPair() {
    const Ref<QuelTexture>& back = CardImages::CardBackTexture;
    const Point size{back->Width(), back->Height()};
    const double scale = CARD_SCALE * Platform::current->cardPDAdjust();
    // The width without the tilt, which `setCombo` uses to place the title. A card 100 wide with
    // an adjustment of 1 gives 75.
    CardComboWidth = size.x * scale;
    // Index 0 puts the cards behind the title and the points.
    CardComboContainer = addChildAt(make<QuelElementContainer>(), 0);

    const auto cardBacks = CardComboContainer->addChild(make<QuelElementContainer>());
    cardBacks->setScale(scale);
    cardBacks->setRotation(CARD_TILT);
    cardBacks->setPosition(size * (scale / 2));
    // The offset puts each card's origin at the middle of its foot, so the tilt swings it from
    // there. This card goes in first and lies underneath, and its own tilt adds to the
    // container's, making -40 against the front card's -20.
    cardBacks->addImage(back, 5, 25, 1, 1, CARD_TILT)->setOffset(size.x / 2, size.y);
    cardBacks->addImage(back)->setOffset(size.x / 2, size.y);

    const int style = TextStyles::IVORY_OUTLINE;
    CardCombo = make<QuelTextRendered>(size.x, size.y, "", TextStyles::getTextFormat(style, COMBO_FONT_SIZE));
    CardCombo->setFilters(TextStyles::getTextFilters(style, COMBO_FONT_SIZE));
    CardCombo->center();
    // The origin is at the foot, so half a card up is the middle of the front card.
    cardBacks->addChild(CardCombo)->setY(-size.y / 2);
}

void GameBoardEffectSuperComboPlacard::triggerBonus(int combo, bool meterFilled) {
    QueueEntry& entry = meterFilled ? QueueID : ComboBreakQueueID;
    // While the placard shows, a repeat of a kind that still has its place in the queue is
    // ignored.
    if (isShowing() && entry.exists())
        return;
    (meterFilled ? MeterFillComboNum : ComboBreakComboNum) = combo;
    // The number has to be stored before this call, because the queue may run `show` before it
    // returns and `show` reads the number.
    entry = addToQueue();
    checkBypassDisplay();
}

// A refused notice of a broken combo has nothing to hand on, and is dropped.
void GameBoardEffectSuperComboPlacard::checkBypassDisplay() {
    if (ComboBreakComboNum == NO_COMBO)
        GameBoardEffectPlacard::checkBypassDisplay();
}

void GameBoardEffectSuperComboPlacard::setCombo(int combo) {
    CardCombo->setText(std::to_string(combo));
    // The title moves right by half the cards' width to make room. On a screen 1000 wide, with
    // cards 75 and a title 400 wide, the title's x is 537.5 and the cards' x is 537.5 - 237.5 =
    // 300.
    _placardImage->setX((AppBase::ScreenWidth + CardComboWidth) / 2);
    const double titleWidth = _texture->Width() * _placardImage->scaleX();
    CardComboContainer->setX(_placardImage->x() - (titleWidth + CardComboWidth) / 2);
    Points = GreatShotMeter::comboToPoints(combo);
    setPointText();
}

void GameBoardEffectSuperComboPlacard::setPointText() {
    CardBonus->setText(L("SUPER_COMBO_BONUS", {{"points", Points}}));
}

void GameBoardEffectSuperComboPlacard::show() {
    // The points wait small and unseen until `showPoints` brings them up.
    CardBonus->setScale(POINTS_START_SCALE);
    CardBonus->alpha = 0;
    // When both kinds wait, the smaller combo is told first, and a tie goes to the filled meter. A
    // meter at 10 goes before an ended combo of 12, but a meter at 15 goes after it.
    BonusShowing =
        MeterFillComboNum != NO_COMBO && (ComboBreakComboNum == NO_COMBO || MeterFillComboNum <= ComboBreakComboNum);
    setCombo(BonusShowing ? MeterFillComboNum : ComboBreakComboNum);
    // An ended combo has no flight to close it, so it is hidden after 1.5 + 0.5 = 2 seconds. For a
    // filled meter, `isShowing` must be asked before the base `show` sets it: a title already in
    // place brings the points at once, while a new one first gets its half second to drop in.
    if (!BonusShowing)
        TimeMan::callAfter(closure(this, [this] { hide(); }), PlacardOnScreenTime + SHOW_TIME);
    else if (isShowing())
        showPoints();
    else
        TimeMan::callAfter(method(this, &Self::showPoints), SHOW_TIME);
    GameBoardEffectPlacard::show();
}

void GameBoardEffectSuperComboPlacard::hide(bool) {
    // Only the kind just told is forgotten here, so the number of an ended combo survives the
    // hiding of a filled meter.
    if (std::exchange(BonusShowing, false)) {
        MeterFillComboNum = NO_COMBO;
    } else {
        ComboBreakQueueID.remove();
        ComboBreakComboNum = NO_COMBO;
    }
    GameBoardEffectPlacard::hide();
}

void GameBoardEffectSuperComboPlacard::showPoints() {
    // After the bounce the points rest for 0.75 seconds before they fly. On a first showing the
    // placard hides about 0.5 + 0.4 + 0.75 + 0.5 = 2.15 seconds after `show`.
    const auto rest = closure(this, [this] { TimeMan::callAfter(method(this, &Self::flyPoints), POINTS_REST_TIME); });
    GenericEaser::scaleTo(CardBonus, 1, 1, POINTS_BOUNCE_TIME, GenericEaser::BOUNCE, rest);
    // The fade takes two thirds of the bounce, so the points are opaque before they settle.
    GenericEaser::ease(CardBonus, POINTS_BOUNCE_TIME * 2 / 3, GenericEaser::LINEAR)->addProp("alpha", 0, 1);
}

void GameBoardEffectSuperComboPlacard::flyPoints() {
    SoundEffects::play(SoundEffects::GreatShotComboEnd);
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // Taken before the text changes parent, while its position is still relative to the placard.
    const Point start = position() + CardBonus->position();
    const Point end = board->StageEffects->globalToLocal(scoreReadoutOf(*board->NewHUD->starMeter)) + Point{70, -40};
    // The control points lie a third of the way in from each end and 200 lower, which makes the
    // path dip. From (500, 100) to (200, 40), they are (400, 300) and (300, 240).
    const double third = (end.x - start.x) / 3;

    // The carrier takes the text off the placard, and shrinks and moves without touching the
    // text's own scale.
    const auto carrier = board->StageEffects->addChild(make<QuelElementContainer>());
    carrier->addChild(CardBonus)->setPosition(0, 0);
    GenericEaser::scaleTo(carrier, POINTS_END_SCALE, POINTS_END_SCALE, POINTS_FLIGHT_TIME, GenericEaser::ACCEL);
    make<BezierTranslate>(carrier, start, start + Point{third, POINTS_DIP}, end + Point{-third, POINTS_DIP}, end,
                          POINTS_FLIGHT_TIME, GenericEaser::ACCELDEACCEL, method(this, &Self::onPointsArrived));
}

void GameBoardEffectSuperComboPlacard::onPointsArrived() {
    // The carrier is not stored anywhere, so it is reached through the text. The burst goes on the
    // carrier's parent, and so outlives the carrier's fade.
    const Ref<QuelElementContainer> carrier = CardBonus->parent();
    GenericEaser::fadeOut(carrier, POINTS_FADE_TIME, {}, true);
    emitBurst(carrier->parent(), Particles::FireworksConfig, carrier->position(), FIREWORKS_TIME);
    hide();
}

} // namespace game_lib
