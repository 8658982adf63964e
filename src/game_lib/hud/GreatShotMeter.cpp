/*
 * Counts the cards of a combo, fills a meter tier by tier and pays out the bonus cards earned when
 * the combo ends. cardPlayed raises combo and progress, and onMeterSettled then books a full
 * meter, takes a fill back or carries out a reset that had to wait. cardDrawn and onGameOver end
 * the combo through resetCombo, which is put off while FillEaser is set. The previous combo and
 * progress are kept so that cardZovavezi can go back one step.
 */
#include "game_lib/hud/GreatShotMeter.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int GREAT_SHOT_ITEM = 1011;
constexpr int COIN_EVERY = 5;
constexpr int CARDS_PER_COIN = 8;
constexpr double PAYOUT_INTERVAL = 0.2;

// Tiers past the end of the list use its last entry: with 5, 8 and 10, tier 7 needs 10.
int listedRequirement(int tier) {
    const std::vector<int> counts = GameSettings::GreatShotCount.integers();
    return counts.empty() ? GameSettings::DefaultGreatShotCount : counts[std::min<size_t>(tier, counts.size() - 1)];
}

// How many tiers in turn a combo fills.
int countFills(int combo, int (*requirement)(int tier)) {
    // The last entry is left out of the loop because it repeats. With 5 and 8 listed, a combo of
    // 21 spends 5 on the first fill, and the remaining 16 give 16 / 8 = 2 more, so 3 in all. With
    // an empty list the loop is skipped and the default repeats.
    const int lastListed = static_cast<int>(GameSettings::GreatShotCount.items().size()) - 1;
    int fills = 0;
    int tier = 0;
    for (; tier < lastListed; ++tier) {
        const int needed = requirement(tier);
        if (needed <= 0)
            continue;
        if (combo < needed)
            return fills;
        combo -= needed;
        ++fills;
    }
    const int repeating = requirement(tier);
    return fills + (repeating > 0 ? std::max(0, combo) / repeating : 0);
}

bool countsForCombo(const GameCard& card) {
    return !card.isBonusCard() && card.getSpecial_Card() != GameCard::HAZARD_SAND_WEDGE;
}

// Time from the first card's start to the last one's: 0.4 for three cards. No cards give -0.2,
// which needs the signed size.
double staggerOf(const std::vector<Ref<QuelElementContainer>>& cards) {
    return PAYOUT_INTERVAL * static_cast<double>(std::ssize(cards) - 1);
}

} // namespace

int GreatShotMeter::getGreatshotRequirement(int tier) {
    const int listed = std::max(MIN_COMBO_REQ, listedRequirement(tier));
    const Ref<GameBoard> current = GameRoot::currentBoard();
    const PerkBuffValue cap =
        current ? current->getPerkBuffValue(msg::PerkBuff::PerkBuffType::SUPER_COMBO_FILL) : PerkBuffValue{};
    // The perk can only lower the requirement, even below MIN_COMBO_REQ. From 6, a value of 4
    // gives 4 and a value of 9 leaves 6. The clamp relies on `listed` being at least 1.
    return cap.active ? std::clamp(toInt(cap.value), 1, listed) : listed;
}

// Counts the fills of the whole combo, so the second fill is worth twice the points of the first.
int GreatShotMeter::comboToPoints(int combo) {
    return countFills(combo, &getGreatshotRequirement) * GameSettings::GreatShotPointsPerTier;
}

int GreatShotMeter::comboFills(int combo) {
    return countFills(combo, &listedRequirement);
}

bool GreatShotMeter::isComboAFill(int combo) {
    return comboFills(combo) > comboFills(combo - 1);
}

int GreatShotMeter::cardsPerFill() const {
    return std::max(1, 1 + toInt(board->getPerkBuffValue(msg::PerkBuff::PerkBuffType::SUPER_COMBO_BONUS_CARDS).value));
}

void GreatShotMeter::setCombo(int combo) {
    PreviousCombo = std::exchange(CurrentCombo, combo);
    MiniLog& log = *board->Minilog;
    if (combo > 1)
        ++log.NumComboCards;
    // The first card counts only once a second has made it a combo.
    if (combo == 2) {
        // Together with the increment above, the second card adds 2 to the cards, so combos of 1,
        // 2 and 3 leave the count at 0, 2 and 3.
        ++log.NumCombos;
        ++log.NumComboCards;
    }
    log.setCombo(combo);
}

void GreatShotMeter::setProgress(int progress) {
    PreviousProgress = std::exchange(CurrentProgress, progress);
    // Tested for equality, so a fill scores once. A card played while the meter is still filling
    // takes the progress past the requirement and does not score it again.
    lastCardFilled = progress == getComboRequirement();
    if (lastCardFilled) {
        board->Minilog->TotalSuperComboPoints += board->Score->addPoints(comboToPoints(CurrentCombo));
        board->triggerSuperCombo(true);
    }
    if (CurrentCombo == getComboRequirement(0))
        ++board->Minilog->NumSuperCombos;
    updateMeter();
}

void GreatShotMeter::cardPlayed(GameCard* card) {
    if (!countsForCombo(*card))
        return;
    setCombo(CurrentCombo + 1);
    // The coins run one ahead of the combo: at 9 and 14 the sums are 10 / 8 and 15 / 8, one coin
    // each, and at 19 it is 20 / 8, two coins.
    if ((CurrentCombo + 1) % COIN_EVERY == 0) {
        const int coins = (CurrentCombo + 1) / CARDS_PER_COIN;
        NotificationStrip::add_coins2(coins, nullptr, card->x(), card->y(), coins, 0);
    }
    if (!Running)
        return;
    setProgress(CurrentProgress + 1);
    SoundEffects::playCardHit(CurrentCombo);
}

void GreatShotMeter::updateMeter() {
    const int required = getComboRequirement();
    // The clamp keeps the -1 of an undone fill and any surplus within the meter. The cast comes
    // before the division, which would otherwise give whole numbers.
    animateFill(static_cast<double>(std::clamp(CurrentProgress, 0, required)) / required);
}

void GreatShotMeter::onMeterSettled() {
    // Cleared first, because resetCombo puts itself off while it is set. Both conditions are read
    // before either branch changes the progress. If showing the remainder starts a new movement, a
    // waiting reset goes on waiting.
    FillEaser = nullptr;
    const bool filled = CurrentProgress >= getComboRequirement();
    const bool undone = CurrentProgress < 0;
    if (filled)
        completeFill();
    else if (undone)
        takeBackFill();
    setGlow(ComboTier > 0);
    if (filled || undone)
        updateMeter();
    if (Reset)
        resetCombo();
}

void GreatShotMeter::completeFill() {
    // The requirement is that of the tier just filled, so it is subtracted before the tier rises.
    // A progress of 6 out of 5 carries 1 over.
    CurrentProgress -= getComboRequirement();
    ++ComboTier;
    NumBonusCardsEarned += cardsPerFill();
    ++board->Minilog->NumSuperComboMeterFills;
    explode();
    updateBonusStack(true);
    setFill(0);
}

void GreatShotMeter::takeBackFill() {
    if (ComboTier == 0) {
        CurrentProgress = 0;
        return;
    }
    // The reverse order of completeFill: the tier drops first, so the requirement added is that of
    // the fill taken back. From -1 with 5 needed, the progress becomes 4.
    --ComboTier;
    CurrentProgress += getComboRequirement();
    NumBonusCardsEarned = std::max(0, NumBonusCardsEarned - cardsPerFill());
    --board->Minilog->NumSuperComboMeterFills;
    updateBonusStack(true);
    setFill(1);
}

void GreatShotMeter::cardDrawn(Completion<> onPaid) {
    if (CurrentCombo <= 0)
        return;
    PreviousCombo = CurrentCombo;
    PreviousProgress = CurrentProgress;
    if (Running)
        resetCombo(std::move(onPaid));
    else
        CurrentCombo = 0;
}

void GreatShotMeter::onGameOver(Completion<> onPaid) {
    // Set before the reset, which decides by it whether the bonus is still paid.
    GameOver = true;
    if (Running)
        resetCombo(std::move(onPaid));
    else
        onPaid();
}

void GreatShotMeter::resetCombo(Completion<> onPaid) {
    // A callback is only stored if given, so the later call from onMeterSettled, which passes
    // none, still finds the one that is waiting.
    if (onPaid)
        ResetComplete = std::move(onPaid);
    Reset = FillEaser != nullptr;
    if (Reset)
        return;
    if (CurrentCombo >= getComboRequirement())
        board->triggerSuperCombo(false);

    const bool pays = NumBonusCardsEarned > 0 &&
                      (!GameOver || GameSettings::GreatShotBonusType() == GameSettings::GREAT_SHOT_PLUS_CARDS);
    // Paid before the counts are cleared. The callback is taken out before it runs, so that a
    // reset started from it cannot call it a second time.
    const double delay = pays ? payOut() : 0;
    const Completion<> paid = std::exchange(ResetComplete, {});
    CurrentCombo = CurrentProgress = ComboTier = NumBonusCardsEarned = 0;
    lastCardFilled = false;
    updateBonusStack(false);
    updateMeter();
    if (pays && paid)
        TimeMan::callAfter(paid, delay);
    else
        paid();
}

double GreatShotMeter::payOut() {
    const Cards cards = liftBonusStack();
    SoundEffects::play(cards.size() <= 2 ? SoundEffects::GreatShotFlourish_1to2
                                         : SoundEffects::GreatShotFlourish_3plus);
    const std::string type = GameSettings::GreatShotBonusType();
    if (type == GameSettings::GREAT_SHOT_PLUS_CARDS)
        return payPlusCards(cards);
    return type == GameSettings::GREAT_SHOT_HELPER ? payHelperCards(cards) : fadeCards(cards);
}

// Cards leave from the back of the list, each placed beneath those before it. The position is
// converted before the move, while the old parent still defines it. Three cards take 0.4 + 0.8 =
// 1.2.
double GreatShotMeter::payPlusCards(const Cards& cards) {
    double delay = 0;
    for (auto front = cards.rbegin(); front != cards.rend(); ++front, delay += PAYOUT_INTERVAL) {
        const Ref<QuelElementContainer>& card = *front;
        card->setPosition(board->DrawArea->globalToLocal(card->localToGlobal({})));
        board->DrawArea->addChildAt(card, 0);
        TimeMan::callAfter(closure(this, [this, card] { flyToDrawPile(card); }), delay);
    }
    return staggerOf(cards) + 0.8;
}

double GreatShotMeter::payHelperCards(const Cards& cards) {
    board->Store->movePowerupArrayToStore(GREAT_SHOT_ITEM, {cards.begin(), cards.end()}, 0, PAYOUT_INTERVAL, false);
    return staggerOf(cards) + 1;
}

double GreatShotMeter::fadeCards(const Cards& cards) {
    double delay = 0;
    for (const Ref<QuelElementContainer>& card : cards) {
        const auto shrink = [card] {
            GenericEaser::scaleTo(card, card->scaleX() * 0.8, card->scaleY() * 0.8, 0.2, {}, {}, true);
        };
        TimeMan::callAfter(closure(shrink), delay);
        delay += PAYOUT_INTERVAL;
    }
    return std::max(0.0, staggerOf(cards));
}

void GreatShotMeter::cardZovavezi(GameCard* card) {
    if (card && (card->isJoker() || card->getSpecial_Card() == GameCard::HAZARD_SAND_WEDGE))
        return;
    // A fill or a combo end that is still under way counts first, so that there is something definite to take back.
    if (FillEaser)
        FillEaser->stop();

    const bool wasPlay = card && card != board->DrawButton;
    // Goes back first, as takeBackStatistics works from the lowered combo. Undoing a draw only
    // restores the combo; the statistics were not touched by it.
    CurrentCombo = PreviousCombo;
    if (wasPlay)
        takeBackStatistics();
    if (!Running)
        return;

    CurrentProgress = PreviousProgress;
    if (wasPlay && std::exchange(lastCardFilled, false)) {
        // Marks the fill as undone, for onMeterSettled to take back. The points are worked out for
        // the combo including the card now removed, since that combo earned them.
        CurrentProgress = -1;
        const int points = comboToPoints(CurrentCombo + 1);
        board->Score->addPoints(-points);
        board->Minilog->TotalSuperComboPoints = std::max(0, board->Minilog->TotalSuperComboPoints - points);
    } else if (CurrentProgress >= getComboRequirement()) {
        // The draw came while the meter was filling, and that fill has been paid out since.
        CurrentProgress -= getComboRequirement();
    }
    updateMeter();
}

// Mirrors setCombo and setProgress, seen from the combo that is left. Falling back to 1 means that
// the combo is gone, so both its cards are taken off; one short of the first requirement means
// that this card had made the super combo.
void GreatShotMeter::takeBackStatistics() {
    MiniLog& log = *board->Minilog;
    if (CurrentCombo >= 1)
        --log.NumComboCards;
    if (CurrentCombo == 1) {
        --log.NumCombos;
        --log.NumComboCards;
    }
    if (Running && CurrentCombo >= 1 && CurrentCombo == getComboRequirement(0) - 1)
        --log.NumSuperCombos;
}

} // namespace game_lib
