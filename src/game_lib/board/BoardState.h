// The fields of a board, group by group. GameBoard inherits them all.
#pragma once

#include "game_lib/Prelude.h"

#include <map>

namespace runtime {
class Timer;
}

namespace zqf {
class GenericEaser;
class SeededRand;
} // namespace zqf

namespace quelmar {
class QuelElement;
class QuelElementContainer;
class QuelEmitter;
class QuelRect;
class QuelTarget;
} // namespace quelmar

namespace game_lib {

class ActivePerkBuff;
class CardFrame;
class DrawDeck;
class EndGameScoreRollup;
class GameBoardEffects;
class GameCard;
class GreatShotMeter;
class HUDContainer;
class HUDState;
class LevelChallenge;
class LevelDescriptor;
class LevelFailScreen2;
class LevelLayout;
class LongDrive;
class MiniLog;
class Powerups;
class ScoreDisplay;
class StoreInLevelBase;
class TimerDisplay;

using CardList = std::vector<Ref<GameCard>>;
// By perk or buff type.
using PerkBuffMap = std::map<int, std::vector<Ref<ActivePerkBuff>>>;

// In design points.
struct BoardGeometry {
    static constexpr double DRAW_X = 375;
    static constexpr double DISCARD_X = 512;
    static constexpr double DECK_Y_BASE = 695;
    // During double deal: the draw pile, the first discard pile and the second.
    static constexpr double DOUBLEDRAW_X = 280;
    static constexpr double DOUBLEDISCARD2_X = 465;
    static constexpr double DOUBLEDISCARD1_X = 583;

    // These depend on the screen's shape.
    static inline double DECK_Y = DECK_Y_BASE;
    static inline double DECK_SCALE = 1;
    static inline double LayoutOffsetX = 0;
    static inline double LayoutOffsetY = 0;
};

struct DrawState {
    Ref<SeededRand> MasterRand;
    Ref<SeededRand> Rand;
    Ref<DrawDeck> Draw;
    bool CanDraw = true;
    bool DrawQueued = false;
    int DrawCount = 0;       // since the last play
    int _drawCountStart = 0; // the pile's size when the tableau began
    int PerkBuffBonusDrawCards = 0;
    Completion<> OnCardDrawComplete;

    // The draw bias
    int GuaranteedPlayableLeft = 0;
    std::vector<double> MagicDealProbs;
    int _numConsecutiveUnplayableCardsDrawn = 0;
    bool HasDrawnFirstCard = false;
};

struct DiscardState {
    // What plays are judged against; set as soon as a card sets off.
    Ref<GameCard> CurrentDiscard;
    Ref<GameCard> CurrentDiscard2;
    // What the piles show; set when a card lands with a higher index than the one shown.
    Ref<GameCard> VisibleDiscard;
    Ref<GameCard> VisibleDiscard2;
    int VisibleDiscardIndex = 0;
    int VisibleDiscard2Index = 0;
    int NumDiscarded = 0;
    // Both piles, oldest first.
    CardList PlayedPile;
    // The next draw does not end the drive.
    bool NextDiscardIsFree = false;
};

struct TableauState {
    Ref<LevelLayout> CurrentLayout;
    CardList CardsToDeal;
    int CardsOnBoard = 0;
    // In the order in which they became free.
    CardList ClickableCards;
    CardList CrabgrassCards;
    // The move that can be undone: the played card or the draw button, its snapshot, and the cards it unlocked.
    Ref<GameCard> LastCard;
    Ref<GameCard> LastCardClone;
    std::optional<CardList> LastCardSpecial_CardUnlocks;
};

struct PlayState {
    bool Running = false; // moves are accepted
    bool BetweenRounds = true;
    int CurrentRound = 0;
    bool GameOver = true;
    bool GameFinishing = false;
    bool InLeewayPeriod = false;
    int PauseDepth = 0;
    unsigned CurrentFrameNumber = 0;
    unsigned LastMoveFrameNumber = 0;
    Ref<Timer> IdleTimer;
    Ref<GameCard> SuggestedMove;
    bool HasSentGameStart = false;
    bool HasStartedPlaying = false;
    bool TutorialLevel = false;
    bool ChallengeInfoShown = false;
    bool DoubleDeal = false;
    bool FeverMode = false;
    // Taken when the level starts; empty before that and after the clean-up.
    PerkBuffMap CurrentActivePerksBuffs;
};

struct TournamentResult {
    int event = -1;
    int stars = 0;
    int bonus = 0;
    bool quit = false;
    Value prize;
};

struct LevelResult {
    Ref<LevelDescriptor> Level;
    Ref<LevelChallenge> Levelchallenge;
    int TournamentID = -1;
    bool LevelFailUpsellShown = false;
    bool _challengeFailedDialogShown = false;
    bool PlayerUnlockedNextLevel = false;
    bool PlayerUnlockedNextWorld = false;
    int NewStarsEarned = 0;
    std::optional<TournamentResult> _tournamentResult;
};

struct BoardPieces {
    Ref<MiniLog> Minilog;
    Ref<Powerups> PowerupPauser;
    Ref<HUDContainer> NewHUD;
    Ref<TimerDisplay> TimeKeeper;
    Ref<ScoreDisplay> Score;
    Ref<LongDrive> Longdrive;
    Ref<GreatShotMeter> GreatShot;
    Ref<CardFrame> _cardFrame;
    Ref<GameBoardEffects> GameEffects;
    Ref<StoreInLevelBase> Store;
    Ref<LevelFailScreen2> _levelFailScreen;
    Ref<EndGameScoreRollup> _scoreDisplay;
    Ref<HUDState> _hudState;
    Ref<QuelEmitter> ZeredusWildParticles;
    Ref<QuelElement> GameOverPlacard;
    // The slides of the card frame and the draw area at the level's end.
    Ref<GenericEaser> CardEaser1;
    Ref<GenericEaser> CardEaser2;
    double _cardFrameY = 0;
    double _drawPileY = 0;

    // CardStage holds the other layers, which are listed from the bottom up.
    Ref<QuelElementContainer> CardStage;
    Ref<QuelElementContainer> UnderCards;
    Ref<QuelElementContainer> CardHolder;
    Ref<QuelElementContainer> DrawArea;
    Ref<QuelElementContainer> HUDStage;
    Ref<QuelElementContainer> CardEffects;
    Ref<QuelRect> PowerupDarken;
    Ref<QuelRect> DoubleDealDarken;
    Ref<QuelRect> EndGameDarken;
    Ref<QuelElementContainer> StageEffects;
    Ref<QuelTarget> DrawHitArea;

    // In DrawArea: six stacked backs, and a seventh that stands for the pile's top card.
    Ref<QuelElementContainer> DrawButtonContainer;
    Ref<GameCard> DrawButton;
};

} // namespace game_lib
