// One level in play: its tableau, draw pile and discards, and the rules that move cards between them.
//
// The fields are in BoardState.h. Each group of functions below names its source file.
#pragma once

#include "game_lib/board/BoardState.h"
#include "game_lib/perksbuffs/PerkBuffValue.h"
#include "game_lib/ui/IHUDController.h"
#include "runtime/display/Sprite.h"
#include "vux/messages/Forward.h"

namespace quelmar {
class QuelEmitterConfig;
}

namespace game_lib {

class DeckCard;

class GameBoard : public Sprite,
                  public IHUDController,
                  public BoardGeometry,
                  public DrawState,
                  public DiscardState,
                  public TableauState,
                  public PlayState,
                  public LevelResult,
                  public BoardPieces {
public:
    static constexpr double FEVER_MODE_DELAY = 1.5;
    static constexpr double ReadyTime = 1.4;
    static constexpr double PlayTime = 1.4;
    static constexpr double TimeOverLeeway = 1.4;
    // As a discard index: shows the card whatever lies there.
    static constexpr int ALWAYS_SHOW = 2147483647;
    // As a discard index: the card never becomes a discard.
    static constexpr int NO_DISCARD = -1;

    static inline Weak<GameBoard> Singleton;

    // Setup.cpp
    GameBoard();
    ~GameBoard() override;
    void init(const Ref<LevelDescriptor>& level);
    void reset();
    Ref<LevelLayout> getLayout();
    Ref<HUDState> getHUDState() override;
    bool isLimitedDeck() const;
    bool shouldUse52CardDeckRules() const;
    // Where a layout's point lies on this screen.
    static Point layoutToStage(Point position);
    // The cards in CardHolder, bottom first. It is a copy, so cards may be removed while walking it.
    CardList tableauCards() const;
    void startBurst(const Ref<QuelEmitterConfig>& config, Point at, double seconds);

    // LevelStart.cpp
    void startMapGame(const Ref<LevelDescriptor>& level);
    void applyStartingPerkBuffs();
    bool applyStartingCardTotal();
    bool applyFlawlessLevelStart();
    bool applySuperComboStart();
    PerkBuffValue getPerkBuffValue(int type) const;
    // The value of the type's first entry in the snapshot, or 1.
    double getPerkBuffFactor(int type) const;
    std::vector<int> getActivePerkBuffIDs(bool buffs = true, bool others = false) const;
    void addCard(GameCard* card);
    void setCardClickable(GameCard* card, bool flag = true);

    // Deal.cpp
    void gameBegin();
    void showPlay();
    void showPreRoundMessage(const std::string& text, double duration = 2, bool dim = true);
    bool shouldShowRatePrompt() const;
    void showRatingPrompt();
    void setScores(int score, int longestDrive);
    void revealBoard();

    // Taps.cpp
    // False for a refused tap, a mistake, and a play by the wild rank.
    bool cardClicked(GameCard* card);
    void playCard(GameCard* card, bool second);
    // Takes and scores a card that a sweep hit; the sweep moves it.
    void helperPlayCard(GameCard* card);
    void playRandomCardHit();

    // Hits.cpp
    // Answers the points.
    int applyCardHit(GameCard* card);
    void sendToDiscard(GameCard* card, bool second = false, bool hit = true);
    void sendToDiscardSpecial_Card(GameCard* card, bool second = false);
    void playBonusCard(GameCard* card);
    void setLastCard(GameCard* card);
    void addCrabgrassCard(GameCard* card);
    void removeCrabgrassCard(GameCard* card);
    void explodeCrabgrassCard(GameCard* card);

    // NextCard.cpp
    // None when a limited pile is empty.
    Ref<GameCard> drawNextCard(bool second = false);
    Ref<GameCard> pickUsefulCard();
    // By the card's own play rule, on either pile; the wild rank's powers do not count.
    bool isPlayable(const GameCard* card) const;
    // Whether a tap on this free card would play it, the wild rank included.
    bool isMove(const GameCard* card) const;
    bool hasMove() const;
    void setXRayCard();
    bool drawPowerup(DeckCard* deckCard);
    void onDrawComplete();
    int getNumberRemainingCardsInLevel() const;
    void resetDrive();

    // Discards.cpp
    // True when a card was drawn.
    bool drawDiscard(bool forceDraw = false, bool allowPowerupDraw = true, Completion<> onComplete = {});
    void drawLeftDiscard(bool doubleInit = false);
    // Answers the card's discard index.
    int setDiscard(GameCard* card, bool second = false);
    bool setVisibleDiscard(GameCard* card, int index, bool second = false, bool atMiddle = false);
    double drawPileX() const;
    double discardX(bool second = false) const;
    // The card that would top the pile if its present top went, or none.
    Ref<GameCard> previousDiscard(bool second = false) const;
    // Takes the pile's top card out of PlayedPile and off the pile, and shows the one before it. Answers the old top.
    Ref<GameCard> takeBackDiscard(bool second = false);
    int shakeAvailableCards(bool includeBonus = false, bool resetFlawless = true);
    void shakeCard(GameCard* card);
    void showLevelFailMini();
    void hideLevelFailMini();
    void showLevelFailUpsell();

    // TableauClear.cpp
    void removeCard(GameCard* card);
    void replaceCard(GameCard* card);
    void checkBoardClear();
    void cleared();
    void nextBoard();

    // LevelEnd.cpp
    bool MetChallenge() const;
    int ScoreBase() const;
    int ScoreBonus() const;
    int TotalScore() const;
    int NumStarsEarned() const;
    int NumBonusStars() const;
    // Every tableau has been cleared.
    bool isLevelDone() const;
    // Done, with the objective met and a star earned.
    bool isLevelWon() const;
    void addTime(int seconds);
    void keepGoing();
    void gameOver(bool quit = false);
    void gameReallyOver(bool quit = false);

    // Exits.cpp
    void triggerPointsRollup(Completion<> onComplete = {});
    void hidePlayedCards(bool animate = false);
    void sendComboMessage(const std::string& endStatus);
    void exitGame(bool showTitleScreen = true, Completion<> onComplete = {});
    void abandonGame();
    void restartGame();
    void showSummary();
    void cleanup();

    // IdleAndPause.cpp
    void resetIdleness();
    void clearSuggested();
    // The draw button when no free card plays by its own rule.
    Ref<GameCard> findSuggestedMove();
    void playNextPlayable();
    void onPause(bool pauseMusic = true);
    void onResume();

    // Modes.cpp
    void setFlawless(bool on);
    void setSuperFlawless(bool on) { setFlawless(on); }
    void setFireMode(bool on);
    bool flawlessMode() const;
    bool fireMode() const;
    bool feverMode() const { return FeverMode; }
    void enableDoubleDeal();
    void endDoubleDeal();
    void triggerSuperCombo(bool filled);
    void triggerChallengeComplete();
    void convertRandomCardsToHelper(int count, bool replace = false, double step = 0, Completion<> onScheduled = {},
                                    Completion<> onLastConverted = {});
    void hideDrawPile(bool hide, bool remove = false);
    // A negative number takes cards off the top.
    void addCardsToDrawPile(int howmany, std::vector<Ref<DeckCard>> cards = {}, bool animate = false);

    // Undo.cpp
    void setDrawClickable(bool on);
    // The card that an undo would uncover.
    Ref<GameCard> getNextPlayedCard(bool second = false) const;
    bool canZovaveziLastCard() const;
    void zovaveziLastCard();

    // Charging.cpp
    bool hasStartedPlaying() const { return HasStartedPlaying; }
    void chargePlayerForLevel();

private:
    // How long to wait before trying again while the HUD awards a star.
    static constexpr double STAR_WAIT = 1.5;

    // Setup.cpp
    void seedGenerators();
    void buildLayers();
    void buildDrawPile();
    void onRemovedFromStage();
    void onDrawAreaTapped(Event& event);
    // `label` and `extra` as for a custom event; the data is the game-play roll-up with the level's difficulty.
    void reportProgress(const std::string& name, int levelId, const std::string& label, const Value& extra = {});

    // LevelStart.cpp
    void onPerkBuffStarted(Event& event);
    const std::vector<Ref<ActivePerkBuff>>& perkBuffsOfType(int type) const;

    // Deal.cpp
    void gameBeginSequence();
    void slideInDrawPile();
    void continueSequence();
    void layOutTableau(DrawDeck* deck, bool disableScripting);
    void addCritterCardsToTableau(DrawDeck* deck);
    void insertPerkPowerups();
    void showChallengeInfo(Completion<> next);
    void showStrokeAndDeal();
    double deal();
    void dealCard();
    void postIntroContinue(double newFeatureDelay);
    void showNewFeatureDialog();
    void readyPlayBegin();
    void showReady();
    void showStrokeText() const;
    void takeKeyboardFocus();

    // Taps.cpp
    bool acceptsMove(const GameCard* card) const;
    void onMistake(GameCard* card);
    void reportPlay();
    bool moveOffTableau(GameCard* card, bool second);
    void countDownCrabgrass();

    // Hits.cpp
    int discardIndexFor(GameCard* card, bool second);

    // NextCard.cpp
    Ref<DeckCard> takeNextRecord();
    void showCardsLeft();

    // Discards.cpp
    bool handOutPowerup(DeckCard* record, bool allowPowerupDraw);
    bool judgeDraw();
    bool payOutComboCards(double delay);
    void onPileExhausted(bool passedPlayable);
    void turnOverOntoDiscard(GameCard* card);
    void updateJokerSparkle(const GameCard* shown);
    int shakeFreeCards(bool includeBonus, bool includeWild, bool resetFlawless);
    bool mayLeaveCardsBehind() const;
    void closeLevelFailMini();

    // TableauClear.cpp
    bool isLastTableau() const;
    void hitLeftoverBonusCard();
    void dropDiscards();
    void finishLastTableau();
    void leave52CardTableau();

    // LevelEnd.cpp
    void slideDrawPileAway();
    void settleTournament(bool quit);
    void settleUnlocks();
    void reportWorldUnlock(const LevelDescriptor& firstLevel);
    void postScoreContinue(bool withBanner);
    void hideHUD();
    void gameOverCleanup();

    // Exits.cpp
    void tossCards();
    void blowAwayCards();
    void restartTournamentLevel();
    void restartProgressionLevel();
    void returnToMap();
    void stopPieces();
    void releaseCards();

    // IdleAndPause.cpp
    void onIdleTimer();
    void highlightSuggested();
    void onDeadEnd();
    void onFrameUpdate() { ++CurrentFrameNumber; }
    void challengeMet(Event& event);

    // Modes.cpp
    void scheduleFeverCheck();
    void endFever();
    void openSecondPile();
    void lowerBothPiles();
    void finishOpeningDoubleDeal();
    void placeDrawPile(double x);
    Ref<DeckCard> makeExtraCard();

    // Undo.cpp
    void undoDraw();
    void returnToDrawPile(bool second, double drawX);
    void undoPlay();
    void flyBackToTableau(const Ref<GameCard>& snapshot, const GameCard& played);
    void announceUndo();

    // Charging.cpp
    void sendStartGameMessage();
    void onStartGameReply(const ErrorEvent* error, bool replied);

    // From the start of play on a tableau until it is cleared, which happens once.
    bool tableauInPlay = false;
    bool hasPerkSnapshot = false;
    bool hasEnded = false;
    bool cleanedUp = false;
    Callback<> pendingEnd;
    // The leftover bonus card that has been scored and is about to be removed.
    Weak<GameCard> explodingCard;
    // Every card dealt so far. Covers and locks may link them in a ring, which the board breaks when it is done.
    std::vector<Weak<GameCard>> dealtCards;
};

} // namespace game_lib
