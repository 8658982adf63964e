// The objectives that ask the player to reach flawless, fire or fever mode.
#pragma once

#include "game_lib/map/challenge/LevelChallenge.h"

namespace game_lib {

class FlawlessChallenge : public LevelChallenge {
public:
    void cardPlayed(GameCard* card) override;
    void mistake() override { showRun(); }
    void cardDrawn(bool, GameCard*) override { showRun(); }
    void cardZovavezi(GameCard*) override { showRun(); }
    std::string getMaxProgress() const override;
    bool challengeCriteriaCanBeMet() const override;

protected:
    void buildUI(const std::string& description) override;

private:
    void showRun();

    int _maxFlawlessRun = 0;
};

// The fire meter moves by itself, so these objectives look at the board regularly, and after every move.
class PollingChallenge : public LevelChallenge {
public:
    void start() override;
    void stop() override;
    void cardPlayed(GameCard*) override { poll(); }
    void cardDrawn(bool, GameCard*) override { poll(); }
    void cardZovavezi(GameCard*) override { poll(); }

protected:
    void poll();
    // Updates the meter, and answers whether the mode has been reached.
    virtual bool check() = 0;
};

class FireModeChallenge : public PollingChallenge {
public:
    std::string getMaxProgress() const override { return std::to_string(_maxProgress) + "%"; }

protected:
    bool check() override;

private:
    int _maxProgress = 0;
};

class FeverModeChallenge : public PollingChallenge {
public:
    void mistake() override { poll(); }
    bool challengeCriteriaCanBeMet() const override;

protected:
    void buildUI(const std::string& description) override;
    bool check() override;
};

} // namespace game_lib
