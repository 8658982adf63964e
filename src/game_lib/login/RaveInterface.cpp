/*
 * Keeps the player's account in one static Profile, read from the sign-in service through the
 * static bridge RaveInst. init starts the service and stores the bridge; adoptBridge then listens
 * for login changes and either takes the service's current user or starts a guest login. Login
 * answers, status events and logout go through setProfileInfo, which rereads the profile and falls
 * back to a local guest record. Code that uses the bridge checks for it first, since it is null
 * until init has been answered and stays null if the service gives none.
 */
#include "game_lib/login/RaveInterface.h"

#include "com/zerovararivov/Rave.h"
#include "game_lib/root/GameRoot.h"
#include "runtime/core/Timer.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

using zerovararivov::Rave;
using zerovararivov::RaveEvent;
using zerovararivov::RaveProviderType;

namespace {

constexpr double GUEST_LOGIN_WAIT_MS = 10000;
// Six hours: 6 * 3600 = 21600.
constexpr int CONTACT_SYNC_SECONDS = 21600;
// getAuthToken writes the token into Profile under this key and dumpProfile takes it out of the
// log by the same key, so the two must agree.
constexpr const char* TOKEN_KEY = "raveAccessToken";
constexpr const char* LOGIN_NOT_SUPPORTED = "Login not supported";

class ConsoleLogger : public zerovararivov::IRaveLogger {
public:
    void write(const std::string& text) override { Console::info(text); }
};

} // namespace

// Waits for the service's next login status, but not for ever. Its timer keeps it alive.
class RaveInterface::GuestWait : public Object {
public:
    explicit GuestWait(Completion<> onLogin) : onLogin(std::move(onLogin)) {
        RaveInst->addEventListener(RaveEvent::LOGIN_STATUS, method(this, &GuestWait::onStatus));
        Timer::once(GUEST_LOGIN_WAIT_MS, method(this, &GuestWait::onTimeout));
    }

private:
    void onStatus() {
        // This wait is for one status. Later ones are left to onLoginStatus, which adoptBridge
        // registered.
        RaveInst->removeEventListener(RaveEvent::LOGIN_STATUS, method(this, &GuestWait::onStatus));
        setProfileInfo();
        finish();
    }

    // The login ends here also when nobody waits for it, as at start, since the profile is found on the way.
    void onTimeout() {
        Console::info("timeout waiting for login event");
        // The timer is not cancelled when a status comes first, so it still fires and must find
        // pending cleared to do nothing more.
        if (!pending)
            return;
        setProfileInfo();
        finish();
    }

    void finish() {
        pending = false;
        onLogin.finish();
    }

    Completion<> onLogin;
    bool pending = true;
};

void RaveInterface::init(const Completion<bool>& onInitted) {
    Console::info("---- RaveInterface init ----");
    // The bridge is stored before adoptBridge runs, which uses it at once. onInitted may come
    // before a guest login has ended, because adoptBridge starts that login without waiting for
    // it. A null bridge gives false.
    const auto onBridge = [onInitted](const Ref<zerovararivov::RaveBase>& bridge) {
        Console::info("Got rave callback");
        RaveInst = bridge;
        if (bridge)
            adoptBridge();
        onInitted(bool(bridge));
    };
    Rave::init(closure(onBridge), serviceSettings(), make<ConsoleLogger>());
}

Value RaveInterface::serviceSettings() {
    return Value::record({
        {"RaveSettings.General.ServerURL", ServerURL},
        {"RaveSettings.General.AllowForceDisconnect", false},
        {"RaveSettings.General.AutoGuestLogin", true},
        {"RaveSettings.General.ApplicationID", ApplicationId},
        {"RaveSettings.General.ConfigUpdateInterval", 0},
        {"RaveSettings.General.LogLevel", "error"},
        {"RaveSettings.General.AutoCrossAppLogin", true},
        {"RaveSettings.General.ThirdPartySource", "zerovararivov"},
        {"RaveSettings.General.PhoneContactsUpdateInterval", "3600"},
        {"RaveSettings.General.AutoInstallConfigUpdates", true},
        {"RaveSettings.General.AutoMergeOnConnect", false},
        {"RaveSettings.General.ContactsUpdateInterval", CONTACT_SYNC_SECONDS},
        {"RaveSettings.General.AutoSyncInterval", CONTACT_SYNC_SECONDS},
        {"RaveSettings.General.AutoSyncFriends", "true"},
        {"RaveSettings.Twitter.ConsumerSecret", TwitterSecret},
        {"RaveSettings.Twitter.ConsumerKey", TwitterKey},
        {"RaveSettings.Twitter.CallbackURL", TwitterCallbackURL},
        {"RaveSettings.Facebook.AlwaysUseLiveContacts", false},
        {"RaveSettings.Facebook.ApplicationId", FacebookAppId},
        {"RaveSettings.Facebook.ReadPermissions", "public_profile,email,user_friends"},
        {"RaveSettings.GooglePlus.ClientID", GoogleClientId},
        {"RaveSettings.Android.UseDialogOverlay", true},
        {"RaveSettings.Android.SkipPermissionChecks", true},
    });
}

void RaveInterface::adoptBridge() {
    // Registered before the guest login below is started, so the status event of that login also
    // reaches onLoginStatus.
    RaveInst->addEventListener(RaveEvent::LOGIN_STATUS, &onLoginStatus);
    try {
        Profile = RaveInst->getCurrentUser();
    } catch (const std::exception&) {
        // A service that is not ready yet has no user, and the guest login follows.
        Profile = nullptr;
    }
    Console::info("Profile = " + dumpProfile());
    if (Profile.isNil())
        loginAsGuest();
    else
        setProfileInfo();
}

bool RaveInterface::isSupported() {
    return Rave::isSupported();
}

// No profile counts as a guest, and a linked account outweighs the flag. A profile with isGuest
// true and a facebookId gives false; the local record from makeGuestProfile has the flag and no
// linked id, so it gives true.
bool RaveInterface::isGuest() {
    if (Profile.isNil())
        return true;
    const bool linked =
        Profile["facebookId"].toBool() || Profile["thirdPartyId"].toBool() || Profile["googlePlusId"].toBool();
    return !linked && Profile["isGuest"].toBool();
}

// A null field gives an empty optional, which callers can tell apart from an empty text.
RaveInterface::OptionalText RaveInterface::profileText(std::string_view key) {
    return Profile[key].isNil() ? OptionalText() : Profile[key].toString();
}

// Replaces Profile as a side effect, so a local guest record lasts until the next call made with a
// bridge. Without a bridge the stored Profile is returned as it is.
Value RaveInterface::getUserProfile() {
    if (RaveInst) {
        Profile = RaveInst->getCurrentUser();
        Console::info("---- Rave user profile ----\n" + dumpProfile());
    }
    return Profile;
}

std::string RaveInterface::dumpProfile() {
    if (!Profile.isRecord())
        return "null";
    // The token is removed from a copy, since the live profile has to keep it.
    const Value shown = Profile.deepCopy();
    shown.remove(TOKEN_KEY);
    return Util::dumpObject(shown);
}

// Leaves Profile filled whatever happens: with the service's user, with what was stored if there
// is no bridge, or else with the guest record.
void RaveInterface::setProfileInfo() {
    if (!getUserProfile().isNil()) {
        Console::info("Got a profile " + dumpProfile());
        return;
    }
    Console::info("Didn't get a profile");
    makeGuestProfile();
}

void RaveInterface::makeGuestProfile() {
    Profile = Value::record({{"isGuest", true}, {"raveId", "0"}});
}

void RaveInterface::onLoginStatus(const RaveEvent& event) {
    Console::info(fmt::format("Rave LoginStatus {} {}", event.isLoggedIn, event.error));
    setProfileInfo();
    const auto& root = GameRoot::Singleton;
    // Signs in to the game server again only if a first attempt was made, none is running and no
    // session exists. The first sign-in is not started from here.
    if (event.isLoggedIn && root && !root->SigningIn && root->AttemptedInitialServerSignIn &&
        !GameRoot::hasServerSession())
        root->ensureSignedIn();
}

void RaveInterface::getAuthToken(Completion<const OptionalText&> onComplete) {
    if (!RaveInst)
        return onComplete(std::nullopt);
    // The error text decides the outcome: with one, the caller gets no token and the stored one is
    // set to null. The record check is needed because there may be no profile to write into.
    RaveInst->getAccessToken(closure([onComplete](Text token, Text error) {
        if (Profile.isRecord())
            Profile.set(TOKEN_KEY, error.empty() ? Value(token) : Value(nullptr));
        onComplete(error.empty() ? OptionalText(token) : std::nullopt);
    }));
}

// True means that the service gave a token without an error. An empty token counts the same as
// none.
void RaveInterface::verifyLoginAuth(Completion<bool> onComplete) {
    getAuthToken(closure([onComplete](const OptionalText& token) { onComplete(!token.value_or("").empty()); }));
}

void RaveInterface::showLoginScreen(OnOutcome onComplete) {
    if (!RaveInst)
        return onComplete(false, LOGIN_NOT_SUPPORTED);
    RaveInst->showLoginScene(closure([onComplete = std::move(onComplete)](bool loggedIn, Text error) {
        // Read again before the caller is told, after a failed login too, so that the callback
        // finds the current account in Profile.
        setProfileInfo();
        onComplete(loggedIn, error);
    }));
}

void RaveInterface::loginWithFacebook(OnOutcome onComplete) {
    Console::info("RaveInterface: loginWithFacebook");
    // Kept as a closure so that it can run now or after init. If init brings no bridge,
    // loginWithProvider answers with the not supported error, so the caller still gets its answer.
    const auto logIn = [onComplete = std::move(onComplete)] {
        loginWithProvider(RaveProviderType::Facebook, onComplete);
    };
    if (RaveInst)
        logIn();
    else
        init(closure(logIn));
}

// Unlike the Facebook login, this does not start the service when it is missing but fails at once.
void RaveInterface::loginWithGoogle(OnOutcome onComplete) {
    loginWithProvider(RaveProviderType::GooglePlus, std::move(onComplete));
}

void RaveInterface::loginWithProvider(const RaveProviderType& provider, OnOutcome onComplete) {
    if (!RaveInst)
        return onComplete(false, LOGIN_NOT_SUPPORTED);
    const auto onAnswer = [name = provider.string, onComplete = std::move(onComplete)](bool loggedIn, Text error) {
        Console::info(fmt::format("Got {} Login complete callback: {} {}", name, loggedIn, error));
        setProfileInfo();
        onComplete(loggedIn, error);
    };
    RaveInst->loginWithProvider(provider, closure(onAnswer));
}

void RaveInterface::connectToFacebook(OnOutcome onComplete) {
    Console::info("RaveInterface: connectToFacebook");
    connectToProvider(RaveProviderType::Facebook, std::move(onComplete));
}

void RaveInterface::connectToGooglePlus(OnOutcome onComplete) {
    Console::info("RaveInterface: connectToGooglePlus");
    connectToProvider(RaveProviderType::GooglePlus, std::move(onComplete));
}

// The callback goes straight to the service, so unlike a login this does not reread Profile before
// the caller is told.
void RaveInterface::connectToProvider(const RaveProviderType& provider, OnOutcome onComplete) {
    if (!RaveInst)
        return onComplete(false, "connect not supported");
    RaveInst->connectToProvider(provider, std::move(onComplete));
}

bool RaveInterface::isFacebookConnected() {
    return RaveInst && RaveInst->isProviderReady(RaveProviderType::Facebook);
}

bool RaveInterface::isGooglePlusConnected() {
    return RaveInst && RaveInst->isProviderReady(RaveProviderType::GooglePlus);
}

void RaveInterface::showAccountScreen(Completion<bool> onDone) {
    if (!RaveInst)
        return onDone(false);
    RaveInst->showAccountScene(closure([onDone](bool canceled) {
        // Whether a user is left when the screen closes decides the outcome. The canceled flag is
        // only logged.
        const Value userId = RaveInst->getCurrentUser()["raveId"];
        Console::info(fmt::format("showAccountScreen:innerDone canceled {} user {} guest {}", canceled,
                                  userId.toString(), isGuest()));
        if (userId.toBool()) {
            setProfileInfo();
            onDone(false);
        } else {
            // The old account is dropped before the guest login, which may take a while, and
            // onDone(true) waits for that login to end.
            Profile = nullptr;
            loginAsGuest(closure([onDone] { onDone(true); }));
        }
    }));
}

// Takes one of three ways. Without a bridge it makes the local guest record and answers at once.
// With AutoGuestLogin off it asks the service to log in. With it on, a guest user already there
// finishes at once, while no user or a linked one leads to a GuestWait, which ends at the next
// status or after ten seconds.
void RaveInterface::loginAsGuest(Completion<> onLogin) {
    const auto finish = [onLogin] {
        setProfileInfo();
        onLogin();
    };
    if (!RaveInst) {
        makeGuestProfile();
        onLogin();
    } else if (!AutoGuestLogin) {
        RaveInst->loginAsGuest(closure(finish));
    } else {
        // Stored first because isGuest judges Profile and not the service's user.
        Profile = RaveInst->getCurrentUser();
        if (!Profile.isNil() && isGuest())
            finish();
        else
            make<GuestWait>(onLogin);
    }
}

void RaveInterface::logout() {
    // Cleared first, so that without a bridge setProfileInfo finds nothing and makes a guest
    // record instead of keeping the old account.
    Profile = nullptr;
    if (RaveInst)
        RaveInst->logout();
    setProfileInfo();
}

void RaveInterface::getAndroidPermissions(OnOutcome onComplete) {
    if (!RaveInst)
        return onComplete(false, LOGIN_NOT_SUPPORTED);
    RaveInst->checkCrossAppLoginPermissions(std::move(onComplete));
}

} // namespace game_lib
