#include "minigame21/Main.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "runtime/core/Timer.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "shell/ShellWidgets.h"
#include "shell/Tween.h"
#include "zqf/Util.h"

namespace minigame21 {

using namespace shell;

namespace {

constexpr int MAX_STAKE = 600;
constexpr double DEALER_TICK_MS = 1000;
constexpr double CARD_WIDTH = 64;
constexpr Point FIRST_SLOT[] = {{20, 310}, {20, 60}}; // by side
constexpr Point SHOE{625, 150};
constexpr Point DISCARD{620, 155};
constexpr double SWEEP_INTERVAL = 0.1;
constexpr double BANNER_DELAY = 0.5;

constexpr std::pair<const char*, const char*> CAPTIONS[] = {
    {"t1_text", "m21_t1"},    {"t2_text", "m21_t2"},    {"btn.ntext", "m21_b1"},  {"btn2.ntext", "m21_b2"},
    {"btn3.ntext", "m21_b3"}, {"btn4.ntext", "m21_b4"}, {"btn5.ntext", "m21_b5"}, {"title_text", "m21_title"}};
constexpr const char* BANNER_TEXTS[] = {"wuzi_win_text", "wuzi_lose_text", "wuzi_draw_text"};
constexpr const char* RANK_NAMES[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

Ref<Clip> makeCard(int card) {
    const Ref<Clip> picture = ClipLibrary::create("cards");
    picture->gotoAndStop(card / Round::RANKS + 1);
    picture->get<TextField>("rank")->setText(RANK_NAMES[card % Round::RANKS]);
    return picture;
}

} // namespace

Main::Main()
    : HubTab("minigame21_Main"), chips(make<Chips>()), cardLayer(make<Sprite>()),
      cardback(ClipLibrary::create("card_back")),
      time(make<Timer>(DEALER_TICK_MS, Timer::FOREVER, method(this, &Main::pcJudge))) {
    for (const auto& [field, key] : CAPTIONS)
        setCaption(*this, field, L(key));
    onTap(*this, "btn", method(this, &Main::playcard));
    onTap(*this, "btn2", method(this, &Main::loadcard));
    onTap(*this, "btn3", method(this, &Main::paycard));
    onTap(*this, "btn4", method(this, &Main::gamestart2));
    onTap(*this, "btn5", method(this, &Main::addbet));
    for (int card = 0; card < Round::DECK_SIZE; ++card)
        cardarr.push_back(makeCard(card));
    addChild(chips);
    addChild(cardLayer);
    addChild(get("winer"));
    get("winer")->setAlpha(0);
    readBalance();
    money_arr();
}

void Main::leave() {
    time->stop();
}

void Main::addbet() {
    if (phase_ != Phase::Betting || player_bet >= std::min(MAX_STAKE, player_score) ||
        player_score < Chips::COINS_PER_CHIP)
        return;
    money_arr();
    chips->stakeOne();
    player_bet += Chips::COINS_PER_CHIP;
    player_score -= Chips::COINS_PER_CHIP;
    SoundEffects::play("button");
    showNumbers();
}

void Main::gamestart2() {
    if (phase_ != Phase::Betting || player_bet == 0 || cardLayer->numChildren() > 0)
        return;
    // Coins may have been spent while the hub was closed with a stake standing.
    if (player_bet > PlayerItems::getTokens()) {
        player_bet = 0;
        chips->clearStake(false, {});
        readBalance();
        return money_arr();
    }
    phase_ = Phase::PlayersTurn;
    PlayerItems::set_money(-player_bet);
    for (const Round::Side side : {Round::PLAYER, Round::DEALER, Round::PLAYER, Round::DEALER})
        dealTo(side);
    cardback->setAlpha(1);
    shownHands[Round::DEALER].front()->addChild(cardback);
}

void Main::playcard() {
    if (phase_ == Phase::PlayersTurn)
        dealTo(Round::PLAYER);
}

void Main::paycard() {
    if (phase_ != Phase::PlayersTurn && phase_ != Phase::DealersTurn)
        return;
    revealHoleCard();
    phase_ = Phase::DealersTurn;
    showNumbers();
    if (pc_ai())
        time->start();
}

void Main::loadcard() {
    if (phase_ != Phase::Settled)
        return;
    SoundEffects::play("minigame21_Suffle");
    Tween::to(get("winer"), {{"alpha", 0}}, {});
    for (auto& hand : shownHands) {
        double delay = 0;
        for (const Ref<Clip>& card : std::exchange(hand, {})) {
            Tween::to(card, {{"x", DISCARD.x}, {"y", DISCARD.y}},
                      {.delay = delay, .onComplete = method(card, &Clip::removeFromParent)});
            delay += SWEEP_INTERVAL;
        }
    }
    phase_ = Phase::Betting;
    round_ = {};
    showNumbers();
}

void Main::dealTo(Round::Side side) {
    SoundEffects::play(side == Round::PLAYER ? "Sound_buttonclick" : "playcard1");
    const double slotX = FIRST_SLOT[side].x + static_cast<double>(shownHands[side].size()) * CARD_WIDTH;
    const Ref<Clip> card = shownHands[side].emplace_back(cardarr.at(static_cast<size_t>(round_.draw(side))));
    card->setPosition(SHOE.x, SHOE.y);
    cardLayer->addChild(card);
    Tween::to(card, {{"x", slotX}, {"y", FIRST_SLOT[side].y}}, {});
    if (round_.isOver21(side))
        result();
    showNumbers();
}

void Main::revealHoleCard() {
    if (phase_ == Phase::PlayersTurn)
        Tween::to(cardback, {{"alpha", 0}}, {});
}

// Whether the dealer will draw. If not, the hand is decided.
bool Main::pc_ai() {
    if (!round_.dealerDraws())
        result();
    return round_.dealerDraws();
}

void Main::pcJudge() {
    if (pc_ai())
        dealTo(Round::DEALER);
}

void Main::result() {
    time->stop();
    revealHoleCard();
    phase_ = Phase::Settled;
    const Round::Outcome outcome = round_.outcome();
    const bool lost = outcome == Round::Outcome::DealerWins;
    if (round_.isOver21(Round::PLAYER) || round_.isOver21(Round::DEALER))
        SoundEffects::play(lost ? "wheel_lose" : "wheel_win");
    for (int chip = 0; lost && chip < chips->stakedCount(); ++chip)
        SoundEffects::play("wheel_lose");
    whowin(outcome);
    chips->clearStake(lost, method(this, &Main::money_arr));

    const int stake = std::exchange(player_bet, 0);
    if (!lost)
        PlayerItems::set_money(outcome == Round::Outcome::Push ? stake : 2 * stake);
    readBalance();
}

void Main::whowin(Round::Outcome outcome) {
    const int frame = static_cast<int>(outcome);
    get("winer")->gotoAndStop(frame);
    setCaption(*this, "winer.ntext", L(BANNER_TEXTS[frame - 1]));
    Tween::to(get("winer"), {{"alpha", 1}}, {.delay = BANNER_DELAY});
}

void Main::readBalance() {
    player_score = PlayerItems::getTokens();
    showNumbers();
}

void Main::money_arr() {
    chips->layOut(player_score);
}

void Main::showNumbers() {
    const int hidden = phase_ == Phase::PlayersTurn && !round_.hand(Round::DEALER).empty()
                           ? Round::valueOf(round_.hand(Round::DEALER).front())
                           : 0;
    const std::pair<const char*, int> numbers[] = {{"pcnum_text", round_.total(Round::DEALER) - hidden},
                                                   {"playernum_text", round_.total(Round::PLAYER)},
                                                   {"playerscore", player_score},
                                                   {"playerbet", player_bet}};
    for (const auto& [field, number] : numbers)
        Util::setText(get<TextField>(field), std::to_string(number));
}

} // namespace minigame21
