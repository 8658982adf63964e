// Which kind of message answers which request.
#pragma once

namespace msg {

struct MessageKind;

// Null for a request that has no reply of its own and takes whatever the server answers.
const MessageKind* replyKindOf(const MessageKind& request);

} // namespace msg
