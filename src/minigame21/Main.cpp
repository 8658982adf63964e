/*
 * Runs hands of twenty-one against a dealer. A hand moves from None, where the stake is raised, to
 * Playing, where cards are drawn, to Decided, and back to None when the cards are swept away; the
 * buttons do nothing outside their own stage. On each frame loop shows the totals, settles a newly
 * decided hand, and tidies cards and chips that have finished their flight. The flags is_player,
 * is_pc, playerMany and pcMany tell whether a decided hand is still to be settled, and loadcard
 * waits until all four are false. Coins are taken at the deal and paid back in result.
 */
#include "minigame21/Main.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "runtime/core/Timer.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "shell/DrawnOnce.h"
#include "shell/ShellWidgets.h"
#include "shell/Tween.h"
#include "zqf/Util.h"

namespace minigame21 {

using namespace shell;

namespace {

constexpr int MAX_STAKE = 600;
constexpr double DEALER_TICK_MS = 1000;
constexpr double CARD_WIDTH = 64;
constexpr double playermcX = 20, playermcY = 310;
constexpr double pcmcX = 20, pcmcY = 60;
constexpr Point SHOE{625, 150};
constexpr double removeX = 620, removeY = 155;
constexpr double SWEEP_INTERVAL = 0.1;
constexpr double BANNER_DELAY = 0.5;

constexpr std::pair<const char*, const char*> CAPTIONS[] = {
    {"t1_text", "m21_t1"},    {"t2_text", "m21_t2"},    {"btn.ntext", "m21_b1"},  {"btn2.ntext", "m21_b2"},
    {"btn3.ntext", "m21_b3"}, {"btn4.ntext", "m21_b4"}, {"btn5.ntext", "m21_b5"}, {"title_text", "m21_title"}};
// In the order of the banner's frames, which count from 1, so whowin takes one off to index it.
constexpr const char* BANNER_TEXTS[] = {"wuzi_win_text", "wuzi_lose_text", "wuzi_draw_text"};
constexpr const char* RANK_NAMES[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Laying out a text costs more than a frame can spare, so an unchanged one is left alone.
void show(TextField* field, int number) {
    if (const std::string text = std::to_string(number); field->text() != text)
        Util::setText(field, text);
}

// A cell of the card sheet: its row is a frame of the sheet, its column the rank written on it.
Ref<Clip> cutCard(int card) {
    const Ref<Clip> picture = ClipLibrary::create("cards");
    // With 13 ranks to a row, card 27 is on frame 27 / 13 + 1 = 3 and has rank index 1, a "2".
    picture->gotoAndStop(card / Round::RANKS + 1);
    picture->get<TextField>("rank")->setText(RANK_NAMES[card % Round::RANKS]);
    return picture;
}

} // namespace

Main::Main()
    : HubTab("minigame21_Main"), chips(make<Chips>()), cardLayer(make<Sprite>()),
      cardback(ClipLibrary::create("card_back")),
      time(make<Timer>(DEALER_TICK_MS, Timer::FOREVER, method(this, &Main::pcloop))) {
    DrawnOnce::show(*this, "backdrop");
    player_score = PlayerItems::getTokens();
    for (const auto& [field, key] : CAPTIONS)
        setCaption(*this, field, L(key));
    get("winer")->setAlpha(0);
    cardback->setVisible(false);
    addChild(chips);
    addChild(cardLayer);
    // Added again after the chips and the cards, so that the banner lies above both.
    addChild(get("winer"));
    chips->reMoneyMc(player_score);
    for (int card = 0; card < Round::DECK_SIZE; ++card)
        cardarr.push_back(cutCard(card));
    onTap(*this, "btn", method(this, &Main::playcard));
    onTap(*this, "btn2", method(this, &Main::loadcard));
    onTap(*this, "btn3", method(this, &Main::paycard));
    onTap(*this, "btn4", method(this, &Main::gamestart2));
    onTap(*this, "btn5", method(this, &Main::addbet));
    addEventListener(Event::ENTER_FRAME, method(this, &Main::loop));
}

void Main::leave() {
    // The dealer's timer repeats until stopped, and would go on drawing cards after the tab is
    // left.
    time->stop();
}

// The shown balance has already been lowered by the earlier raises.
void Main::addbet() {
    // The stake is compared with what is left, not with the full balance: from 1000 coins five
    // raises leave 500 against 500, and a sixth is refused.
    if (gamemode_ != Gamemode::None || player_bet >= MAX_STAKE || player_bet >= player_score ||
        player_score < Chips::COINS_PER_CHIP)
        return;
    // The staked chips are still in the chip list, so it is given the full balance: 800 shown with
    // 200 staked makes 1000.
    chips->stakeOne(player_score + player_bet);
    player_bet += Chips::COINS_PER_CHIP;
    player_score -= Chips::COINS_PER_CHIP;
    SoundEffects::play("button");
}

void Main::gamestart2() {
    // Cards still on their way out keep the hands from being empty, and a deal has to wait for
    // them.
    if (gamemode_ != Gamemode::None || player_bet == 0 || !player.empty() || !pc.empty())
        return;
    // Coins may have been spent while the hub was closed with a stake standing.
    if (player_bet > PlayerItems::getTokens()) {
        player_bet = 0;
        player_score = PlayerItems::getTokens();
        chips->readAfresh(player_score);
        return;
    }
    gamemode_ = Gamemode::Playing;
    // Until now the stake was only taken off the shown balance; here the coins are withdrawn.
    PlayerItems::set_money(-player_bet);
    playerplay();
    pcplay();
    playerplay();
    pcplay();
}

void Main::playcard() {
    if (gamemode_ == Gamemode::Playing)
        playerplay();
}

void Main::paycard() {
    if (gamemode_ != Gamemode::Playing)
        return;
    cardback->setVisible(false);
    Tween::to(pc.front(), {{"alpha", 1}}, {});
    // While this is true, moveback covers the hole card again on every frame.
    is_player = false;
    if (pc_ai())
        time->start();
}

void Main::loadcard() {
    // The flags fall only once loop has settled the hand, so an unpaid one cannot be cleared away.
    if (gamemode_ != Gamemode::Decided || is_player || is_pc || playerMany || pcMany)
        return;
    SoundEffects::play("minigame21_Suffle");
    cardback->setVisible(false);
    removewin();
    removecard();
    is_player = is_pc = playerMany = pcMany = true;
    gamemode_ = Gamemode::None;
    win.reset();
    round_ = {};
    player_bet = 0;
    chips->moneyMoveNum = 0;
    for (const char* field : {"playernum_text", "pcnum_text"})
        show(get<TextField>(field), 0);
}

void Main::playerplay() {
    if (is_player)
        draw(Round::PLAYER);
}

void Main::pcplay() {
    if (is_pc)
        draw(Round::DEALER);
}

void Main::draw(Round::Side side) {
    SoundEffects::play(side == Round::PLAYER ? "Sound_buttonclick" : "playcard1");
    std::vector<Ref<Clip>>& hand = side == Round::PLAYER ? player : pc;
    const Ref<Clip>& card = hand.emplace_back(cardarr.at(static_cast<size_t>(round_.draw(side))));
    const Point slot = side == Round::PLAYER ? Point{playermcX, playermcY} : Point{pcmcX, pcmcY};
    card->setPosition(SHOE.x, SHOE.y);
    cardLayer->addChild(card);
    // The hand already counts this card: the player's third one lands at 20 + 2 * 64 = 148.
    Tween::to(card, {{"x", slot.x + static_cast<double>(hand.size() - 1) * CARD_WIDTH}, {"y", slot.y}}, {});
    // The side over 21 is marked by its own flag going false, while the other's stays true and so
    // makes loop settle the hand.
    if (round_.isOver21(side)) {
        (side == Round::PLAYER ? playerMany : pcMany) = false;
        is_player = is_pc = false;
        gamemode_ = Gamemode::Decided;
    }
}

void Main::gameover(bool canGoOn) {
    is_player = is_pc = playerMany = pcMany = canGoOn;
}

// Whether the dealer will draw. If not, the hand is decided.
bool Main::pc_ai() {
    if (round_.dealerDraws())
        return true;
    time->stop();
    gamemode_ = Gamemode::Decided;
    return false;
}

void Main::pcloop() {
    pcJudge();
}

void Main::pcJudge() {
    if (pc_ai())
        pcplay();
}

void Main::result() {
    // A dealer who goes over 21 ends the hand with the timer still running.
    time->stop();
    const Round::Outcome outcome = round_.outcome();
    win = outcome;
    if (!pcMany) {
        SoundEffects::play("wheel_win");
    } else if (!playerMany) {
        cardback->setVisible(false);
        SoundEffects::play("wheel_lose");
        Tween::to(pc.front(), {{"alpha", 1}}, {});
    }
    whowin(outcome);

    const bool lost = outcome == Round::Outcome::DealerWins;
    const int flown = chips->reMoveMoney(lost);
    for (int chip = 0; lost && chip < flown; ++chip)
        SoundEffects::play("wheel_lose");
    if (!lost) {
        // The stake was withdrawn at the deal: a bet of 200 pays back 200 on a push and 400 on a
        // win, and a loss takes nothing more.
        PlayerItems::set_money(outcome == Round::Outcome::Push ? player_bet : 2 * player_bet);
        player_score = PlayerItems::getTokens();
    }
    player_bet = 0;
    chips->moneyMoveNum = 0;
}

void Main::whowin(Round::Outcome outcome) {
    const int frame = static_cast<int>(outcome);
    get("winer")->gotoAndStop(frame);
    setCaption(*this, "winer.ntext", L(BANNER_TEXTS[frame - 1]));
    Tween::to(get("winer"), {{"alpha", 1}}, {.delay = BANNER_DELAY});
}

void Main::removewin() {
    Tween::to(get("winer"), {{"alpha", 0}}, {});
}

void Main::removecard() {
    for (const auto* hand : {&player, &pc})
        for (size_t k = 0; k < hand->size(); ++k)
            Tween::to((*hand)[k], {{"x", removeX}, {"y", removeY}}, {.delay = SWEEP_INTERVAL * static_cast<double>(k)});
}

void Main::loop() {
    showTotals();
    show(get<TextField>("playerscore"), player_score);
    show(get<TextField>("playerbet"), player_bet);
    // gameover clears the flags this test reads, so result pays out once for a hand.
    if (gamemode_ == Gamemode::Decided && (is_player || is_pc || playerMany || pcMany)) {
        result();
        gameover(false);
    }
    if (gamemode_ == Gamemode::None)
        clear_card();
    moveback();
    chips->is_moneyMove(player_score);
}

// During the player's turn the hole card does not count in the dealer's total.
void Main::showTotals() {
    if (gamemode_ != Gamemode::Playing && is_player)
        return;
    // A hole card worth 10 in a total of 17 leaves 7 on show.
    const int hidden = is_player && !pc.empty() ? Round::valueOf(round_.hand(Round::DEALER).front()) : 0;
    const bool dealt = round_.total(Round::PLAYER) > 0 && round_.total(Round::DEALER) > 0;
    show(get<TextField>("pcnum_text"), dealt ? round_.total(Round::DEALER) - hidden : 0);
    show(get<TextField>("playernum_text"), dealt ? round_.total(Round::PLAYER) : 0);
}

void Main::clear_card() {
    for (auto* hand : {&player, &pc})
        std::erase_if(*hand, [](const Ref<Clip>& card) {
            // The comparison is exact, so the sweep must end on these very constants for a card to
            // be removed.
            if (card->x() != removeX || card->y() != removeY)
                return false;
            card->removeFromParent();
            return true;
        });
}

void Main::moveback() {
    if (pc.empty()) {
        cardback->setVisible(false);
    } else if (gamemode_ == Gamemode::Playing && is_player) {
        const Ref<Clip>& hole = pc.front();
        // The hole card may still be flying, so its cover is moved along with it each frame, and
        // added again to lie on top.
        cardback->setPosition(hole->x(), hole->y());
        cardback->setVisible(true);
        cardLayer->addChild(cardback);
        // Hidden by alpha, since the reveal fades it back to 1.
        hole->setAlpha(0);
    }
}

} // namespace minigame21
