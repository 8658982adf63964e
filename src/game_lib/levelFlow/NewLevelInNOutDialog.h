// The dialog on the road between the map and a level: before the level, while it is paused, and after it.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace quelmar {
class QuelEmitter;
}

namespace game_lib {

class Animation;
class GameBoard;
class LevelDescriptor;
class StarCoins;
class TournamentEvent;

class NewLevelInNOutDialog : public NewDialogBase {
public:
    // Only a request: it becomes MODE_SUCCEED or MODE_FAIL by the current board's result.
    static constexpr int MODE_OUT = 0;
    static constexpr int MODE_BEGIN = 1;
    static constexpr int MODE_PAUSE = 2;
    static constexpr int MODE_SUCCEED = 3;
    static constexpr int MODE_FAIL = 4;

    NewLevelInNOutDialog(int mode, const Ref<LevelDescriptor>& level, bool showPauseInterstitial = false);
    ~NewLevelInNOutDialog() override;

    // From construction until the closing starts.
    static Ref<NewLevelInNOutDialog> instance() { return _instance; }

    // Every start of a level goes through here.
    static void startGame(const Ref<LevelDescriptor>& level, bool showInterstitial = false,
                          bool firstTimeFirstLevel = false);
    // While it is set, the map has not been on screen, and closes without its zoom.
    static void setFirstTimeFirstLevelFlag(bool flag) { _firstTimeFirstLevelFlag = flag; }

    // Where backing out puts the avatar; none means the dialog's own level.
    Ref<LevelDescriptor> returnLevel;

    int dialogMode() const { return _dialogMode; }
    // None after the clean-up.
    const Ref<LevelDescriptor>& levelData() const { return _levelData; }

    // `onShow` is not called.
    void show(Completion<> onShow = {}) override;
    void close(Completion<> onClose = {}) override;
    void cleanup() override;
    // Without `abandonLevel`, a paused level resumes.
    void handleBack(bool abandonLevel = false);

protected:
    void createDialogElements() override;
    void onDialogReady() override;
    void onClickClose(Event& event) override;

private:
    static constexpr const char* TEMPLATE = "link_levelInNOut";
    static constexpr int STARS = 3;

    using Action = void (NewLevelInNOutDialog::*)();

    struct ObjectiveLine {
        enum Mark { NONE, CHECK, CROSS };

        std::string group;
        std::string markSuffix;
        std::string words;
        Mark mark = NONE;
        bool showsSuccess = false;
        // Hidden until the mark has landed.
        Ref<QuelTextRendered> colouredText{};
        double slotWidth = 0;
    };

    // Actions and closing: NewLevelInNOutDialog.cpp
    void createButtons();
    Ref<StretchableButton> addButton(std::string_view slot, std::string_view key, Action action, int livesCost = 0);
    void disableDialog();
    bool deferWhileCoinsFly(Action action);
    void onCoinsLanded();
    void onClickPlayNow();
    void onClickRetry();
    void onClickRetry2();
    void onClickNext();
    void leave(Completion<> onClose = {});
    void onClickAbandon() { handleBack(true); }
    void dismiss();
    void showGetMoreLives();
    void payAndStart();
    Ref<QuelImage> addHeart();
    void consumeHeart(Completion<> onDone);
    void restoreHeart(double delay);
    void closeWithSuccess(bool skipAdvance = false);
    void backToMap(bool enterMap);
    void abandonLevel();
    void reportEntryDialogClosed() const;
    void disposeAnimations();
    void determineOfflineMessage();
    void showOfflineMessageIfDue();

    // NewLevelInNOutDialogContents.cpp
    bool isResult() const { return _dialogMode == MODE_SUCCEED || _dialogMode == MODE_FAIL; }
    void readBoard();
    void hideLiveParts(NewDialogModList& edits) const;
    void writeTitles(NewDialogModList& edits) const;
    void writeScores(NewDialogModList& edits) const;
    void chooseObjectiveLines();
    void chooseAwards(NewDialogModList& edits) const;
    Ref<QuelElementContainer> addBulb(NewLightGroup& group, const std::string& slot);
    void createSideLights();
    void createStarLights(int star);
    Ref<QuelTextRendered> addText(const std::string& path, std::string_view words, std::string_view group = {});
    void createTexts();
    void createMascots();
    void celebrate();

    // NewLevelInNOutDialogReveal.cpp
    void afterDelay(double delay, std::function<void()> step);
    void playSideAnimations();
    void shakeBackground();
    void animateCheck(size_t line, double delay, bool skipAnim = false);
    void stampMark(const Ref<QuelElement>& mark, size_t line, Point scale);
    Ref<QuelImage> addStarImage(int star);
    void animateStar(int star, bool isNew, double delay);
    void onStarLanded(int star, bool isNew);
    void startStarBulbs(int star);
    void playAllStarAnimation();
    void playStarMarquee();
    void flyStarToStrip(int star);
    void showNewLabel(int star);

    // NewLevelInNOutDialogStart.cpp
    void startGameAndCleanup();

    static inline Weak<NewLevelInNOutDialog> _instance;
    static inline bool _firstTimeFirstLevelFlag = false;

    int _dialogMode;
    Ref<LevelDescriptor> _levelData;
    bool _isTournament;
    Ref<TournamentEvent> _tournamentEvent;
    std::string _clipFrame;

    Ref<StretchableButton> _playNowButton;
    Ref<StretchableButton> _extraButton;
    // Set by the first action; there is no second.
    bool _dialogClosing = false;
    Action _queuedCloseFunction = nullptr;
    bool _showOfflineMessage = false;

    bool _metChallenge = false;
    bool _clearedAllCards = false;
    int totalScore = 0;
    int _numStarsEarned = 0;
    int _previousStars = 0;
    std::vector<ObjectiveLine> objectiveLines;

    Ref<QuelTexture> _starTexture;
    Ref<StarCoins> coins;
    std::vector<Ref<QuelEmitter>> _emitters;
    std::vector<Ref<Animation>> sideAnimations;
};

} // namespace game_lib
