// A level made of small written layouts, running on the real root.
#pragma once

#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayouts.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelTarget.h"
#include "rig/Game.h"

#include <gmock/gmock.h>

namespace game_lib {

struct Slot {
    int rank = 0;
    // The slots that lie on this one.
    std::vector<int> under{};
    std::string type = "N";
    // "sandLocked" or "waterLocked".
    std::string lock{};
};
using Slots = std::vector<Slot>;

// What the counter on the draw pile reads.
std::string pileCounter(const rig::Device& device, const GameBoard& board);

// The slots stand apart in rows of ten; `pileTop` is drawn in its order.
Value layoutDocument(const Slots& slots, const std::vector<int>& pileTop = {});

class BoardTest : public testing::Test {
protected:
    // No lesson or unlock belongs to this level.
    static constexpr int LEVEL = 43;

    explicit BoardTest(const rig::Options& options = {});

    // Returns when the first move can be made. Chance bonus cards and powerups are left out.
    void start(const std::vector<Value>& layouts, int pileSize = 10, const GameMode* mode = nullptr);
    // The same without waiting: the first tableau is only beginning to come in.
    void open(const std::vector<Value>& layouts, int pileSize = 10, const GameMode* mode = nullptr);
    void awaitPlay();
    Ref<GameCard> freeCard(int rank) const;
    // These wait for the card to land.
    void play(int rank);
    void draw();
    // Taps free 5s and 6s in turn, three frames apart, without waiting for them to land.
    void playQuickly(int cards);

    // The objective of the level that `start` builds.
    std::string objective = "clearTab";
    int objectiveParam = 0;
    // More of the level's settings row; without "bonus_cards" the level deals its chance bonus cards.
    Value levelRow = Value::record({{"bonus_cards", Value::list()}});

    rig::Game game;
    Ref<GameBoard> board;
    // By playQuickly.
    int played = 0;
};

} // namespace game_lib
