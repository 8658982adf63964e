// The game's only door to the social sign-in service. Until `init`, every operation answers at once that there is none.
#pragma once

#include "com/zerovararivov/RaveBase.h"

namespace game_lib {

class RaveInterface {
public:
    using Text = const std::string&;
    using OptionalText = std::optional<std::string>;
    using OnValue = Completion<const Value&>;
    // With the service's error text, which is empty for none.
    using OnOutcome = zerovararivov::IRave::OnOutcome;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    RaveInterface() = delete;

    // Settings, which a build that has the service fills in before `init`.
    static inline std::string ServerURL;
    static inline std::string RestHost;
    static inline std::string ApplicationId;
    static inline std::string TwitterSecret;
    static inline std::string TwitterKey;
    static inline std::string TwitterCallbackURL;
    static inline std::string FacebookAppId;
    static inline std::string GoogleClientId;
    // A guest login waits for the service to log in by itself, instead of asking it to.
    static inline bool AutoGuestLogin = true;

    // The player's account: RaveInterface.cpp
    static void init(const Completion<bool>& onInitted = {});
    static bool isInitialized() { return bool(RaveInst); }
    static bool isSupported();
    static bool isLoggedIn() { return RaveInst && RaveInst->isLoggedIn(); }
    static bool isGuest();
    static OptionalText getRaveID() { return profileText("raveId"); }
    static OptionalText getDisplayName() { return profileText("displayName"); }
    static OptionalText getProfilePicURL() { return profileText("pictureURL"); }
    static OptionalText getFBUID() { return profileText("facebookId"); }
    static OptionalText getGplusID() { return profileText("googlePlusId"); }
    static OptionalText getZQID() { return profileText("thirdPartyId"); }
    static OptionalText getEmail() { return profileText("email"); }
    // Reads it anew from the service. Null when there is none.
    static Value getUserProfile();
    // For the log: it leaves the access token out.
    static std::string dumpProfile();
    static void getAuthToken(Completion<const OptionalText&> onComplete);
    static void verifyLoginAuth(Completion<bool> onComplete);

    static void showLoginScreen(OnOutcome onComplete);
    static void loginWithFacebook(OnOutcome onComplete);
    static void loginWithGoogle(OnOutcome onComplete);
    static void connectToFacebook(OnOutcome onComplete);
    static void connectToGooglePlus(OnOutcome onComplete);
    static bool isFacebookConnected();
    static bool isGooglePlusConnected();
    // The callback is told whether the player signed out.
    static void showAccountScreen(Completion<bool> onDone);
    static void loginAsGuest(Completion<> onLogin = {});
    static void makeGuestProfile();
    static void logout();
    static void getAndroidPermissions(OnOutcome onComplete);

    // Other people, and the service's web interface: RaveInterfaceContacts.cpp
    static void getGameFriends(OnValue onComplete);
    static Value getCachedGameFriends();
    static void getFacebookFriends(OnValue onComplete);
    static void getFacebookInvitableFriends(OnValue onComplete);
    static void getUser(Text raveId, Completion<const Value&, Text> onComplete);
    // Answers with a record of the users found, by id.
    static void getUsers(std::vector<std::string> raveIds, OnValue onComplete);
    static void processIncomingFacebookRequest(Text requestId, OnValue onComplete);
    static void sendFacebookRequest(Text type, const std::vector<std::string>& facebookIds, Text title, Text message,
                                    OnValue onComplete);
    static void sendLifeRequestAcceptedNotification(Text, Text, const Completion<bool>& onSent = {}) { onSent(false); }
    static void sendFacebookBrag(Text, Text, Text, Text, const Completion<bool>& onSent = {}) { onSent(false); }

protected:
    static constexpr const char* REST_VERSION = "/v5";

    // These two answer with the parsed reply, or null.
    static void restCall(OnValue onComplete, Text path, const Headers& headers = {}, const Value& body = {},
                         Text httpMethod = "POST", Text version = REST_VERSION, Text host = RestHost);
    static void restPost(OnValue onComplete, Text url, const Headers& headers, Text jsonText);
    // Answers with the reply's text, or null.
    static void raveAPIRestCall(Text api, OnValue onComplete);

private:
    class GuestWait;

    static OptionalText profileText(std::string_view key);
    static Value serviceSettings();
    static void adoptBridge();
    static void setProfileInfo();
    static void onLoginStatus(const zerovararivov::RaveEvent& event);
    static void loginWithProvider(const zerovararivov::RaveProviderType& provider, OnOutcome onComplete);
    static void connectToProvider(const zerovararivov::RaveProviderType& provider, OnOutcome onComplete);

    static inline Ref<zerovararivov::RaveBase> RaveInst;
    static inline Value Profile = nullptr;
    static inline std::map<std::string, Value> UserCache;
};

} // namespace game_lib
