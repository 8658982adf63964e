/*
 * Swaps some cards of a tableau for bonus cards, and later starts the effect of a bonus card that
 * is played. addBonusCards collects the slots, cuts the shuffled kinds to a chosen count and
 * rewrites the cards in place, so the kind ends up in a card's Value, where playBonusCard reads
 * it. All its draws come from the one generator passed in, so adding, dropping or moving a draw
 * changes what follows.
 */
#include "game_lib/powerups/BonusCard.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/powerups/CardBomb.h"
#include "game_lib/powerups/LuckyBounce.h"
#include "game_lib/powerups/Skyball.h"
#include "game_lib/powerups/WormBurner.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "shell/Main_Root.h"
#include "zqf/SeededRand.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

// With 4 middle cards the second pass adds the remaining plain cards too; with 5 it is skipped.
constexpr size_t ENOUGH_SLOTS = 5;
constexpr int ACHIEVEMENT_COUNT = 500;

// Cards in the middle of a stack are preferred.
CardList makeValidListForBonus(const CardList& tableau) {
    CardList slots;
    for (const bool inMiddle : {true, false}) {
        if (slots.size() >= ENOUGH_SLOTS)
            break;
        // A middle card is covered and also covers another. Bonus cards and cards with a hazard
        // are left out in both passes.
        for (const Ref<GameCard>& card : tableau)
            if (!card->isBonusCard() && card->Special_CardType == GameCard::HAZARD_NONE &&
                (card->CoverCount != 0 && !card->Covering.empty()) == inMiddle)
                slots.push_back(card);
    }
    return slots;
}

// The first tableau uses the base list in either case. Later ones get lists of their own only
// while the item is unlocked and the setting names that helper.
const SettingList& chancesFor(int tableauIndex) {
    const bool combosGiveBonusCards = !PremiumItems::isLocked(PremiumItems::ITEMID_GREATSHOT) &&
                                      GameSettings::GreatShotBonusType() == "GreatShotHelper";
    if (!combosGiveBonusCards || tableauIndex == 0)
        return GameSettings::BonusCardProbs;
    return tableauIndex == 1 ? GameSettings::BonusCardProbs2 : GameSettings::BonusCardProbs3;
}

size_t chooseCount(int tableauIndex, SeededRand& rand, int levelId) {
    // A tuned level returns before the roll, so it takes one draw less. The floor of 0 matters
    // because a negative count would turn into a huge size_t.
    if (tableauIndex > 0 && DynamicDifficulty::shouldDynamicallyTuneLevel(levelId))
        return std::max(0, DynamicDifficulty::computeDynamicDifficultyCritterCardCount(levelId));
    const std::vector<double> chances = chancesFor(tableauIndex).numbers();
    // One roll is held against each chance: 0.9, 0.5 and 0.1 with a roll of 0.3 give 2 cards.
    const double roll = rand.randNumber(1);
    return std::count_if(chances.begin(), chances.end(), [roll](double chance) { return roll < chance; });
}

void playFireCard(GameCard* card, GameBoard* board) {
    board->playRandomCardHit();
    SpinArc::spinArcRandom(card, board, SpinArc::ignite(card, board));
    board->Longdrive->startFireMode();
}

} // namespace

std::vector<Ref<DeckCard>> BonusCard::addBonusCards(const CardList& tableau, int tableauIndex, SeededRand* rand,
                                                    std::optional<std::vector<int>> kinds, int levelId) {
    if (!kinds)
        return {};
    CardList slots = makeValidListForBonus(tableau);
    // Shuffled before the cut, or else the kinds at the front of the list would be the ones to
    // survive.
    rand->arrayShuffle(*kinds);
    // The minimum keeps resize from growing the list with zeros: 3 kinds and a count of 5 leave 3.
    kinds->resize(std::min(kinds->size(), chooseCount(tableauIndex, *rand, levelId)));
    if (kinds->size() > slots.size()) {
        kinds->resize(slots.size());
        Console::error("Clipping premium cards due to insufficient space!");
    }

    std::vector<Ref<DeckCard>> replaced;
    for (const int kind : *kinds) {
        // There are at least as many slots as kinds, and both go down by one each round, so a slot
        // is left here.
        const auto slot = slots.begin() + rand->randUint(slots.size());
        // A handle of its own, since the slot goes next.
        const auto card = Ref<GameCard>(*slot);
        slots.erase(slot);
        // Value and suit have to be saved before setValue overwrites them.
        replaced.push_back(make<DeckCard>(card->Value, card->Suit));
        card->Facedown = false;
        card->setValue(kind, GameCard::SUIT_BONUS);
    }
    return replaced;
}

void BonusCard::playBonusCard(GameCard* card) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    switch (card->Value) {
    case GameCard::BONUS_SKYBALL: return make<Skyball>(card)->drop();
    case GameCard::BONUS_WORM: return WormBurner::WormBurn(card);
    case GameCard::BONUS_EXPLOSIVE: SoundEffects::play("explosion"); return make<CardBomb>(card)->go();
    case GameCard::BONUS_LUCKYBOUNCE:
        board->playRandomCardHit();
        return board->StageEffects->addChild(make<LuckyBounce>(card))->go();
    case GameCard::BONUS_FIRE: return playFireCard(card, board);
    default: Console::error(fmt::format("Unknown bonus card: {}", card->Value));
    }
}

void BonusCard::countCleared(int& counter, const std::string& achievement) {
    // The test is for equality, so the step from 499 to 500 submits it and later cards do not
    // submit it again.
    if (++counter == ACHIEVEMENT_COUNT)
        shell::Main_Root::me->submit_ach5(achievement, shell::Main_Root::achievementId(achievement));
}

} // namespace game_lib
