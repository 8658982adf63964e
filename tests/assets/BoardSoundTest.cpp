/*
 * Plays cards on a real board and checks which sounds the hits and draws set off. stacks() builds
 * a level that can be cleared in one unbroken run of 45 cards, and playLeftmost() takes them in
 * that order. heard() returns the sounds started since its last call, so the tests call it once
 * after the deal to discard what the deal itself played.
 */
#include "board/BoardFixture.h"

#include "game_lib/audio/SoundEffects.h"
#include "runtime/audio/AudioDevice.h"

#include <fmt/format.h>

namespace game_lib {
namespace {

constexpr int COLUMNS = 9;
constexpr int DEPTH = 5;

// Nine stacks of five, each card lying a little lower on the one before it; in the order of play the ranks go
// 5, 6, 5, 6 … so that every card continues the run. A 10 keeps the tableau open.
Value stacks() {
    const Value cards = Value::list();
    // Each card's id is its position in the list, so the order of the add() calls decides the ids
    // that the covers entries refer to.
    const auto add = [&](int rank, double x, double y, bool faceUp, std::optional<int> coveredBy) {
        const Value covers = Value::list();
        if (coveredBy)
            covers.push(std::to_string(*coveredBy));
        cards.push(Value::record({{"id", std::to_string(cards.size())},
                                  {"x", fmt::format("{}", x)},
                                  {"y", fmt::format("{}", y)},
                                  {"value", std::to_string(rank)},
                                  {"type", "N"},
                                  {"faceUp", faceUp ? "1" : "0"},
                                  {"covers", covers}}));
    };
    for (int column = 0; column < COLUMNS; ++column)
        for (int depth = 0; depth < DEPTH; ++depth) {
            // Has to match the position at which add() stores the card, because the card beneath
            // names id + 1 as the one covering it.
            const int id = column * DEPTH + depth;
            // The bottom card of a stack is played last.
            const int playedAs = column * DEPTH + (DEPTH - 1 - depth);
            const bool top = depth == DEPTH - 1;
            // An even place in the order of play gives a 5 and an odd one a 6. Column 0 ends with
            // its bottom card at place 4, a 5, and column 1 opens with its top card at place 5, a
            // 6, so the run carries over.
            add(5 + playedAs % 2, 80 + column * 100, 220 + depth * 30, top, top ? std::nullopt : std::optional(id + 1));
        }
    add(10, 940, 220, true, std::nullopt);
    const Value top = Value::list();
    // The 4 is a neighbour of the 5 that opens the run.
    for (const int rank : {4, 2, 2, 2, 2, 2, 2, 2})
        top.push(Value::record({{"value", fmt::format("{:02}", rank)}, {"index", std::to_string(top.size())}}));
    return Value::record({{"level", Value::record({{"cards", cards}, {"DrawPileTop", top}})}});
}

// The tables may hold null sounds, which are skipped. Returns the first match, or -1 if the name
// is absent.
int indexIn(const auto& sounds, const std::string& name) {
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i] && sounds[i]->name() == name)
            return static_cast<int>(i);
    return -1;
}

bool isFillSound(const std::string& name) {
    return std::ranges::any_of(SoundEffects::GreatshotBonusSounds,
                               [&](const auto& group) { return indexIn(group, name) >= 0; });
}

class BoardSounds : public BoardTest {
protected:
    // What started since the last call.
    std::vector<std::string> heard() {
        std::vector<std::string> names;
        for (std::size_t i = seen; i < AudioDevice::played().size(); ++i)
            names.push_back(AudioDevice::played()[i].name);
        seen = AudioDevice::played().size();
        return names;
    }

    // Plays the stacks from the left, so that the run never breaks.
    void playLeftmost(int rank) {
        Ref<GameCard> chosen;
        for (const Ref<GameCard>& card : board->ClickableCards)
            if (card->Value == rank && (!chosen || card->x() < chosen->x()))
                chosen = card;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(chosen) << "no " << rank << " is free";
        game.tap(chosen->localToGlobal({0, 0}));
        game.wait(0.8);
    }

    // How much of the device's log heard() has already handed out. It relies on the log only
    // growing during a test.
    std::size_t seen = 0;
};

TEST_F(BoardSounds, TheComboLadderIsSilentToThirteenFillsAtEachFourteenthAndRisesBetween) {
    start({stacks()}, 8);
    game.wait(1.5);
    heard();
    const int top = static_cast<int>(SoundEffects::Greatshots.size()) - 1;
    // Starts one below the first rung, so that the first note, at combo 15, is expected to be rung
    // 0.
    int lastStep = -1;
    for (int combo = 1; combo <= COLUMNS * DEPTH; ++combo) {
        SCOPED_TRACE(combo);
        // Odd combos take a 5 and even ones a 6, matching the order laid out by stacks().
        playLeftmost(5 + (combo - 1) % 2);
        std::vector<int> steps;
        int fills = 0;
        for (const std::string& name : heard()) {
            fills += isFillSound(name);
            if (const int step = indexIn(SoundEffects::Greatshots, name); step >= 0)
                steps.push_back(step);
        }
        if (combo < 14) {
            EXPECT_TRUE(steps.empty() && fills == 0);
        } else if (combo % 14 == 0) {
            EXPECT_TRUE(steps.empty());
            EXPECT_EQ(fills, 1);
        } else {
            EXPECT_EQ(fills, 0);
            ASSERT_EQ(steps.size(), 1u);
            EXPECT_EQ(steps[0], std::min(lastStep + 1, top)) << "a note higher than the last, up to the top one";
            lastStep = steps[0];
        }
    }
    // Of the 45 cards, 13 are silent and 14, 28 and 42 are fills, which leaves 29 notes to reach
    // the top rung and stay there.
    EXPECT_EQ(lastStep, top);
}

TEST_F(BoardSounds, TheComboLadderIsSilentWhileTheGameIsInTheBackground) {
    start({stacks()}, 8);
    game.wait(1.5);
    game.minimise();
    game.wait(0.1);
    // Combo 15 is the first that sounds a note, so a refusal here can only come from the
    // background.
    EXPECT_FALSE(SoundEffects::playCardHit(15));
    game.restore();
    game.wait(0.1);
    EXPECT_TRUE(SoundEffects::playCardHit(15));
}

TEST_F(BoardSounds, TheDrawSoundChangesOnceFewerThanFiveCardsAreLeft) {
    start({layoutDocument({{1}, {12}})}, 8);
    game.wait(1.5);
    heard();
    const std::string plain = SoundEffects::Sounds.at("cardflip")->name();
    const std::string low = SoundEffects::Sounds.at(SoundEffects::CardFlip5Cards)->name();
    int draws = 0;
    for (; board->Draw->length() > 0; ++draws) {
        draw();
        const auto names = heard();
        // Read after the draw, so the drawn card no longer counts. Seven draws leave 6, 5, 4 and
        // so on down to 0: the first two make the plain sound and the other five the low one.
        const bool fewLeft = board->Draw->length() < 5;
        SCOPED_TRACE(board->Draw->length());
        EXPECT_EQ(std::ranges::count(names, plain), fewLeft ? 0 : 1);
        EXPECT_EQ(std::ranges::count(names, low), fewLeft ? 1 : 0);
    }
    EXPECT_EQ(draws, 7);
}

} // namespace
} // namespace game_lib
