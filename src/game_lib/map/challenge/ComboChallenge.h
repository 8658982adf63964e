// The objectives that ask for so many cards in a row, each of which must pass a test.
#pragma once

#include "game_lib/map/challenge/LevelChallenge.h"

namespace game_lib {

class ComboChallenge : public LevelChallenge {
public:
    enum Qualifier {
        QUALIFIER_NONE,
        QUALIFIER_RED,
        QUALIFIER_BLACK,
        QUALIFIER_RED_BLACK_ALTERNATING,
        QUALIFIER_DIAMONDS,
        QUALIFIER_HEARTS,
        QUALIFIER_CLUBS,
        QUALIFIER_SPADES,
        QUALIFIER_FACECARDS,
        QUALIFIER_NOT_DIAMONDS,
        QUALIFIER_NOT_HEARTS,
        QUALIFIER_NOT_CLUBS,
        QUALIFIER_NOT_SPADES,
        QUALIFIER_NOT_FACECARDS,
        QUALIFIER_ASCENDING,
        QUALIFIER_DESCENDING,
        QUALIFIER_NOT_RED,
        QUALIFIER_NOT_BLACK,
    };

    // The length asked for, and the qualifier.
    explicit ComboChallenge(const Params& params);

    // `previous` is the discard on which the card was played, or none.
    static bool qualifies(int qualifier, const GameCard& card, const GameCard* previous);

    void start() override { showDiscard(); }
    void cardPlayed(GameCard* card) override;
    void special_cardPlayed(GameCard*) override { updateProgress(); }
    void cardDrawn(bool hadPlayable, GameCard* card) override;
    void cardZovavezi(GameCard* card) override;
    std::string getMaxProgress() const override { return formatProgress(met ? _target : _maxComboCount, _target); }
    bool challengeCriteriaCanBeMet() const override { return cardsRemainFor(_target - _comboCount); }
    void onDebugComplete() override;

protected:
    void buildUI(const std::string& description) override;
    // Keeps the run for an undo.
    void updatePrevCards() { _previousComboCount = _comboCount; }
    void updateProgress(const GameCard* card = nullptr);

private:
    // The board's discard, unless another card is given.
    void showDiscard(const GameCard* card = nullptr);

    int _target;
    int _qualifier;
    int _comboCount = 0;
    int _previousComboCount = 0;
    int _maxComboCount = 0;
};

// A run that a draw does not break.
class RunChallenge : public ComboChallenge {
public:
    using ComboChallenge::ComboChallenge;

    void cardDrawn(bool hadPlayable, GameCard* card) override;
};

} // namespace game_lib
