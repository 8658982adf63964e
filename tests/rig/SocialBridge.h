// A social sign-in service that answers from a test's script, a frame after each call and by its response id.
#pragma once

#include "com/zerovararivov/Rave.h"

#include <set>

namespace rig {

using namespace runtime;

class SocialBridge : public zerovararivov::Rave {
public:
    SocialBridge() : Rave(Key(), nullptr) {}

    // Makes the service supported, with a guest as its user, and initialises the game's adapter.
    static Ref<SocialBridge> install();

    using Rave::contextInvokeWaitResponse;
    using Rave::onContextStatusEvent;

    NativeCall contextCallFunc() override { return method(this, &SocialBridge::onNativeCall); }
    void showLoginScene(OnOutcome onComplete) override { logIn("showLoginScene", onComplete); }
    void loginWithProvider(Provider provider, OnOutcome onComplete) override;
    void connectToProvider(Provider provider, OnOutcome onComplete) override;
    void showAccountScene(Completion<bool> onComplete) override;
    void getAccessToken(OnToken onComplete) override;
    void contactsUpdateThisApp(Completion<Text> onUpdated) override;
    void updateUser(Text raveId, Completion<Text> onUpdated) override;
    Value getUser(Text raveId) override { return users[raveId].deepCopy(); }
    bool isLoggedIn() override { return !user.isNil(); }
    bool isProviderReady(Provider provider) override { return linked.contains(provider.string); }
    Value getCurrentUser() override { return user.deepCopy(); }
    Value contactsGetThisApp() override { return contacts; }

    Value user = Value::record({{"raveId", "guest"}, {"isGuest", true}});
    // Who the user is after the next login or account screen.
    Value nextUser;
    Value contacts = Value::list();
    // The other users that the service knows, by id.
    Value users = Value::record();
    std::string token = "token-1";
    // Makes logins fail.
    std::string loginError;
    // Calls are recorded and never answered.
    bool silent = false;
    // Each is the method's name, its arguments and the response id.
    std::vector<Value::List> calls;

private:
    void onNativeCall(const Value::List& call);
    void logIn(Text methodName, const OnOutcome& onComplete);

    std::set<std::string_view> linked;
};

} // namespace rig
