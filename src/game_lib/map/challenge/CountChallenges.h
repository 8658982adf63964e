// The objectives that keep count over a whole level: of tableaus, points, draws and mistakes.
#pragma once

#include "game_lib/map/challenge/LevelChallenge.h"

namespace game_lib {

class ClearTableauChallenge : public LevelChallenge {
public:
    ClearTableauChallenge();

    void roundComplete(int tableausCleared) override;
    std::string getMaxProgress() const override { return formatProgress(_currTableauProgress, _numTableaus); }

protected:
    void buildUI(const std::string& description) override;

private:
    int _numTableaus;
    int _currTableauProgress = 0;
};

class ScoreChallenge : public LevelChallenge {
public:
    explicit ScoreChallenge(const Params& params) : _target(param(params, 0)) {}

    void cardHit(GameCard*) override { synchronise(); }
    void comboStarted() override { synchronise(); }
    void cardZovavezi(GameCard*) override { synchronise(); }
    bool isMet() override;
    std::string getMaxProgress() const override { return formatScore(_maxScore); }

protected:
    void buildUI(const std::string& description) override;

private:
    std::string formatScore(int score) const;
    void showScore(int score);
    void synchronise();

    int _target;
    int _maxScore = 0;
};

// Met from the start, and lost for good by too many draws in a row.
class DrawLimitChallenge : public LevelChallenge {
public:
    explicit DrawLimitChallenge(const Params& params) : _target(param(params, 0)) { met = true; }

    void cardPlayed(GameCard* card) override;
    void cardDrawn(bool hadPlayable, GameCard* card) override;
    void cardZovavezi(GameCard* card) override;

protected:
    void buildUI(const std::string& description) override;

private:
    void showDraws();

    int _target;
    // One more draw is allowed before the first play.
    int _drawCount = -1;
};

// Met when the last tableau is cleared while no mistake stands. An undo straight after a mistake takes it back.
class NoMistakeChallenge : public LevelChallenge {
public:
    void cardPlayed(GameCard* card) override;
    void special_cardPlayed(GameCard* card) override { cardPlayed(card); }
    void cardDrawn(bool hadPlayable, GameCard* card) override;
    void mistake() override;
    void cardZovavezi(GameCard* card) override;
    void roundComplete(int tableausCleared) override;
    bool challengeCriteriaCanBeMet() const override { return !_mistakeMade; }

protected:
    void buildUI(const std::string& description) override;

private:
    void makeMistake();

    bool _mistakeMade = false;
    // The move whose undo forgives the mistake: the needless draw itself, or the move before a misplay.
    Weak<GameCard> _lastCard;
};

} // namespace game_lib
