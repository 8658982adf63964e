// A level's objective: the board tells it of every move, and it keeps its own meter up to date.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ChallengeUI;
class GameBoard;
class GameCard;

class LevelChallenge : public EventDispatcher {
public:
    using Params = std::vector<int>;

    static constexpr const char* COMBO = "combo";
    static constexpr const char* RED = "onlyRedCards";
    static constexpr const char* NO_RED = "noRedCards";
    static constexpr const char* BLACK = "onlyBlackCards";
    static constexpr const char* NO_BLACK = "noBlackCards";
    static constexpr const char* ALTERNATE = "alternateRedBlack";
    static constexpr const char* FACE = "onlyFaceCards";
    static constexpr const char* NO_FACE = "noFaceCard";
    static constexpr const char* HEARTS = "onlyHearts";
    static constexpr const char* NO_HEARTS = "noHearts";
    static constexpr const char* CLUBS = "onlyClubs";
    static constexpr const char* NO_CLUBS = "noClubs";
    static constexpr const char* DIAMONDS = "onlyDiamonds";
    static constexpr const char* NO_DIAMONDS = "noDiamonds";
    static constexpr const char* SPADES = "onlySpades";
    static constexpr const char* NO_SPADES = "noSpades";
    static constexpr const char* DESCENDING = "descending";
    static constexpr const char* ASCENDING = "ascending";
    static constexpr const char* FLAWLESS = "enterFlawless";
    static constexpr const char* FEVER = "enterFever";
    static constexpr const char* FIRE = "enterFire";
    static constexpr const char* CLEARTAB = "clearTab";
    static constexpr const char* DRAWLIMIT = "drawLimit";
    static constexpr const char* SCORE = "getScore";
    static constexpr const char* SWEEPER = "sweeper";
    static constexpr const char* NO_MISTAKES = "noMistakes";

    LevelChallenge();
    ~LevelChallenge() override;

    // Whether a perk may lower the parameter.
    static bool isNumericChallenge(const std::string& typeName);
    static bool requiresParam(const std::string& typeName);
    static std::string getDescription(const std::string& typeName, const Params& params);
    // For the current board, which must have its level and HUD. None for an unknown type.
    static Ref<LevelChallenge> buildChallenge(const std::string& typeName, const Params& params);

    virtual void mistake() {}
    virtual void cardPlayed(GameCard*) {}
    // A hazard has absorbed the play.
    virtual void special_cardPlayed(GameCard*) {}
    // A card has been scored, however it left the tableau.
    virtual void cardHit(GameCard*) {}
    // There is no card when the pile was empty.
    virtual void cardDrawn(bool /*hadPlayable*/, GameCard*) {}
    // The draw button stands for an undone draw.
    virtual void cardZovavezi(GameCard*) {}
    virtual void comboStarted() {}
    virtual void start() {}
    virtual void stop() {}
    virtual void roundComplete(int /*tableausCleared*/) {}

    // Not const: the score objective learns of the end bonus by being asked.
    virtual bool isMet() { return met; }
    virtual std::string getMaxProgress() const { return ""; }
    virtual bool challengeCriteriaCanBeMet() const { return true; }
    virtual void onDebugComplete() { succeed(); }
    void onChallengeObjectiveComplete(bool success = true);

    std::string type;
    // None for the sweeper.
    Ref<ChallengeUI> ui;

protected:
    virtual void buildUI(const std::string& description);

    static Ref<GameBoard> board();
    static int param(const Params& params, size_t index, int fallback = 0);
    // "3/7"
    static std::string formatProgress(int count, int target);
    // Whether so many cards are still to come in the level.
    static bool cardsRemainFor(int needed);

    void showProgress(int count, int target);
    // Sets the met state and lets the meter celebrate.
    void succeed();

    bool met = false;
};

} // namespace game_lib
