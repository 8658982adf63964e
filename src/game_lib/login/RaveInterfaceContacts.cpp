// Other people at the social service, and its web interface.
#include "game_lib/login/RaveInterface.h"

#include "game_lib/settings/GameSettings.h"
#include "runtime/core/Json.h"
#include "runtime/net/UrlLoader.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

// Answers later with the reply's text, or with null after an IO or security error. The listener
// holds the loader as a plain pointer, since a Ref kept in the loader's own listener would form a
// cycle.
void fetchText(const UrlRequest& request, const RaveInterface::OnValue& onComplete) {
    const auto loader = make<UrlLoader>();
    loader->addEventListener(Event::COMPLETE, closure([from = loader.get(), onComplete] { onComplete(from->text()); }));
    for (const char* failure : {ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR})
        loader->addEventListener(failure, closure([onComplete] { onComplete(nullptr); }));
    loader->load(request);
}

// A failed load arrives as null and stays null. Text that does not parse also becomes null, so a
// caller cannot tell the two apart except by the log.
Value parseReply(const Value& text) {
    try {
        return text.isNil() ? text : parseJson(text.toString());
    } catch (const Error&) {
        Console::info("Invalid json data passed for return.");
        return nullptr;
    }
}

} // namespace

// Asks the service to refresh its contacts and then hands over its list, the same one
// getCachedGameFriends gives without a refresh. A guest gets an empty list and no request is made.
void RaveInterface::getGameFriends(OnValue onComplete) {
    if (!RaveInst || isGuest())
        return onComplete(Value::list());
    RaveInst->contactsUpdateThisApp(closure([onComplete] { onComplete(RaveInst->contactsGetThisApp()); }));
}

Value RaveInterface::getCachedGameFriends() {
    return RaveInst ? RaveInst->contactsGetThisApp() : Value::list();
}

// Depends on the Facebook id in Profile as it was last read. Without one the answer is an empty
// list, not null.
void RaveInterface::getFacebookFriends(OnValue onComplete) {
    if (!RaveInst || !Profile["facebookId"].toBool())
        return onComplete(Value::list());
    RaveInst->getFacebookFriends(closure([onComplete](const Value& contacts) { onComplete(contacts); }));
}

void RaveInterface::getFacebookInvitableFriends(OnValue onComplete) {
    if (!RaveInst || !Profile["facebookId"].toBool())
        return onComplete(Value::list());
    RaveInst->getFacebookInvitableFriends(closure([onComplete](const Value& contacts) { onComplete(contacts); }));
}

void RaveInterface::getUser(Text raveId, Completion<const Value&, Text> onComplete) {
    // A null entry does not count as cached, so a user who was not found is asked for again next
    // time.
    if (const auto cached = UserCache.find(raveId); cached != UserCache.end() && !cached->second.isNil())
        return onComplete(cached->second, raveId);
    if (!RaveInst)
        return onComplete(nullptr, raveId);
    // The id is copied because raveId is a reference that may be gone when the answer comes.
    const auto onUpdated = [id = std::string(raveId), onComplete](Text error) {
        // The service's stored user is taken even when the update failed, so an error can still
        // come with a user, who is then cached and passed on.
        const Value user = UserCache[id] = RaveInst->getUser(id);
        if (user.isNil() || !error.empty()) {
            Console::info(fmt::format("RAVE: Error acquiring user information for id ({}).", id));
            Console::info("Code: " + (error.empty() ? "NO ERROR FOUND" : error));
        }
        onComplete(user, id);
    };
    RaveInst->updateUser(raveId, closure(onUpdated));
}

void RaveInterface::getUsers(std::vector<std::string> raveIds, OnValue onComplete) {
    std::erase(raveIds, std::string());
    const Value users = Value::record();
    // Answered here because with no requests the count below would never be brought down to zero.
    if (raveIds.empty())
        return onComplete(users);
    // The count is set before the first request, since cached users answer inside the loop. For
    // the ids "", "7" and "9" the empty one is erased and the count is 2; a cached "7" brings it
    // to 1 at once, and the answer for "9" brings it to 0 and ends the call. Users not found are
    // counted but left out of the record.
    const auto onUser = closure([users, onComplete, outstanding = raveIds.size()](const Value& user, Text id) mutable {
        if (!user.isNil())
            users.set(id, user);
        if (--outstanding == 0)
            onComplete(users);
    });
    for (const std::string& id : raveIds)
        getUser(id, onUser);
}

void RaveInterface::processIncomingFacebookRequest(Text requestId, OnValue onComplete) {
    if (!RaveInst)
        return onComplete(nullptr);
    RaveInst->processIncomingFacebookRequest(requestId, std::move(onComplete));
}

void RaveInterface::sendFacebookRequest(Text, const std::vector<std::string>& facebookIds, Text title, Text message,
                                        OnValue onComplete) {
    if (!RaveInst)
        return onComplete(nullptr);
    RaveInst->sendFacebookRequest(facebookIds, title, message,
                                  closure([onComplete](Text result) { onComplete(result); }));
}

void RaveInterface::restCall(OnValue onComplete, Text path, const Headers& headers, const Value& body, Text httpMethod,
                             Text version, Text host) {
    const std::string url = "https://" + host + version + path;
    // A GET goes through the game server's proxy, as a POST whose JSON holds the target url. The
    // body is not sent in that case. Otherwise a null body is sent as empty text, not as the JSON
    // word null.
    if (httpMethod == "GET")
        restPost(onComplete, GameSettings::ServerRootURL + "/proxy_post", headers,
                 toJson(Value::record({{"url", url}})));
    else
        restPost(onComplete, url, headers, body.isNil() ? "" : toJson(body));
}

void RaveInterface::restPost(OnValue onComplete, Text url, const Headers& headers, Text jsonText) {
    fetchText({url, "POST", Bytes(jsonText.begin(), jsonText.end()), "application/json", headers},
              closure([onComplete](const Value& text) { onComplete(parseReply(text)); }));
}

void RaveInterface::raveAPIRestCall(Text api, OnValue onComplete) {
    UrlRequest request;
    request.url = fmt::format("https://{}{}/{}", RestHost, REST_VERSION, api);
    // The text is passed on unparsed, unlike in restPost.
    fetchText(request, onComplete);
}

} // namespace game_lib
