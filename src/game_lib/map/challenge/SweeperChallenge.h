// The objective of the timed mode: so many combos of a size. It ends the level, and has a text panel for a meter.
#pragma once

#include "game_lib/map/challenge/LevelChallenge.h"

#include <array>

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class SweeperChallenge : public LevelChallenge {
public:
    static constexpr int DEFAULT_NUM_COMBOS = 5;
    static constexpr int DEFAULT_COMBO_SIZE = 10;

    // The number of combos, and their size.
    explicit SweeperChallenge(const Params& params);

    void cardPlayed(GameCard* card) override;
    void cardDrawn(bool hadPlayable, GameCard* card) override;
    void cardZovavezi(GameCard* card) override;
    bool isMet() override { return current.combos >= _targetCombos; }
    void onDebugComplete() override { current.combos = _targetCombos; }

protected:
    void buildUI(const std::string& description) override;

private:
    struct Tally {
        int streak = 0;
        int combos = 0;
    };

    void updatePanel();

    int _targetCombos;
    int _comboSize;
    Tally current;
    Tally previous;
    std::array<Ref<QuelTextRendered>, 3> lines;
};

} // namespace game_lib
