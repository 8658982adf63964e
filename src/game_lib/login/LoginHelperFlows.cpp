// The ways to log in, and the resets that switch the whole game to another player.
#include "game_lib/login/LoginHelper.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/achievements/Achievements.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/login/ZQIDInterface.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelStage.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

using Text = const std::string&;
using Operation = void (*)(RaveInterface::OnOutcome);

constexpr const char* MAKER_CHANNEL = "rararuvu";

struct LoginMethod {
    // Signs in a player who has no social login yet; the outcome goes through the full reset in
    // onLogin().
    Operation logIn;
    // Links the provider to the account that the player already has.
    Operation connect;
    // Names the provider in the log when a connect fails. It is null for the login screen, which
    // has no connect step.
    const char* provider;
    // Null when only the outcome can tell.
    const char* channel;
    // The key of the text to show when the error itself has no readable part.
    const char* errorKey;
};

constexpr LoginMethod FACEBOOK{&RaveInterface::loginWithFacebook, &RaveInterface::connectToFacebook, "Facebook",
                               "facebook", "CONNECT_ERROR_FB"};
constexpr LoginMethod GOOGLE{&RaveInterface::loginWithGoogle, &RaveInterface::connectToGooglePlus, "Google", "gplus",
                             "CONNECT_ERROR_GP"};
// With no connect operation, this one may go to startLogin() but not to logInOrConnect(), which
// would call a null pointer.
constexpr LoginMethod LOGIN_SCREEN{&RaveInterface::showLoginScreen, nullptr, nullptr, nullptr, "CONNECT_ERROR_GENERIC"};

Value orNull(const RaveInterface::OptionalText& text) {
    return text ? Value(*text) : Value(nullptr);
}

void sendLoginEvent(Text name, Value::Entries data) {
    EventUtils::customEvent(name, 1, "1", "social", "social_login", "", Value::record(std::move(data)));
}

// The service puts the part worth showing in quotes, with a code in brackets at its end. Empty when there is none.
std::string parseReadableError(Text text) {
    // Both quotes must be present before any text is taken; one alone counts as no readable part,
    // and the caller then falls back on its own text.
    const size_t opening = text.find('"');
    if (opening == std::string::npos || text.find('"', opening + 1) == std::string::npos)
        return {};
    // The text ends at the closing quote or at the first bracket, whichever comes first: from
    // Failed: "No access (12)" this takes "No access " with its trailing space.
    return text.substr(opening + 1, text.find_first_of("\"(", opening + 1) - opening - 1);
}

void showFailure(const char* provider, Text error, const char* fallbackKey) {
    Console::error(fmt::format("Error connecting to {}: {} connected: false", provider, error));
    const std::string readable = parseReadableError(error);
    SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), readable.empty() ? L(fallbackKey) : readable);
}

void checkNetwork(Completion<> onAvailable, Completion<> onMissing = {}) {
    // Just one of the two completions runs, once the network check has answered.
    GameRoot::Singleton->ensureNetAvailable(closure([=](bool available) { (available ? onAvailable : onMissing)(); }),
                                            true, true);
}

// The order decides when several accounts are linked: Facebook comes before the ZQID account, and
// that before Google. With none of them the channel is null.
Value linkedChannel() {
    if (RaveInterface::isFacebookConnected())
        return FACEBOOK.channel;
    if (!RaveInterface::getZQID().value_or("").empty())
        return MAKER_CHANNEL;
    return RaveInterface::isGooglePlusConnected() ? Value(GOOGLE.channel) : Value(nullptr);
}

Value idOnChannel(const Value& channel) {
    if (channel == Value(FACEBOOK.channel))
        return orNull(RaveInterface::getFBUID());
    // A channel other than these two, such as Google's or null, has no id to report and gives
    // "n/a".
    return channel == Value(MAKER_CHANNEL) ? orNull(RaveInterface::getZQID()) : Value("n/a");
}

void onRaveAuthComplete(bool loggedIn, Text error, const Completion<>& onUpdateComplete, Value channel) {
    RaveInterface::getUserProfile();
    Console::info("Rave profile: " + RaveInterface::dumpProfile());
    // A failed login leaves the current player in place. An event is sent only if there is an
    // error text, but the completion runs in either case, so the caller can go on.
    if (!loggedIn) {
        if (!error.empty())
            sendLoginEvent("login_error", {{"channel", channel}, {"error", error}});
        onUpdateComplete();
        return;
    }
    LoginHelper::onLogin(onUpdateComplete);
    // Only the login screen comes without a channel, because the player picks the provider there.
    // It is worked out after success, when the linked accounts can tell.
    if (channel.isNil())
        channel = linkedChannel();
    sendLoginEvent("login", {{"channel", channel}, {"channel_id", idOnChannel(channel)}});
}

void onZQIDAuthComplete(bool success, const Completion<>& onUpdateComplete) {
    if (!success)
        return onUpdateComplete();
    sendLoginEvent("login", {{"channel", MAKER_CHANNEL}});
    LoginHelper::onLogin(onUpdateComplete);
}

void login(const LoginMethod& way, const Completion<>& onUpdateComplete) {
    // Without the social service the chosen way does not matter: the web login replaces each of
    // them and has its own completion handler.
    if (!RaveInterface::isSupported()) {
        ZQIDInterface::startZQIDLoginWebview(
            closure([=](bool success) { onZQIDAuthComplete(success, onUpdateComplete); }));
        return;
    }
    // The flag is read once and captured by value. LowMemory could change while the login is open,
    // and restoreStage() has to run exactly when clearStage() did.
    const bool stageCleared = zerovararivov::VUXLibInterface::LowMemory;
    if (stageCleared)
        GameRoot::GameStage->clearStage();
    const auto onAnswer = [=](bool loggedIn, Text error) {
        Console::info(fmt::format("login callback loggedIn: {} {}", loggedIn, error));
        Console::info(fmt::format("isLoggedIn: {}", LoginHelper::isLoggedInWithRave()));
        // The stage comes back before any dialog is shown or the game is reset for the new player.
        if (stageCleared)
            GameRoot::GameStage->restoreStage();
        if (!loggedIn)
            showFailure(FACEBOOK.provider, error, way.errorKey);
        onRaveAuthComplete(loggedIn, error, onUpdateComplete, way.channel ? Value(way.channel) : Value(nullptr));
    };
    way.logIn(closure([onAnswer](bool loggedIn, const std::string& error) {
        // The answer is handled only after the next frame. The inner closure copies the error
        // text, since the callback's reference need not last that long.
        TimeMan::callAfterNextFrame(closure([=] { onAnswer(loggedIn, error); }));
    }));
}

void startLogin(const LoginMethod& way, const Completion<>& onUpdateComplete) {
    // The completion is also passed for a missing network, so a caller that waits for the login is
    // released even when none was attempted.
    checkNetwork(closure([=] { login(way, onUpdateComplete); }), onUpdateComplete);
}

void logInOrConnect(const LoginMethod& way, const Completion<>& onUpdateComplete) {
    // Only a player without a social login goes through login and reset. One who has it keeps the
    // account and gets the provider linked to it, which needs no switch of player.
    if (!LoginHelper::isLoggedInWithRave())
        return startLogin(way, onUpdateComplete);
    const auto onAnswer = [=](bool connected, Text error) {
        if (!connected)
            showFailure(way.provider, error, way.errorKey);
        onUpdateComplete();
        TitleScreen::updateNotificationStrip();
    };
    checkNetwork(closure([=] { way.connect(closure(onAnswer)); }));
}

// Wraps a completion so that the incentive is asked for when the login ends. The state is checked
// inside the closure because it is the login that may change it. Either way onDone is passed on or
// run, but not both.
Completion<> withFacebookIncentive(const Completion<>& onDone) {
    return closure([onDone] {
        if (LoginHelper::isLoggedIn() && LoginHelper::isFacebookConnected())
            PlayerItems::getAuthenticationIncentive(onDone);
        else
            onDone();
    });
}

void refreshOwnRecord() {
    const Ref<FriendData> self = FriendsList::getSelfData();
    // The map and the strip are updated only if the picture differs from the stored one. A missing
    // picture counts as an empty address.
    if (const std::string picture = LoginHelper::getPictureURL().value_or(""); picture != self->ProfilePictureURL) {
        self->setProfilePic(picture);
        TitleScreen::updateNotificationStrip();
        NewMapManager::update();
    }
    // Name and id are written without a comparison, as they may have changed while the picture
    // stayed the same.
    self->Name = LoginHelper::getLoginName();
    self->FBUID = RaveInterface::getFBUID().value_or("");
    GameRoot::Singleton->updateFriends();
}

void openAccountScreen(const Completion<>& onDone) {
    Console::info("RaveInterface.showAccountScreen");
    // The id is captured as the closure is made, before the account screen can change it, and
    // serves below to tell whether the player is still the same.
    RaveInterface::showAccountScreen(closure([oldId = RaveInterface::getRaveID(), onDone](bool signedOut) {
        RaveInterface::getUserProfile();
        const auto newId = RaveInterface::getRaveID();
        Console::info(fmt::format("RaveInterface.showAccountScreen callback SignedOut: {} oldID: {}newID: {}",
                                  signedOut, oldId.value_or("null"), newId.value_or("null")));
        // Ends the RefreshingData display that showAccountSettingsInternal() began before opening
        // the screen.
        RefreshingData::clear();
        // A different id without a sign-out is treated as a change of player too and gets the full
        // reset. With the same id only the player's own record is brought up to date.
        if (signedOut || newId != oldId)
            LoginHelper::onLogout();
        else
            refreshOwnRecord();
        onDone();
    }));
}

void showAccountSettingsInternal(const Completion<>& onDone) {
    if (!LoginHelper::isLoggedIn()) {
        LoginHelper::startGenericLogin(onDone);
    } else if (RaveInterface::isSupported()) {
        RefreshingData::show();
        // The wait leaves a frame for the RefreshingData display before the account screen opens.
        TimeMan::callAfterNextFrame(closure([onDone] { openAccountScreen(onDone); }));
    } else {
        SimpleTextDialogBase::showBasic("ACCOUNT", "Account settings not available");
    }
}

void disconnectServer() {
    // Server may be null, in which case there is no connection to end.
    if (GameRoot::Singleton->Server)
        GameRoot::Singleton->Server->disconnect();
}

} // namespace

void LoginHelper::startFacebookLogin(Completion<> onDone) {
    logInOrConnect(FACEBOOK, withFacebookIncentive(onDone));
}

void LoginHelper::startGoogleLogin(Completion<> onDone) {
    logInOrConnect(GOOGLE, onDone);
}

void LoginHelper::startGenericLogin(Completion<> onDone) {
    startLogin(LOGIN_SCREEN, onDone);
}

void LoginHelper::showAccountSettings(Completion<> onDone) {
    // The link is tested before the screen opens. A player who already has Facebook gets the plain
    // completion, so the incentive is tied to a link made during this visit.
    checkNetwork(closure(
        [onDone] { showAccountSettingsInternal(isFacebookConnected() ? onDone : withFacebookIncentive(onDone)); }));
}

void LoginHelper::onLogin(Completion<> onUpdateComplete) {
    Console::info("Signed in " + getLoginName());
    // The order matters from here on. The old player's items are saved before updateUser()
    // switches the storage, and they are cleared before init() loads the new player's, so that
    // neither player's data ends up with the other.
    PlayerItems::save();
    LocalStorage::updateUser();
    TournamentEvent::resetTriggerSplashScreenFlag();
    NotificationStrip::clearNotifications();
    PlayerItems::clear();
    FriendsList::clearFriends();
    Settings::updateSettings();
    PlayerItems::init();
    FriendsList::init();
    NewMapManager::closeLevelSummary(true, false);
    NewLevelInNOutDialog::setFirstTimeFirstLevelFlag(false);
    NewMapManager::update(true);
    TitleScreen::updateNotificationStrip();
    // The old player's connection is dropped before the refresh, which also takes over the
    // completion; onLogin() itself does not run it.
    disconnectServer();
    GameRoot::Singleton->refreshAfterSleep(false, true, std::move(onUpdateComplete));
    // The cached friends are applied last, to the list that was cleared and set up again above.
    FriendsList::initFriends(RaveInterface::getCachedGameFriends());
}

void LoginHelper::onLogout() {
    Console::info("Signed out");
    // As in onLogin(), saving comes before the switch of user, or the leaving player's progress
    // would be written for the guest.
    PlayerItems::save();
    LocalStorage::updateUser(true);
    NotificationStrip::clearNotifications();
    Settings::updateSettings();
    FriendsList::clearFriends();
    PlayerItems::clear();
    PlayerItems::init();
    // These three hold state of the leaving player outside PlayerItems, so a logout has to clear
    // them separately.
    PerkBuffManager::clear();
    Achievements::clear();
    Collections::clear();
    Background::setVisibility(true);
    NewMapManager::update(true);
    TitleScreen::updateNotificationStrip();
    disconnectServer();
    // A game still in progress belongs to the player who left, so it is ended and the title screen
    // is shown. With no board, or one whose game is over, the current screen stays.
    if (const auto board = GameRoot::currentBoard(); board && !board->GameOver) {
        board->exitGame(false);
        TitleScreen::showTitleScreen();
    }
}

} // namespace game_lib
