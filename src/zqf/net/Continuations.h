// The callbacks through which the server link answers. A null error means success; an error lasts only for the call.
#pragma once

#include "vux/Message.h"
#include "zqf/Prelude.h"

#include <variant>

namespace zqf {

// The types of error event that the link adds to ErrorEvent's own.
struct NetError {
    // The server's ErrorReply: its message is the text, and its code the error id.
    static constexpr const char* SERVER_ERROR = "ServerError";
    static constexpr const char* MESSAGE_HANDLING_ERROR = "MessageHandlingError";
};

using MessageRef = Ref<msg::Message>;

// Called once with the error, the reply, the request and the HTTP status. Both error and reply may be absent.
using ReplyContinuation = Completion<const ErrorEvent*, const MessageRef&, const MessageRef&, int>;

using SignInContinuation = Completion<const ErrorEvent*, const Ref<msg::SignInReply>&>;

// The notification id of a pushed message, or the request of a reply that no continuation awaits.
using MessageOrigin = std::variant<std::int32_t, MessageRef>;
// Called with no error, the message, its origin and the HTTP status.
using PushHandler = Callback<const ErrorEvent*, const MessageRef&, const MessageOrigin&, int>;

} // namespace zqf
