// The bridge for a platform without the social service's extension: nothing happens, and no callback is ever called.
// A platform that has the extension derives its own bridge and puts it in `This` before `init`.
#pragma once

#include "com/zerovararivov/RaveBase.h"

namespace zerovararivov {

// Requests here drop their callbacks and queries give a fixed false or null, so a caller must not
// use a completion to move the game on. A derived bridge overrides what its platform can do and
// inherits these empty answers for the rest.
class Rave : public RaveBase {
protected:
    // The constructor of Rave has to be public for make, yet only Rave and its subclasses can name
    // this type. The explicit default constructor also stops an outsider from passing {} in its
    // place.
    struct Key {
        explicit Key() = default;
    };

public:
    // Null until init runs or a platform sets its own bridge.
    static inline Ref<Rave> This;

    Rave(Key, Ref<IRaveLogger> writer) : RaveBase(std::move(writer)) {}

    // The empty NativeCall of this class tests as false, so the answer stays false even after
    // init. Testing This first lets the question be asked before init.
    static bool isSupported() { return This && This->contextCallFunc(); }

    // Answers before it returns.
    static void init(const Callback<const Ref<RaveBase>&>& onInit, const Value& settings,
                     const Ref<IRaveLogger>& writer = {}) {
        // A bridge that is already in place is kept, so a platform's own bridge survives and a
        // second init only configures it again. The new object gets the writer through its
        // constructor, an existing one only through configure.
        if (!This)
            This = make<Rave>(Key(), writer);
        This->configure(settings, writer);
        // Runs after configure, so the callback receives a bridge that has its settings.
        onInit(This);
    }

    NativeCall contextCallFunc() override { return {}; }
    void showLoginScene(OnOutcome) override {}
    void loginAsGuest(OnOutcome) override {}
    void loginWithProvider(Provider, OnOutcome) override {}
    bool isLoggedIn() override { return false; }
    void showAccountScene(Completion<bool>) override {}
    void logout() override {}
    void checkProviderReadiness(Provider, OnOutcome) override {}
    bool isProviderReady(Provider) override { return false; }
    void connectToProvider(Provider, OnOutcome) override {}
    bool handleOpenURL(Text, Text) override { return false; }
    void setSettingString(Text, Text) override {}
    void setSettingBoolean(Text, bool) override {}
    void setSettingInteger(Text, std::int32_t) override {}
    Value getCurrentUser() override { return nullptr; }
    Value getUser(Text) override { return nullptr; }
    void updateUser(Text, Completion<Text>) override {}
    void getAccessToken(OnToken) override {}
    Value contactsGetThisApp() override { return nullptr; }
    void contactsUpdateThisApp(Completion<Text>) override {}
    void getFacebookFriends(OnContacts) override {}
    void getFacebookInvitableFriends(OnContacts) override {}
    void sendFacebookRequest(const std::vector<std::string>&, Text, Text, Completion<Text>) override {}
    void processIncomingFacebookRequest(Text, Completion<const Value&>) override {}
    void checkCrossAppLoginPermissions(OnOutcome) override {}

protected:
    virtual void configure(const Value& /*settings*/, const Ref<IRaveLogger>& /*writer*/) {}
};

} // namespace zerovararivov
