// The session with the game server: its credentials, its id and key, and the table of the messages that may travel.
#pragma once

#include "zqf/net/AbstractConnection.h"

#include <unordered_map>

namespace zqf {

struct MessageDecodeEntry {
    const msg::MessageKind* MessageClass = nullptr;
    PushHandler MessageHandler;
};

using PushHandlers = std::map<const msg::MessageKind*, PushHandler>;

class ServerConnection : public Object {
public:
    using Credential = std::optional<std::string>;

    explicit ServerConnection(std::string url);

    // Signs in with Facebook.
    void connect(Credential fbuid, int authTime, Credential authKey, Credential accessToken,
                 SignInContinuation continuation);
    // Signs in again with the credentials in hand.
    virtual void reconnect(SignInContinuation continuation);
    // Requests that the transport already has still complete.
    void disconnect();
    void switchToPostPoll();

    void sendMessage(const MessageRef& message, ReplyContinuation continuation = {});
    void clearNotification(int id);

    std::uint32_t getSessionID() const { return SessionID; }
    std::uint32_t getSessionKey() const { return SessionKey; }

    void addManualMessage(const msg::MessageKind& kind, std::string_view qualifiedName, int typeId,
                          const PushHandlers& handlers = {});
    // Registers the kind of each of the envelope's fields under the field's number.
    void addProtocol(const msg::MessageKind& envelope, const PushHandlers& handlers = {});
    // 0 for a kind that is not registered.
    int typeIdOf(const msg::MessageKind& kind) const;
    // Null for an id that is not registered.
    const MessageDecodeEntry* entryOf(int typeId) const;

    bool Connected = false;
    // Makes every request fail as a network error, without any traffic.
    bool SimulateNoNet = false;

    Credential FBUID;
    int AuthTime = 0;
    Credential AuthKey;
    Credential AccessToken;

    Credential ZQIDUser;
    Credential ZQIDEmail;
    Credential ZQIDAuth;

    Credential RaveID;
    Credential RaveAuth;
    Credential RaveEmail;
    Credential OldRaveID;
    bool Guest = false;
    bool CreateGuestAccount = false;

protected:
    // The continuation gets the next sign-in's outcome once, along with all others that wait for it.
    void awaitSignIn(SignInContinuation continuation);
    void resetSession();

    std::string PostURL;
    Ref<AbstractConnection> ConnectionImp;

private:
    friend class PostPollConnection;

    void onSignIn(const ErrorEvent* error, const MessageRef& message);
    void acceptSignIn(const msg::SignInReply& reply);
    void setSession(std::uint32_t id, std::uint32_t key);
    Ref<AbstractConnection> makePostPollConnection();
    void addToMessageList(int typeId, MessageDecodeEntry entry);

    std::uint32_t SessionID = 0;
    std::uint32_t SessionKey = 0;
    std::vector<SignInContinuation> SignInReplyContinuations;
    // Set from a disconnect to the next sign-in, so that a late reply cannot bring the session back.
    bool signInAbandoned = false;

    std::unordered_map<std::string, int> MessageNameMap;
    std::vector<MessageDecodeEntry> MessageIDList;
};

} // namespace zqf
