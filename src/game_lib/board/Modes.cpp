/*
 * Switches the board's special states and changes the draw pile during play. Fever starts when
 * flawless and fire still hold together after a delay, and stops when either ends. The double deal
 * opens in a chain of timed steps, from enableDoubleDeal through openSecondPile and lowerBothPiles
 * to finishOpeningDoubleDeal, with the clock paused meanwhile. Card conversion hands the replaced
 * faces to addCardsToDrawPile, which adds or removes cards one by one, spread over time when
 * animated.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Background.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/ConvertCard.h"
#include "game_lib/effects/GameBoardEffects.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelTarget.h"
#include "vux/messages/Store.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double DOUBLE_DEAL_STEP = 0.5;
constexpr double DISCARD_RISE_TIME = 1;
constexpr double PILE_HIDE_DISTANCE = 200;
constexpr double PILE_HIDE_TIME = 0.3;
constexpr double CONVERSION_TIME = 0.5;
constexpr double ADD_CARD_INTERVAL = 0.13;
constexpr double XRAY_RETURN_DELAY = 2;

double midScreen() {
    return AppBase::ScreenHeight / 2.0;
}

// The index must be within the list. The item is copied out before the erase, and the others keep
// their order.
template <class Item>
Item takeAt(std::vector<Item>& list, size_t index) {
    Item item = list[index];
    list.erase(list.begin() + index);
    return item;
}

size_t randomIndex(size_t count) {
    return Util::randUint(static_cast<std::uint32_t>(count));
}

} // namespace

bool GameBoard::flawlessMode() const {
    return FlawlessMode::isFlawlessOrSuperFlawless();
}

bool GameBoard::fireMode() const {
    return Longdrive && Longdrive->isFireModeActive();
}

void GameBoard::setFlawless(bool on) {
    if (!on) {
        Minilog->endFlawless();
        GameEffects->endFlawlessMode();
        return endFever();
    }
    Minilog->startFlawless();
    GameEffects->startFlawlessMode();
    if (fireMode())
        scheduleFeverCheck();
}

void GameBoard::setFireMode(bool on) {
    if (!on) {
        Minilog->endFire();
        GameEffects->endFireMode();
        return endFever();
    }
    Minilog->startFire();
    GameEffects->startFireMode();
    if (FlawlessMode::isFlawless())
        scheduleFeverCheck();
}

void GameBoard::scheduleFeverCheck() {
    // Both modes are tested again when the delay is over, since either may have ended meanwhile.
    const auto check = [this] {
        if (!flawlessMode() || !fireMode())
            return;
        Minilog->startFever();
        GameEffects->startFeverMode();
        FeverMode = true;
    };
    TimeMan::callAfter(closure(this, check), FEVER_MODE_DELAY);
}

void GameBoard::endFever() {
    // Both modes call this when they end, so the flag is cleared in the same step as it is tested,
    // and the end of a fever is logged once.
    if (!std::exchange(FeverMode, false))
        return;
    Minilog->endFever();
    GameEffects->endFeverMode();
}

// The steps run on timed calls: a card's tween would end early when a landing card takes its place.
void GameBoard::enableDoubleDeal() {
    // This flag, the paused clock and the dark layer are undone in finishOpeningDoubleDeal, so
    // each branch of the chain has to lead there.
    FlawlessMode::setSuperFlawlessAnimating(true);
    TimeKeeper->pause();
    DoubleDealDarken->visible = true;
    GenericEaser::fadeIn(DoubleDealDarken, DOUBLE_DEAL_STEP, 0.5, closure(this, [this] {
                             if (!VisibleDiscard)
                                 return openSecondPile();
                             GenericEaser::translateTo(VisibleDiscard, VisibleDiscard->x(), midScreen(),
                                                       DISCARD_RISE_TIME, GenericEaser::ACCELDEACCEL);
                             TimeMan::callAfter(method(this, &GameBoard::openSecondPile), DISCARD_RISE_TIME);
                         }));
}

void GameBoard::openSecondPile() {
    if (!GameOver) {
        DoubleDeal = true;
        placeDrawPile(DOUBLEDRAW_X);
        if (VisibleDiscard)
            GenericEaser::translateTo(VisibleDiscard, DOUBLEDISCARD2_X, midScreen(), DOUBLE_DEAL_STEP);
        _cardFrame->setCardCount(3);
        drawLeftDiscard(true);
    }
    // Scheduled even when the game has ended meanwhile, because the clock and the dark layer still
    // have to be released.
    TimeMan::callAfter(method(this, &GameBoard::lowerBothPiles), DOUBLE_DEAL_STEP);
}

void GameBoard::lowerBothPiles() {
    // The second card starts level with the first so that both come down together; without a first
    // card it starts at mid-screen.
    const double fromY = VisibleDiscard ? VisibleDiscard->y() : midScreen();
    if (VisibleDiscard)
        GenericEaser::translateTo(VisibleDiscard, discardX(), DECK_Y, DOUBLE_DEAL_STEP, GenericEaser::ACCELDEACCEL);
    // Without a second card there is no tween to wait for, so the last step is called directly.
    if (!VisibleDiscard2)
        return finishOpeningDoubleDeal();
    GenericEaser::translate(VisibleDiscard2, DOUBLEDISCARD1_X, fromY, DOUBLEDISCARD1_X, DECK_Y, DOUBLE_DEAL_STEP,
                            GenericEaser::ACCELDEACCEL, method(this, &GameBoard::finishOpeningDoubleDeal));
}

void GameBoard::finishOpeningDoubleDeal() {
    Background::Singleton->undarken();
    FlawlessMode::setSuperFlawlessAnimating(false);
    // The clock runs again only after the dark layer has faded out.
    GenericEaser::fadeOut(DoubleDealDarken, DOUBLE_DEAL_STEP, closure(this, [this] {
                              TimeKeeper->unpause();
                              DoubleDealDarken->visible = false;
                          }));
}

void GameBoard::endDoubleDeal() {
    DoubleDeal = false;
    placeDrawPile(DRAW_X);
    if (VisibleDiscard)
        GenericEaser::translateTo(VisibleDiscard, DISCARD_X, DECK_Y, 0.2);
    _cardFrame->setCardCount(2);
    if (const Ref<GameCard> second = std::exchange(VisibleDiscard2, nullptr))
        second->removeFromParent();
}

void GameBoard::placeDrawPile(double x) {
    // Keeps the button's distance from its container: with the container at 100 and the button at
    // 130, a move to 300 puts the button at 330. The container's old x is needed here, so it has
    // to move afterwards.
    DrawButton->setX(DrawButton->x() + x - DrawButtonContainer->x());
    DrawButtonContainer->setX(x);
    DrawHitArea->setX(x);
}

void GameBoard::triggerSuperCombo(bool filled) {
    // The effect depends on the meter and the bonus setting, but a challenge is told of the combo
    // in either case.
    if (GreatShot && GameSettings::GreatShotBonusType() != GameSettings::GREAT_SHOT_NONE)
        GameEffects->startSuperCombo(GreatShot->totalCombo(), filled);
    if (Levelchallenge)
        Levelchallenge->comboStarted();
}

void GameBoard::triggerChallengeComplete() {
    if (!GameOver)
        GameEffects->triggerChallengeComplete();
}

// Converts up to count random tableau cards to bonus kinds of the level. Each pick leaves the
// candidates, so no card is chosen twice. If there are no kinds or no fitting cards, onScheduled
// is finished at once and onLastConverted is not passed on.
void GameBoard::convertRandomCardsToHelper(int count, bool replace, double step, Completion<> onScheduled,
                                           Completion<> onLastConverted) {
    const std::vector<int> kinds = Level->getBonusCards(true).value_or(std::vector<int>{});
    CardList candidates = tableauCards();
    std::erase_if(candidates, [](const Ref<GameCard>& card) {
        return !card->hasRank() || card->Special_CardType != GameCard::HAZARD_NONE;
    });
    count = kinds.empty() ? 0 : std::clamp(count, 0, static_cast<int>(candidates.size()));
    if (count == 0)
        return onScheduled.finish();

    std::vector<Ref<DeckCard>> oldFaces;
    for (int n = 1; n <= count; ++n) {
        const Ref<GameCard> card = takeAt(candidates, randomIndex(candidates.size()));
        // The old face is saved before the conversion is requested, so that with replace set it
        // can go into the draw pile.
        oldFaces.push_back(make<DeckCard>(card->Value, card->Suit));
        // Three cards with a step of 0.2 are given 0.2, 0.4 and 0.6, and onScheduled follows at
        // 0.8. Only the last card carries onLastConverted.
        ConvertCard::convertCard(card, kinds[randomIndex(kinds.size())], GameCard::SUIT_BONUS, true, CONVERSION_TIME,
                                 n * step, n == count ? onLastConverted : Completion<>());
    }
    if (replace)
        addCardsToDrawPile(count, oldFaces, true);
    if (onScheduled)
        TimeMan::callAfter(onScheduled, (count + 1) * step);
}

// Both targets are worked out from the stored resting heights, so hiding twice does not push the
// pile further down and showing brings it back exactly.
void GameBoard::hideDrawPile(bool hide, bool remove) {
    const double drop = hide ? PILE_HIDE_DISTANCE : 0;
    GenericEaser::translateTo(DrawArea, DrawArea->x(), _drawPileY + drop, PILE_HIDE_TIME, {}, {}, remove);
    GenericEaser::translateTo(_cardFrame, _cardFrame->x(), _cardFrameY + drop, PILE_HIDE_TIME, {},
                              closure(this, [this, remove] {
                                  if (remove)
                                      _cardFrame->remove();
                              }));
    // Takes effect at once, so a pile that is still sliding away no longer takes input.
    DrawHitArea->interactive = !hide;
}

void GameBoard::addCardsToDrawPile(int howmany, std::vector<Ref<DeckCard>> cards, bool animate) {
    // A negative count removes cards, but no more than there are: with 5 left, -8 becomes -5.
    howmany = std::max(howmany, -Draw->length());
    if (howmany == 0)
        return;
    // Equality means that the pile is about to be emptied. In the other cases cards will remain,
    // so the level-fail popup is closed and an active x-ray is switched back on after a delay.
    if (howmany > -Draw->length()) {
        closeLevelFailMini();
        if (const auto xray = PremiumItems::getItemByName("xray"); xray && PremiumItems::isActive(xray))
            TimeMan::callAfter(closure(this, [this] { _cardFrame->activateXRayVision(true); }), XRAY_RETURN_DELAY);
    }

    for (size_t k = 0; k < static_cast<size_t>(std::abs(howmany)); ++k) {
        // The face is captured by value because the list is gone when a delayed call runs. Places
        // beyond the end of the list get a card from makeExtraCard at that moment.
        const auto moveOneCard = [this, howmany, animate, given = k < cards.size() ? cards[k] : nullptr] {
            if (howmany > 0)
                Draw->addCard(given ? given : makeExtraCard());
            else
                Draw->setLength(Draw->length() - 1);
            if (animate)
                showCardsLeft();
        };
        if (animate)
            TimeMan::callAfter(closure(this, moveOneCard), ADD_CARD_INTERVAL * k);
        else
            moveOneCard();
    }
    if (!animate)
        showCardsLeft();
    // drawNextCard hides the container when a limited deck runs out, so it has to be shown again
    // here.
    DrawButtonContainer->visible = true;
}

Ref<DeckCard> GameBoard::makeExtraCard() {
    if (shouldUse52CardDeckRules() && GameSettings::Setting52Card_PullPlusCardsFromDraw && PlayedPile.size() > 2) {
        // The card leaves PlayedPile as its face goes back to the draw pile, so it is not held in
        // both.
        const Ref<GameCard> played = takeAt(PlayedPile, randomIndex(PlayedPile.size() - 3));
        return make<DeckCard>(played->Value, played->Suit);
    }
    const int rank = Util::randRangeInt(1, GameCard::RANKS_PER_SUIT + 1);
    return make<DeckCard>(rank, GameCard::randomSuit());
}

} // namespace game_lib
