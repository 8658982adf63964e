/*
 * Answers the game's social sign-in calls from values that a test sets. A request goes out through
 * `contextInvokeWaitResponse` and arrives in `onNativeCall`, which records it and later sends back
 * its response id; that runs the closure waiting for it. Results such as the user, the token and
 * the login error are read at that point.
 */
#include "rig/SocialBridge.h"

#include "game_lib/login/RaveInterface.h"
#include "runtime/core/Timer.h"

namespace rig {

Ref<SocialBridge> SocialBridge::install() {
    const auto bridge = make<SocialBridge>();
    This = bridge;
    game_lib::RaveInterface::init();
    return bridge;
}

void SocialBridge::onNativeCall(const Value::List& call) {
    calls.push_back(call);
    // The response id is the last item of the call and is copied, because the call itself may be
    // gone when the timer fires.
    if (!silent)
        Timer::once(1, closure(this, [this, id = call.back().toString()] { onContextStatusEvent(id, "{}"); }));
}

void SocialBridge::logIn(Text methodName, const OnOutcome& onComplete) {
    contextInvokeWaitResponse(methodName, {}, closure(this, [this, onComplete] {
                                  // The user changes before the outcome is told, so the callback
                                  // already sees the new one. A failed login keeps the old user.
                                  if (loginError.empty())
                                      user = nextUser;
                                  onComplete(loginError.empty(), loginError);
                              }));
}

void SocialBridge::loginWithProvider(Provider provider, OnOutcome onComplete) {
    // The provider counts as ready from the moment of the call, before the login is answered.
    if (loginError.empty())
        linked.insert(provider.string);
    logIn("loginWithProvider", onComplete);
}

void SocialBridge::connectToProvider(Provider provider, OnOutcome onComplete) {
    loginWithProvider(provider, std::move(onComplete));
}

void SocialBridge::showAccountScene(Completion<bool> onComplete) {
    // The account screen reports false whatever happens, but it still passes through `logIn` and
    // so can change the user.
    logIn("showAccountScene", closure([onComplete] { onComplete(false); }));
}

void SocialBridge::getAccessToken(OnToken onComplete) {
    contextInvokeWaitResponse("getAccessToken", {}, closure(this, [this, onComplete] { onComplete(token, ""); }));
}

void SocialBridge::updateUser(Text raveId, Completion<Text> onUpdated) {
    contextInvokeWaitResponse("updateUser", {raveId}, closure([onUpdated] { onUpdated(""); }));
}

void SocialBridge::contactsUpdateThisApp(Completion<Text> onUpdated) {
    contextInvokeWaitResponse("contactsUpdateThisApp", {}, closure([onUpdated] { onUpdated(""); }));
}

} // namespace rig
