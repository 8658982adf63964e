/*
 * Brings a placard up from below the screen, counts the leftover draw cards into the score and
 * takes the placard away again. `start` builds the placard and sets off a chain of timed calls:
 * `animateNextCard` schedules itself until no cards are left, then `close` waits for the star
 * meter and slides out, and `onClosed` reports back and cleans up. A card's flight runs apart from
 * that chain, on its own frame listener. `cleanup` sets `_endAnimation`, which turns calls still
 * waiting on a timer into no-ops. `placardBounds` has to be measured before anything is sized,
 * placed or swept by it.
 */
#include "game_lib/levelFlow/EndGameScoreRollup.h"

#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/Music.h"
#include "game_lib/audio/PauseableSoundEffect.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/EndBonus.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTextRendered.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double FIRST_CARD_DELAY = 0.4;
constexpr double CLOSE_DELAY = 0.3;
// The 0.3 s entrance plus the 2 s wide sweep: with no cards to count, the placard leaves just as
// its sheen has crossed.
constexpr double CLOSE_DELAY_WITHOUT_CARDS = 2.3;
constexpr double STAR_METER_WAIT = 1;
constexpr double REST_ABOVE_MIDDLE = 40;
constexpr double WIDE_SWEEP_SECONDS = 2;
constexpr double NARROW_SWEEP_SECONDS = 0.6;
constexpr double BONUS_TEXT_SIZE = 45;

// A leftover card on its way from the draw pile to the score.
class CardFlight : public Object {
public:
    // Start point and scale are read from the card here, so it must already be in place. The
    // landing point lies 100 to 300 in from the visible right edge, which spreads the cards out.
    explicit CardFlight(const Ref<GameCard>& card)
        : card(card), start(card->position()),
          startScale(card->scaleX()), end{AppBase::VisibleOffset + AppBase::VisibleWidth - Util::randRange(100, 300),
                                          70},
          spin(Util::randRange(360, 720)) {
        TimeMan::frameListen(method(this, &CardFlight::onFrame));
    }

private:
    static constexpr double SECONDS = 0.5;
    static constexpr double FADE_SECONDS = 0.05;

    void onFrame() {
        // Capped so that the last frame lands on a fraction of exactly 1, which ends the flight
        // below.
        elapsed = std::min(elapsed + TimeMan::FrameTime, SECONDS);
        const double fraction = elapsed / SECONDS;
        card->setPosition(Util::bezier3(start, {start.x + 50, 270}, end, GenericEaser::ACCELDEACCEL.ease(fraction)));
        card->setRotation(card->rotation() + spin * TimeMan::FrameTime);
        // Shrinks to half size: a card that starts at 0.8 is at 0.6 halfway and 0.4 on landing.
        card->setScale(startScale * (1 - fraction / 2));
        // Fully opaque until the last 0.05 s; with 0.02 s to go, alpha is 0.4.
        card->alpha = std::min(1.0, (SECONDS - elapsed) / FADE_SECONDS);
        if (fraction >= 1) {
            TimeMan::stopFrameListen(method(this, &CardFlight::onFrame));
            card->removeFromParent();
        }
    }

    Ref<GameCard> card;
    Point start;
    double startScale;
    Point end;
    double spin;
    double elapsed = 0;
};

// Really takes the card off the board's pile and moves it to the effects layer. If the board has
// no card to give, nothing flies.
void animateCardToScore(GameBoard& board) {
    if (const auto card = board.drawNextCard()) {
        card->setPosition(GameBoard::DRAW_X, GameBoard::DECK_Y);
        make<CardFlight>(board.CardEffects->addChild(card));
    }
}

// Under the 52-card rules the line shows the finished total. Otherwise it shows the sum to be
// done: 100 points, a perk factor of 1.5 and 4 cards end in "150 x 4".
std::string bonusLine(const GameBoard& board, int cards) {
    const double multiplier = board.getPerkBuffFactor(msg::PerkBuff::PerkBuffType::POINTS_LEFTOVER_DRAW);
    if (board.shouldUse52CardDeckRules())
        return L("CARD_BONUS") + Util::numberFormat(EndBonus::forRisingCards(cards, multiplier));
    return fmt::format("{}{} x {}", L("CARD_BONUS"), numberToString(GameSettings::LeftoverDrawBonusPoints * multiplier),
                       cards);
}

} // namespace

void EndGameScoreRollup::start(Completion<> onDone, Callback<> onScoreUpdate) {
    Music::stop();
    Music::stopGameLoop();
    Music::play(Music::Score, false, [] { Music::play(Music::Title); });
    _onDone = std::move(onDone);
    _onUpdateFunction = std::move(onScoreUpdate);

    createPlacard();
    // Needs `createPlacard` first, since `belowScreen` uses the measured height.
    setPosition(AppBase::ScreenWidth / 2.0, belowScreen());
    enter();

    const auto board = GameRoot::currentBoard();
    // Counted once, before any card is drawn; the bonus line, the pace and the end of the count
    // all rest on this number. A level without a score bonus flies no cards, even if some are
    // left.
    _cardsLeftToAnimate = _showBonusText && board->ScoreBonus() != 0 ? board->Draw->length() : 0;
    if (_cardsLeftToAnimate == 0)
        return TimeMan::callAfter(method(this, &EndGameScoreRollup::close), CLOSE_DELAY_WITHOUT_CARDS);
    createBonusText(bonusLine(*board, _cardsLeftToAnimate));
    // Spreads the cards over about a second: 4 cards go 0.25 s apart. The limits hold a single
    // card to 0.5 s and 40 cards to 0.05 s, which then take 2 s. The early return above rules out
    // a division by zero.
    _delayBetweenCards = std::clamp(1.0 / _cardsLeftToAnimate, 0.05, 0.5);
    TimeMan::callAfter(method(this, &EndGameScoreRollup::animateNextCard), FIRST_CARD_DELAY);
}

void EndGameScoreRollup::createPlacard() {
    _clearedText = addChild(
        _allCardsCleared ? PlacardImages::buildPlacard(PlacardImages::LevelCleared)
                         : PlacardImages::buildDynamicPlacard(LocalizedStrings::toUpperCase(L("OOC_STROKE_OVER"))));
    _clearedText->setPosition(0, 10);
    // Measured in this container's own coordinates, the same ones in which the sheens move.
    placardBounds = _clearedText->getBounds(this);

    // A copy of the placard with the same position and offset, so that the sheens show only where
    // the placard has a shape.
    _strokeSheenMask = addChild(make<QuelImage>(_clearedText->texture()));
    _strokeSheenMask->setPosition(_clearedText->position());
    _strokeSheenMask->setOffset(_clearedText->offsetX(), _clearedText->offsetY());
    _strokeSheenMask->visible = false;
    _strokeSheen = addSheen(50);
    _strokeSheen2 = addSheen(25);
}

// A tilted yellow bar that adds its light to the placard. At twice the placard's height it still
// reaches from top to bottom after the turn of 40 degrees, which leaves about 1.5 heights upright.
// It waits at the left edge, where `sweep` starts.
Ref<QuelImage> EndGameScoreRollup::addSheen(double width) {
    const auto sheen = addChild(make<QuelImage>(Textures::SquareMask));
    sheen->center();
    sheen->setScale(width / Textures::SquareMask->Width(), 2 * placardBounds.height / Textures::SquareMask->Height());
    sheen->setRotation(40);
    sheen->setColorTransform({.alphaMultiplier = 0.6, .redOffset = 255, .greenOffset = 255});
    sheen->setAdditive();
    sheen->setMask(_strokeSheenMask);
    sheen->setPosition(placardBounds.left(), _clearedText->y());
    sheen->interactive = false;
    return sheen;
}

void EndGameScoreRollup::createBonusText(const std::string& text) {
    const auto line =
        make<QuelTextRendered>(300, 150, text, TextStyles::getTextFormat(TextStyles::YELLOW_GAME, BONUS_TEXT_SIZE));
    line->setFilters(TextStyles::getTextFilters(TextStyles::YELLOW_GAME, BONUS_TEXT_SIZE));
    line->center();
    addChild(line)->setPosition(0, _clearedText->y() + 60);
}

// A whole placard height past the bottom edge, used both as the starting point and as the exit.
double EndGameScoreRollup::belowScreen() const {
    return AppBase::ScreenHeight + placardBounds.height;
}

void EndGameScoreRollup::enter() {
    const double restY = AppBase::ScreenHeight / 2.0 - REST_ABOVE_MIDDLE;
    const auto shine = closure(this, [this] {
        sweep(_strokeSheen, WIDE_SWEEP_SECONDS);
        // The narrow bar starts 0.6 s after the wide one but crosses in 0.6 s, so it overtakes it
        // on the way and is done at 1.2 s.
        TimeMan::callAfter(closure(this, [this] { sweep(_strokeSheen2, NARROW_SWEEP_SECONDS); }), NARROW_SWEEP_SECONDS);
    });
    const auto dip = closure(this, [this, restY, shine] {
        GenericEaser::ease(this, ENTER_TIME * 0.25, GenericEaser::WAVE, shine)
            ->addProp("y", restY, restY + REST_ABOVE_MIDDLE)
            ->Reset = true;
    });
    GenericEaser::translateTo(this, x(), restY, ENTER_TIME * 0.75, GenericEaser::ACCEL, dip);
}

// The second sweep comes from a timer and may fire after `cleanup`, when the sheens are null; the
// flag keeps it from easing nothing.
void EndGameScoreRollup::sweep(const Ref<QuelImage>& sheen, double seconds) {
    if (!_endAnimation)
        GenericEaser::ease(sheen, seconds, GenericEaser::LINEAR)
            ->addProp("x", placardBounds.left(), placardBounds.right());
}

// Runs once more than there are cards, and the extra run closes. Three cards fly at about 0.4,
// 0.73 and 1.07 s; the run at 1.4 s stops the sound and closes 0.3 s later.
void EndGameScoreRollup::animateNextCard() {
    if (_endAnimation)
        return;
    if (_cardsLeftToAnimate == 0) {
        SoundEffects::stop(_sound);
        return TimeMan::callAfter(method(this, &EndGameScoreRollup::close), CLOSE_DELAY);
    }
    _onUpdateFunction();
    animateCardToScore(*GameRoot::currentBoard());
    TimeMan::callAfter(method(this, &EndGameScoreRollup::animateNextCard), _delayBetweenCards);
    // Holds the latest card's sound, so that is the one stopped at the end or by `cleanup`.
    _sound = SoundEffects::play("levelScoreCardBonus");
    --_cardsLeftToAnimate;
}

void EndGameScoreRollup::close() {
    if (_endAnimation)
        return;
    const auto board = GameRoot::currentBoard();
    // Asks again every second while the star meter is still moving, so the placard does not leave
    // before the stars have settled.
    if (board && board->NewHUD && board->NewHUD->starMeter->getAnimating())
        return TimeMan::callAfter(method(this, &EndGameScoreRollup::close), STAR_METER_WAIT);
    // A call from outside may come while a timed one is still waiting; left alone, that one would
    // start the exit a second time.
    TimeMan::cancelCall(method(this, &EndGameScoreRollup::close));
    GenericEaser::translateTo(this, x(), belowScreen(), EXIT_TIME, GenericEaser::POWERIN,
                              method(this, &EndGameScoreRollup::onClosed));
}

void EndGameScoreRollup::onClosed() {
    // Must come before `cleanup`, which empties `_onDone`.
    _onDone.finish();
    cleanup();
}

void EndGameScoreRollup::cleanup() {
    // Set before the references are dropped, so that no later timed step touches them.
    _endAnimation = true;
    removeChildren();
    removeFromParent();
    _clearedText = _strokeSheenMask = _strokeSheen = _strokeSheen2 = nullptr;
    _onDone = {};
    _onUpdateFunction = {};
    SoundEffects::stop(std::exchange(_sound, nullptr));
}

} // namespace game_lib
