// The twenty-one tab: the table, its five buttons, the dealer's clock and the stake.
#pragma once

#include "minigame21/Chips.h"
#include "minigame21/Round.h"
#include "shell/HubTab.h"

namespace runtime {
class Timer;
}

namespace minigame21 {

class Main : public shell::HubTab {
public:
    enum class Phase { Betting, PlayersTurn, DealersTurn, Settled };

    Main();

    // An unfinished hand forfeits its stake.
    void leave() override;

    Phase phase() const { return phase_; }
    const Round& round() const { return round_; }

private:
    void addbet();
    void gamestart2();
    void playcard();
    void paycard();
    void loadcard();

    void dealTo(Round::Side side);
    void revealHoleCard();
    bool pc_ai();
    void pcJudge();
    void result();
    void whowin(Round::Outcome outcome);
    void readBalance();
    void money_arr();
    void showNumbers();

    Phase phase_ = Phase::Betting;
    Round round_;
    int player_score = 0; // the balance, less the stake being raised
    int player_bet = 0;
    Ref<Chips> chips;
    Ref<Sprite> cardLayer;
    // Made once, by card number, and dealt again in every hand.
    std::vector<Ref<Clip>> cardarr;
    std::vector<Ref<Clip>> shownHands[2];
    Ref<Clip> cardback;
    Ref<Timer> time;
};

} // namespace minigame21
