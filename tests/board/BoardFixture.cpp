/*
 * Turns short written layouts into a playable level and plays it with real taps. Slots become a
 * layout document, which open caches and lists in a settings row for the test level before it
 * starts the board. The constructor must have booted the game first, and awaitPlay must have
 * returned before cards or the pile are tapped. The tapping helpers find cards by rank and differ
 * in how long they wait afterwards.
 */
#include "BoardFixture.h"

#include "game_lib/hud/CardFrame.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/StoreInLevelBase.h"

#include "quelmar/QuelText.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

// Longer than a played card's flight of about 0.6 s, so the card has landed when the helper
// returns.
constexpr double LANDING_TIME = 0.8;

Value slotRecord(const Slot& slot, int id) {
    const Value covers = Value::list();
    for (const int above : slot.under)
        covers.push(std::to_string(above));
    const Value record = Value::record({{"id", std::to_string(id)},
                                        {"x", std::to_string(80 + id % 10 * 96)},
                                        {"y", std::to_string(220 + id / 10 * 135)},
                                        {"value", std::to_string(slot.rank)},
                                        {"type", slot.type},
                                        {"faceUp", slot.under.empty() ? "1" : "0"},
                                        {"covers", covers}});
    if (!slot.lock.empty())
        record.set(slot.lock, "1");
    return record;
}

} // namespace

std::string pileCounter(const rig::Device& device, const GameBoard& board) {
    // Climbs from each text through its parents and takes the first that sits inside the front of
    // the card frame; an empty string means there is none.
    for (const Ref<QuelText>& text : device.findAll<QuelText>())
        for (Ref<QuelElementContainer> above = text->parent(); above; above = above->parent())
            if (above == board._cardFrame->front)
                return text->text();
    return "";
}

Value layoutDocument(const Slots& slots, const std::vector<int>& pileTop) {
    const Value cards = Value::list();
    for (const Slot& slot : slots)
        cards.push(slotRecord(slot, static_cast<int>(cards.size())));
    const Value top = Value::list();
    for (const int rank : pileTop)
        top.push(Value::record({{"value", fmt::format("{:02}", rank)}, {"index", std::to_string(top.size())}}));
    return Value::record({{"level", Value::record({{"cards", cards}, {"DrawPileTop", top}})}});
}

BoardTest::BoardTest(const rig::Options& options) : game(options) {
    game.savePlayer(LEVEL - 1);
    game.bootIntoGame();
    // The level after the test level must count as existing; max keeps a higher limit as it is.
    MapWorlds::MaxLevelID = std::max(MapWorlds::MaxLevelID, LEVEL + 1);
    PlayerItems::updateCurrentLevelID();
    GameSettings::ShowChallengeInfo = false;
    GameSettings::PowerupDropProbs = {Value::list()};
}

void BoardTest::start(const std::vector<Value>& layouts, int pileSize, const GameMode* mode) {
    open(layouts, pileSize, mode);
    awaitPlay();
}

void BoardTest::open(const std::vector<Value>& layouts, int pileSize, const GameMode* mode) {
    LevelSettings row(LEVEL);
    levelRow.set("draw_pile_count", pileSize);
    row.initFromJSONObject(levelRow);
    // Set after the row has been read from levelRow, so that the read cannot overwrite them.
    row.starCriteria = {Value::list({100, 5000, 900000})};
    row.challenge = objective;
    row.challengeParam = objectiveParam;
    for (const Value& layout : layouts) {
        // The cache key and the number pushed below must agree, so both use the size before the
        // push: 0, 1 and so on.
        LevelLayoutsMobile::addToCache(row.layouts.size(), make<LevelLayout>(layout));
        row.layouts.value.push(row.layouts.size());
    }
    GameSettings::Levels.insert_or_assign(LEVEL, row);
    // The object is not kept; it is made for what its constructor does, and that has to happen
    // before startLevel.
    make<LevelDescriptor>(3, LEVEL, 10, 0, 0, mode);
    board = game.startLevel(LEVEL);
}

void BoardTest::awaitPlay() {
    // The draw pile takes no taps while the store bar rolls in.
    if (!game.waitUntil([this] { return board->Running && board->Store->interactive; }))
        throw Error("play never began\n" + game.outline());
}

Ref<GameCard> BoardTest::freeCard(int rank) const {
    for (const Ref<GameCard>& card : board->ClickableCards)
        if (card->Value == rank)
            return card;
    throw Error(fmt::format("no {} is free", rank));
}

void BoardTest::play(int rank) {
    game.tap(freeCard(rank)->localToGlobal({0, 0}));
    game.wait(LANDING_TIME);
}

void BoardTest::draw() {
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(LANDING_TIME);
}

void BoardTest::playQuickly(int cards) {
    for (int i = 0; i < cards; ++i) {
        // The count lives on between calls: after three cards (5, 6, 5) the next call begins with
        // a 6.
        game.tap(freeCard(5 + played++ % 2)->localToGlobal({0, 0}));
        game.step(3);
    }
}

} // namespace game_lib
