/*
 * Finds the kind of reply to a request, first in a short table of exceptions and then by name
 * among all kinds.
 */
#include "vux/ReplyKinds.h"

#include "vux/Schema.h"
#include "vux/messages/Protocol.h"

namespace msg {
namespace {

// Every other reply is named after its request.
constexpr std::pair<const MessageKind*, const MessageKind*> IRREGULAR_REPLIES[] = {
    {&BatchRequest::KIND, &BatchReply::KIND},
    {&DebugCommand::KIND, &GetPlayerInfoReply::KIND},
    {&GoogleProductPurchased::KIND, &GetPlayerInfoReply::KIND},
    {&UpdateAchievement::KIND, &GetAchievementsReply::KIND},
};

} // namespace

const MessageKind* replyKindOf(const MessageKind& request) {
    for (const auto& [asked, reply] : IRREGULAR_REPLIES) {
        // Kinds are compared by address, so the request must be the KIND object itself, not a
        // copy.
        if (asked == &request)
            return reply;
    }
    // A request named "Foo" is matched with a kind named exactly "FooReply".
    const std::string name = std::string(request.name) + "Reply";
    for (const MessageKind* kind : allKinds()) {
        if (kind->name == name)
            return kind;
    }
    return nullptr;
}

} // namespace msg
