/*
 * Plays a level by tapping the stage. playLevel() loops until the board is over, and each pass
 * calls move(), which asks chooseCard() for a card, taps it or else the draw pile, and lets time
 * pass. chooseCard() scores candidates with a RunSearch, which looks ahead through the face-up
 * cards, and weighs the best against what the Pursuit is worth. The bot's own Pursuit advances
 * only after a tap was sent, so that it keeps in step with the board. When no move was possible
 * for a second, whenBlocked gets a turn to clear the way.
 */
#include "rig/Bot.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogTutorial_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialog_v2.h"
#include "game_lib/tutorial/NewTutorialDropDown.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTarget.h"
#include "runtime/host/Clock.h"

#include <algorithm>

namespace rig {

using namespace game_lib;

namespace {

// About as far as a person looks ahead.
constexpr int SEARCH_BUDGET = 400;
// The weights are measured against one plain card played, which counts 1. A hazard card thus
// counts 1.5, and each face-down card that a play uncovers adds 0.35.
constexpr double WORTH_OF_REVEALING = 0.35;
constexpr double WORTH_OF_HAZARD = 0.5;
// A rough card stays, and costs the discard.
constexpr double WORTH_OF_ROUGH = 0.8;
// The bot passes over a move to keep the objective's run, but not with its last cards.
constexpr double COST_OF_DRAW = 1;
constexpr int CARDS_IN_RESERVE = 2;
// For objectives that ask for speed.
constexpr double HURRIED_PACE = 0.8;
// How long a dead end must last, since earned cards and powerups may still be on their way.
constexpr double DEAD_END_PATIENCE = 2;
// Among the cards, in design points.
constexpr double BOARD_MIDDLE_Y = 330;

// Looks for the most valuable run among the face-up cards.
class RunSearch {
public:
    // Face-down cards never enter the search, so it cannot profit from a face that a player would
    // not see.
    explicit RunSearch(const GameBoard& board) {
        for (const Ref<GameCard>& card : board.tableauCards())
            if (card->hasRank() && !card->Facedown && !card->isLocked())
                visible.push_back(card);
    }

    // Returns the card's own worth plus the better of stopping here and the best run that follows,
    // found by recursion. Two plain cards in a row that reveal nothing give 1 + 1 plus the
    // pursuit's worth after the second.
    double worthOfPlaying(const GameCard* card, const GameCard* previous, const Pursuit& before) {
        const Pursuit pursuit = before.afterPlaying(*card, previous);
        // A rough card stays on the board, so it returns before it is marked as played: it
        // uncovers nothing, and no run is searched beyond it.
        if (card->Special_CardType == GameCard::HAZARD_ROUGH)
            return WORTH_OF_ROUGH + pursuit.worth();
        // The card must be marked before the loops below, since isUncovered() subtracts the cards
        // in this list. The matching pop_back() lets sibling branches start from the same board.
        played.push_back(card);
        double worth = card->Special_CardType == GameCard::HAZARD_NONE ? 1 : 1 + WORTH_OF_HAZARD;
        for (const Ref<GameCard>& below : card->Covering)
            worth += below->Facedown && isUncovered(below) ? WORTH_OF_REVEALING : 0;

        double bestSequel = pursuit.worth();
        for (const Ref<GameCard>& next : visible)
            if (budget > 0 && next->isOneAway(card) && !wasPlayed(next) && isUncovered(next)) {
                // The budget is shared by the whole search from one candidate, not by each depth.
                // Once it is spent, the remaining branches count as runs that end here.
                --budget;
                bestSequel = std::max(bestSequel, worthOfPlaying(next, card, pursuit));
            }
        played.pop_back();
        return worth + bestSequel;
    }

private:
    bool wasPlayed(const GameCard* card) const { return std::find(played.begin(), played.end(), card) != played.end(); }

    // The board's own CoverCount stays untouched during a search. A card with two covers is free
    // only when both are in the played list: 2 - 1 leaves it covered, 2 - 2 frees it.
    bool isUncovered(const GameCard* card) const {
        int covers = card->CoverCount;
        for (const GameCard* above : played)
            covers -= static_cast<int>(std::count(above->Covering.begin(), above->Covering.end(), card));
        return covers <= 0;
    }

    CardList visible;
    std::vector<const GameCard*> played;
    int budget = SEARCH_BUDGET;
};

const GameCard* lastDiscarded(const GameBoard& board) {
    return board.PlayedPile.empty() ? nullptr : board.PlayedPile.back().get();
}

// Holds only when the board can take a tap now. One clickable card that is still face down or not
// yet clickable is enough to make the bot wait.
bool isSettled(const GameBoard& board) {
    return board.Running && !board.InLeewayPeriod && board.CardsOnBoard > 0 &&
           board.PowerupPauser->getPowerupCount() <= 0 &&
           std::none_of(board.ClickableCards.begin(), board.ClickableCards.end(),
                        [](const Ref<GameCard>& card) { return card->Facedown || !card->Clickable; });
}

// An unlimited deck can always be drawn from. The meter's bonus cards count only along with a
// combo, and powerups waiting in the pile count even when it has no cards.
bool canDraw(const GameBoard& board) {
    return !board.isLimitedDeck() || board.Draw->length() > 0 || board.Draw->numProxyPowerups() > 0 ||
           (board.GreatShot->numBonusCards() > 0 && board.GreatShot->totalCombo() > 0);
}

bool isDeadEnd(const GameBoard& board) {
    return !board.BetweenRounds && board.CardsOnBoard > 0 && board.PowerupPauser->getPowerupCount() <= 0 &&
           !canDraw(board) && !board.hasMove();
}

} // namespace

// Returns null when a draw is the better choice or the only one. Each candidate gets a new
// RunSearch, so an earlier one cannot use up its budget.
Ref<GameCard> Bot::chooseCard(const GameBoard& board, const Pursuit& pursuit) {
    const GameCard* previous = lastDiscarded(board);
    Ref<GameCard> best;
    Ref<GameCard> bonus;
    double bestWorth = 0;
    for (const Ref<GameCard>& card : board.ClickableCards) {
        if (!board.isMove(card))
            continue;
        // These leave the discard as it is, so playing them at once costs nothing, unless it ends the objective's run.
        const bool keepsRun = pursuit.afterPlaying(*card, previous).worth() >= pursuit.worth();
        if ((card->hasWildRank() && keepsRun) || card->Special_CardType == GameCard::HAZARD_SAND_WEDGE)
            return card;
        if (!card->hasRank()) {
            // A card without a rank is a fallback, for when no ranked card is found or a draw
            // would be preferred. Of several, the last one is kept.
            bonus = card;
        } else if (const double worth = RunSearch(board).worthOfPlaying(card, previous, pursuit); worth > bestWorth) {
            best = card;
            bestWorth = worth;
        }
    }
    // A move's worth already includes the pursuit's worth after it, so a draw can win only against
    // a move that gives up part of the run. With a pursuit worth 3 and a best move worth 1.5, 3 -
    // 1 = 2 wins, but only while more than two cards are left to draw.
    const bool drawSavesRun =
        pursuit.isOpen() && board.Draw->length() > CARDS_IN_RESERVE && pursuit.worth() - COST_OF_DRAW > bestWorth;
    return best && !drawSavesRun ? best : bonus;
}

bool Bot::move() {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // The board draws by itself after a combo has paid out, and takes one move a frame.
    if (board && isSettled(*board) && board->LastMoveFrameNumber != board->CurrentFrameNumber) {
        if (const Ref<GameCard> card = chooseCard(*board, pursuit)) {
            // Worked out before the tap, because the tap may change the discard that the card is
            // compared with.
            const Pursuit next = pursuit.afterPlaying(*card, lastDiscarded(*board));
            if (tapIfReachable(*card, card->cardImage()->getBounds(card))) {
                ++plays;
                pursuit = next;
                pause(*board, secondsPerPlay);
                return true;
            }
        } else if (QuelTarget& pile = *board->DrawHitArea;
                   canDraw(*board) && tapIfReachable(pile, {0, 0, pile.Width, pile.Height})) {
            ++draws;
            pursuit = pursuit.afterDrawing();
            pause(*board, secondsPerDraw);
            return true;
        }
    }
    // A chosen card that cannot be reached also ends here, with no draw in its place. The frame
    // lets animations and the clock go on, and playLevel() relies on a failed move lasting exactly
    // one.
    device.step();
    return false;
}

void Bot::pause(const GameBoard& board, double seconds) {
    const std::string objective = board.Level->getChallengeType();
    // Hurrying ends once the objective is met. Until then a play takes 0.6 * 0.8 = 0.48 seconds.
    const bool hurries = (objective == "enterFire" || objective == "enterFever") && !board.MetChallenge();
    device.wait(hurries ? seconds * HURRIED_PACE : seconds);
}

// Tries the middle of the area first, and then a grid over it.
bool Bot::tapIfReachable(QuelElement& element, const Rectangle& area) {
    const Ref<QuelStage> stage = element.stage();
    if (!stage || !stage->interactive)
        return false;
    static constexpr double SHARES[] = {0.5, 0.3, 0.7, 0.1, 0.9, 0.04, 0.96};
    for (const double down : SHARES) {
        for (const double across : SHARES) {
            // The tap needs stage pixels while the hit test needs the stage's own coordinates, so
            // each point is converted twice.
            const Point at = element.localToGlobal({area.x + area.width * across, area.y + area.height * down});
            const Point inLayers = stage->globalToLocal(at);
            const QuelElement* hit = stage->QuelElementContainer::hitTest(inLayers.x, inLayers.y);
            // A direct child counts as the element itself. If anything else is on top at this
            // point, the next of the 49 points is tried.
            if (hit && (hit == &element || hit->parent() == &element)) {
                device.tap(at);
                return true;
            }
        }
    }
    return false;
}

Bot::Outcome Bot::playLevel(double timeout) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    const double frame = 1 / device.stage().frameRate;
    const auto startedAt = Clock::milliseconds();
    // Starts afresh, so a bot that plays several levels carries no progress from one to the next.
    pursuit = Pursuit(*board->Level);
    double blockedFor = 0;
    double deadEndFor = 0;
    while (!board->GameOver) {
        if (Clock::milliseconds() - startedAt > timeout * 1000)
            return Outcome::Stuck;
        // The dead end must last without a break: one frame in which a card or move turns up sets
        // the count back to zero.
        deadEndFor = isDeadEnd(*board) ? deadEndFor + frame : 0;
        if (deadEndFor > DEAD_END_PATIENCE)
            return Outcome::OutOfCards;
        blockedFor = move() ? 0 : blockedFor + frame;
        // Nothing is dismissed while a dead end is being timed.
        if (blockedFor > 1 && deadEndFor == 0) {
            whenBlocked(device);
            blockedFor = 0;
        }
    }
    return board->isLevelWon() ? Outcome::Won : Outcome::Lost;
}

void Bot::drawUntilOutOfCards(int seconds) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // The seconds count passes of the loop. A move at the end of a pass adds its own pause, so the
    // whole can take longer.
    for (int second = 0; second < seconds && !device.find<LevelFailUpsell_v2>(); ++second) {
        whenBlocked(device);
        device.tap(device.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
        device.wait(1);
        if (board->Running && board->Draw->length() == 0)
            move();
    }
}

void Bot::dismissObjective(Device& device) {
    if (device.find<NewTutorialDropDown>() || device.find<NewTutorialStoreDialog>()) {
        const Ref<GameBoard> board = GameRoot::currentBoard();
        // During a lesson the first reachable card on the board is tapped, but not the discard. If
        // there is none, the tap goes to the top edge of the screen.
        for (const Ref<GameCard>& card : device.findAll<GameCard>())
            if (card->parent() == board->CardStage && card != board->VisibleDiscard && device.reach(card))
                return device.tap(card);
        return device.tap(device.design(AppBase::ScreenWidth / 2.0, 1));
    }
    // A lesson that hands out a free powerup waits for its OKAY, as a player would tap it.
    // An armed powerup that covers the board, such as the lesson's free mega, asks for a tap on the board.
    if (device.find<StoreInLevelBottomDialog_v2>())
        return device.tap(device.design(AppBase::ScreenWidth / 2.0, BOARD_MIDDLE_Y));
    if (!device.find<NewChallengeInfoPopUp>() && !device.find<StoreInLevelBottomDialogTutorial_v2>()) {
        // The store's lesson ends in an offer.
        if (DialogBase::isActive() && !GameRoot::currentBoard()->BetweenRounds)
            device.back();
        return;
    }
    for (const Ref<StretchableButton>& button : device.findAll<StretchableButton>())
        if (const std::optional<Point> at = device.reach(button))
            return device.tap(*at);
}

} // namespace rig
