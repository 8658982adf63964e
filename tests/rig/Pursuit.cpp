/*
 * Keeps count of the run of cards that a level's objective asks for, and puts a value on it. The
 * constructor finds the objective's test in a fixed table, and an objective without an entry
 * leaves nothing to pursue. Playing and drawing return changed copies and leave the original
 * alone, so one state can be the start of several lines of play. Once the run reaches its target,
 * it no longer changes.
 */
#include "rig/Pursuit.h"

#include "game_lib/map/LevelDescriptor.h"

#include <map>

namespace rig {

using namespace game_lib;

namespace {

constexpr double WORTH_OF_OBJECTIVE = 14;
constexpr int LOWEST_FACE_CARD = 11;

bool isRed(const GameCard& card) {
    return card.Suit == GameCard::SUIT_DIAMONDS || card.Suit == GameCard::SUIT_HEARTS;
}

bool follows(const GameCard& higher, const GameCard& lower) {
    // Ranks wrap round: if a suit has 13, a 5 is followed by 5 % 13 + 1 = 6 and a 13 by 13 % 13 +
    // 1 = 1.
    return higher.Value == lower.Value % GameCard::RANKS_PER_SUIT + 1;
}

auto suitIs(int suit, bool wanted) {
    return [=](const GameCard& card, const GameCard&) { return (card.Suit == suit) == wanted; };
}

} // namespace

const Pursuit::Test* Pursuit::testFor(const std::string& objective) {
    // The table is static because callers keep a pointer into it, which every copy of a Pursuit
    // shares.
    static const std::map<std::string, Test> TESTS = {
        {"combo", [](auto&, auto&) { return true; }},
        {"onlyRedCards", [](auto& card, auto&) { return isRed(card); }},
        {"onlyBlackCards", [](auto& card, auto&) { return !isRed(card); }},
        {"alternateRedBlack", [](auto& card, auto& previous) { return isRed(card) != isRed(previous); }},
        {"onlyFaceCards", [](auto& card, auto&) { return card.Value >= LOWEST_FACE_CARD; }},
        {"noFaceCard", [](auto& card, auto&) { return card.Value < LOWEST_FACE_CARD; }},
        {"ascending", [](auto& card, auto& previous) { return follows(card, previous); }},
        {"descending", [](auto& card, auto& previous) { return follows(previous, card); }},
        {"onlyHearts", suitIs(GameCard::SUIT_HEARTS, true)},
        {"noHearts", suitIs(GameCard::SUIT_HEARTS, false)},
        {"onlyDiamonds", suitIs(GameCard::SUIT_DIAMONDS, true)},
        {"noDiamonds", suitIs(GameCard::SUIT_DIAMONDS, false)},
        {"onlyClubs", suitIs(GameCard::SUIT_CLUBS, true)},
        {"noClubs", suitIs(GameCard::SUIT_CLUBS, false)},
        {"onlySpades", suitIs(GameCard::SUIT_SPADES, true)},
        {"noSpades", suitIs(GameCard::SUIT_SPADES, false)},
    };
    const auto found = TESTS.find(objective);
    return found == TESTS.end() ? nullptr : &found->second;
}

Pursuit::Pursuit(const LevelDescriptor& level)
    : qualifies(testFor(level.getChallengeType())), survivesDraws(level.getChallengeType() != "combo"),
      target(level.getChallengeParams(true).front()) {}

Pursuit Pursuit::afterPlaying(const GameCard& card, const GameCard* previous) const {
    // These cards neither extend a run nor break it.
    const bool leavesRunAlone = !card.hasRank() || card.Special_CardType == GameCard::HAZARD_SAND_WEDGE ||
                                card.Special_CardType == GameCard::HAZARD_ROUGH;
    Pursuit next = *this;
    if (isOpen() && !leavesRunAlone)
        next.run = (*qualifies)(card, previous ? *previous : card) ? run + 1 : 0;
    return next;
}

Pursuit Pursuit::afterDrawing() const {
    Pursuit next = *this;
    if (isOpen() && !survivesDraws)
        next.run = 0;
    return next;
}

// An unfinished run counts for more with each card, and for nothing if the next draw ends it.
double Pursuit::worth() const {
    if (!qualifies || (isOpen() && !survivesDraws))
        return 0;
    const double share = static_cast<double>(run) / target;
    // With 3 cards of 6 the share is 0.5, so the worth is 14 * 0.7 * 0.25 = 2.45. An open run
    // stays below 9.8, and finishing it jumps to the full 14.
    return WORTH_OF_OBJECTIVE * (isOpen() ? 0.7 * share * share : 1);
}

} // namespace rig
