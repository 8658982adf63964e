// The application's root object: start-up, the frame loop, pausing, the way to the server, and the current board. It is
// also the bus on which changes to the player's state are announced.
#pragma once

#include "game_lib/net/NetMessageManager.h"
#include "zqf/AppBase.h"

#include <set>

namespace runtime {
class TextField;
}

namespace zqf {
class TimeSync;
}

namespace quelmar {
class QuelStage;
}

namespace game_lib {

class Background;
class GameBoard;
class LevelDescriptor;
class PuzzleServerConnection;

class GameRoot : public AppBase {
public:
    static inline Ref<GameRoot> Singleton;
    static inline Ref<TimeSync> ServerTime;
    static inline Date SessionStart;
    static inline Ref<QuelStage> GameStage;
    static inline Ref<Background> GameBackground;
    // For display-list content above the root, at the root's scale.
    static inline Ref<Sprite> ModalOverlay;
    // In pixels.
    static inline double StageWidth = 1024;
    static inline double StageHeight = 768;
    static inline std::string Environment;

    static inline bool RatingDialogShownThisSession = false;
    static inline bool TriggerRatingDialog = false;
    static inline bool TailoredEntryComplete = false;
    static inline bool TailoredEntryDialogShowing = false;

    // The next sign-in may create a guest account.
    static inline bool CreateGuestAccount = false;
    // Set when the server's settings are newer than LastUpdate, the device time at which they were last applied.
    static inline bool RefreshClient = false;
    static inline double LastUpdate = 0;
    static inline std::optional<Date> TimeLastGiftUpdate;

    // A link that arrived before the title screen was up.
    static inline std::string DeepLinkURL;
    static inline std::string DeepLinkSource;

    GameRoot();

    // Start-up: GameRoot.cpp
    static bool isWideScreen();
    // VisibleOffset before it is cut to whole points, for pictures that must leave no gap at the edge.
    static double leftEdge();
    void updateVersionText();
    static std::string base64En(std::string_view text);
    static std::string base64De(std::string_view text);

    // Pausing, errors and dialogs: GameRootLoop.cpp, GameRootBlur.cpp
    void onGamePause(bool pauseMusic = true);
    void onGameResume(bool = false);
    int pauseDepth() const { return PauseDepth; }
    bool isStageActive() const { return StageActive; }
    void reportError(const std::string& text);
    static void onCaughtError(const std::string& text);
    virtual void exit() {}
    // The blurred backdrop under a dialog. An index below 0 means the top of the dialog layer.
    static void addBlurOverlay(int index = -1, bool isPopup = false);
    static void removeBlurOverlay(bool isPopup = false);
    bool closeAllDialogs();
    // Nothing to do: objects that nobody holds are freed between frames.
    static void takeOutTheTrash() {}

    // Requests and sign-in: GameRootServer.cpp
    // A request that cannot go out is answered 10 ms later with an error of type "error".
    static void sendMessage(const MessageRef& message, RequestContinuation replyContinuation = {},
                            bool showError = false, bool retry = true);
    static void ensureSignedInAndSendMessage(const MessageRef& message, RequestContinuation replyContinuation = {});
    static void clearNotification(int notificationId);
    static bool hasServerConnection();
    static bool hasServerSession();
    static bool netAvailable() { return NetAvailable; }
    static void setNetAvailable(bool available);
    // Connects to GameSettings::ServerURL. The shipped game never does.
    void initServerObject();
    void serverSignIn(Completion<bool> callback = {}, bool showErrorIfUnableToConnect = false);
    void ensureSignedIn(Completion<bool> callback = {}, bool showError = false, bool createGuest = false);
    void ensureNetAvailable(Completion<bool> callback, bool showErrorIfUnableToConnect = true, bool forceCheck = false);

    // Keeping in step with the server: GameRootData.cpp, GameRootRefresh.cpp
    static void loadGameSettings(Completion<> onGotGameSettingsReply = {});
    static void loadBuffData();
    static void onGetBuffData(const std::vector<Ref<msg::PerkBuff>>& buffs);
    static void reloadTournamentData(Completion<> onComplete = {});
    static void forceResyncServerTime(Completion<> onSynced = {});
    static void refreshGifts();
    void getGameDataFromServer(Completion<> onGameDataCallback = {});
    void onGetGameDataReply(msg::GetGameDataReply& reply);
    // Answers with the list of contact records, or with null after a time-out.
    void refreshFriends(Completion<const Value&> onGotFriends);
    void updateFriends();
    void forceLoadContent(Completion<> onLoadComplete = {});
    void refreshAfterSleep(bool background = false, bool showErrorIfUnableToConnect = false,
                           Completion<> onRefreshComplete = {});
    void syncOfflinePlay();

    // From the loading screen into the game: GameRootTitle.cpp
    void goTitleScreen();
    bool autoLaunchLevel() const;
    void startGame();
    static void onMapShown();
    static void tailoredStart();
    // There is no tournament entry flow: the progression flow always takes over.
    static bool startTourneeFlow(bool = false) { return false; }
    static bool startProgressionFlow();

    void setupBoard(const Ref<LevelDescriptor>& level);
    void clearBoard();
    // The board of the current or the last level: test its GameOver.
    Ref<GameBoard> CurrentBoard() const { return board; }
    // The same, and empty when there is no root.
    static Ref<GameBoard> currentBoard() { return Singleton ? Singleton->board : nullptr; }
    static bool isGameInProgress();

    // GameRootLinks.cpp
    void deeplink(const std::string& url, const std::string& source);

    // The record of the level in progress.
    Ref<msg::GameSession> CurrentGame;
    Ref<PuzzleServerConnection> Server;
    std::string ServerVersion;
    int ConfigID = 0;
    bool GotToTitleScreen = false;
    bool WaitingForGameData = true;
    bool SigningIn = false;
    bool AttemptedInitialServerSignIn = false;
    bool TournamentsAcquired = false;
    // When there is one, its colour shows the state of the network.
    Ref<TextField> FPS;

protected:
    virtual bool canRun() const { return true; }
    virtual bool isCovered() const { return false; }
    virtual void init();
    virtual void consoleInit() {}
    virtual void onConnectionError(const ErrorEvent&) {}

    bool Initialized = false;

private:
    static constexpr int ErrorReportLimit = 20;

    void loaded();
    void onGameStageReady();
    void showDeviceNotSupported();
    void fitToStage();
    void showStartClip();
    void createVersionText();
    void texturesInit();
    void runStartUpStep(size_t index);
    void listenForStageFocus();
    void startSignIn();

    void frameUpdate();
    void onStageDeactivated();
    void onStageActivated();
    static void onUncaughtError(const std::exception& error);
    static void onContextRecreated();

    void onSignInReply(const ErrorEvent* error, const Ref<msg::SignInReply>& reply, bool showError);
    void onConnected(bool success);
    void finishWaitingForGameData();

    void onGetGameSettingsReply(const ErrorEvent* error, const Ref<msg::GetGameSettingsReply>& reply);
    static bool resyncServerTime();
    void afterTournamentDataLoaded();
    void refreshPlayerData(bool showError, Completion<> onDone);
    void onSyncOfflinePlayReply(const ErrorEvent* error, const Ref<msg::SyncOfflinePlayReply>& reply,
                                const std::vector<Value>& uploaded);

    void transitionToGame();
    void showFirstBackground();
    void onGameReady();
    void playIntroAnimation();
    void removeStartClip();
    void removeVersionText();

    static inline bool NetAvailable = false;
    static inline std::set<std::string> ErrorReportDict;
    static inline int ErrorReportCount = 0;

    Ref<GameBoard> board;
    Ref<DisplayObject> IntroObject;
    Ref<TextField> VersionText;
    int PauseDepth = 0;
    bool StageActive = true;
    bool SyncOfflinePlaySent = false;
};

} // namespace game_lib
