// What a bridge to the social sign-in service offers. Profiles and contacts are records; an empty error means none.
#pragma once

#include "game_lib/Prelude.h"

namespace zerovararivov {

// There are only these four, and they are told apart by address.
class RaveProviderType {
public:
    // Only declared here, since the class is still incomplete inside its own body; the definitions
    // follow it.
    static const RaveProviderType Facebook;
    static const RaveProviderType GooglePlus;
    static const RaveProviderType Twitter;
    static const RaveProviderType RarAruvu;

    // A copy would have the same name but another address, and so would match none of the four.
    RaveProviderType(const RaveProviderType&) = delete;

    // Does not own its characters; the literals given below last as long as the program.
    const std::string_view string;

private:
    // Private, so no other code can make a fifth provider.
    constexpr explicit RaveProviderType(std::string_view name) : string(name) {}
};

// Inline gives the whole program one object for each provider, however many sources include this
// header. Comparing addresses depends on that.
inline const RaveProviderType RaveProviderType::Facebook{"Facebook"};
// The text differs from the identifier here, which matters to code that passes or compares the
// string.
inline const RaveProviderType RaveProviderType::GooglePlus{"Google+"};
inline const RaveProviderType RaveProviderType::Twitter{"Twitter"};
inline const RaveProviderType RaveProviderType::RarAruvu{"RarAruvu"};

class IRaveLogger : public Object {
public:
    virtual void write(const std::string& text) = 0;
};

// Some calls return their answer directly and others hand it to a completion: isProviderReady
// returns a bool, while checkProviderReadiness reports an outcome with an error. Text is a
// reference, so an implementation that answers later must copy what it still needs. A Provider may
// be kept, as the four objects are never destroyed before the program ends.
class IRave {
public:
    using Text = const std::string&;
    using Provider = const RaveProviderType&;
    // Takes the method's name, its arguments and the response id.
    using NativeCall = Callback<const Value::List&>;
    // The second argument of each is the error.
    using OnOutcome = Completion<bool, Text>;
    using OnToken = Completion<Text, Text>;
    using OnContacts = Completion<const Value&, Text>;

    // IRave is not an Object, so it needs its own virtual destructor to be deleted through this
    // type.
    virtual ~IRave() = default;

    virtual NativeCall contextCallFunc() = 0;
    virtual void showLoginScene(OnOutcome onComplete) = 0;
    virtual void loginAsGuest(OnOutcome onComplete) = 0;
    virtual void loginWithProvider(Provider provider, OnOutcome onComplete) = 0;
    virtual bool isLoggedIn() = 0;
    virtual void showAccountScene(Completion<bool> onComplete) = 0;
    virtual void logout() = 0;
    virtual void checkProviderReadiness(Provider provider, OnOutcome onComplete) = 0;
    virtual bool isProviderReady(Provider provider) = 0;
    virtual void connectToProvider(Provider provider, OnOutcome onComplete) = 0;
    virtual bool handleOpenURL(Text address, Text source) = 0;
    // The type is in the name because, among overloads, a string literal would convert to bool
    // rather than to std::string.
    virtual void setSettingString(Text key, Text value) = 0;
    virtual void setSettingBoolean(Text key, bool value) = 0;
    virtual void setSettingInteger(Text key, std::int32_t value) = 0;
    virtual Value getCurrentUser() = 0;
    virtual Value getUser(Text raveId) = 0;
    virtual void updateUser(Text raveId, Completion<Text> onUpdated) = 0;
    virtual void getAccessToken(OnToken onComplete) = 0;
    virtual Value contactsGetThisApp() = 0;
    virtual void contactsUpdateThisApp(Completion<Text> onUpdated) = 0;
    virtual void getFacebookFriends(OnContacts onComplete) = 0;
    virtual void getFacebookInvitableFriends(OnContacts onComplete) = 0;
    virtual void sendFacebookRequest(const std::vector<std::string>& facebookIds, Text title, Text message,
                                     Completion<Text> onResult) = 0;
    virtual void processIncomingFacebookRequest(Text requestId, Completion<const Value&> onResult) = 0;
    virtual void checkCrossAppLoginPermissions(OnOutcome onComplete) = 0;
};

} // namespace zerovararivov
