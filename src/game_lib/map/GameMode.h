// How a level is played and what ends it. There are five modes, told apart by address.
#pragma once

namespace game_lib {

struct GameMode {
    static const GameMode TUTORIAL;
    static const GameMode DEFAULT;
    static const GameMode SWEEPER;
    static const GameMode CARD_TAMBLO;
    static const GameMode ZEREDU_GASSER;

    const bool isTimed = false;
    // One pile carries over from tableau to tableau, instead of a fresh one for each.
    const bool isLimitedDrawPile = false;
    const bool endAfterLastTableau = false;
    const bool endAfterObjective = false;
};

inline const GameMode GameMode::TUTORIAL{.endAfterLastTableau = true};
inline const GameMode GameMode::DEFAULT{.isLimitedDrawPile = true, .endAfterLastTableau = true};
inline const GameMode GameMode::SWEEPER{.isTimed = true, .endAfterObjective = true};
inline const GameMode GameMode::CARD_TAMBLO{.isTimed = true, .endAfterObjective = true};
inline const GameMode GameMode::ZEREDU_GASSER{.endAfterLastTableau = true};

} // namespace game_lib
