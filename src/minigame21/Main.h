// The twenty-one tab: the table, its five buttons, the dealer's clock and the stake. A hand is decided inside a
// click or a tick of the clock, and the frame handler settles it at the next frame.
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
    // No hand in play, a hand in play, a hand decided.
    enum class Gamemode { None, Playing, Decided };

    Main();

    // An unfinished hand forfeits its stake.
    void leave() override;

    Gamemode gamemode() const { return gamemode_; }
    bool playersTurn() const { return gamemode_ == Gamemode::Playing && is_player; }
    // The outcome of the hand settled last; none before the first or after Reset.
    const std::optional<Round::Outcome>& Win() const { return win; }
    const Round& round() const { return round_; }
    const Chips& stacks() const { return *chips; }

private:
    void addbet();
    void gamestart2();
    void playcard();
    void paycard();
    void loadcard();

    void playerplay();
    void pcplay();
    void draw(Round::Side side);
    void gameover(bool canGoOn);
    bool pc_ai();
    void pcloop();
    void pcJudge();
    void result();
    void whowin(Round::Outcome outcome);
    void removewin();
    void removecard();

    void loop();
    void showTotals();
    void clear_card();
    void moveback();

    Gamemode gamemode_ = Gamemode::None;
    std::optional<Round::Outcome> win;
    bool is_player = true;
    bool is_pc = true;
    bool playerMany = true;
    bool pcMany = true;
    Round round_;
    int player_score = 0; // the balance, less the stake being raised
    int player_bet = 0;
    Ref<Chips> chips;
    Ref<Sprite> cardLayer;
    // Made once, by card number, and dealt again in every hand.
    std::vector<Ref<Clip>> cardarr;
    std::vector<Ref<Clip>> player, pc;
    Ref<Clip> cardback;
    Ref<Timer> time;
};

} // namespace minigame21
