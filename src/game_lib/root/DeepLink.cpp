/*
 * Takes a link apart once, on construction; value() later looks only in the query map built there.
 * Command and name stay as they stand in the link, and just the query is decoded.
 */
#include "game_lib/root/DeepLink.h"

namespace game_lib {

namespace {

// Plus signs turn into spaces before the percent decoding; the other way round, an encoded plus
// (%2B) would end up as a space.
std::string formDecode(std::string_view text) {
    return urlDecode(replaceAll(text, "+", " "));
}

} // namespace

DeepLink::DeepLink(std::string_view address) {
    const std::vector<std::string> parts = split(withoutScheme(address), "?");
    const std::vector<std::string> path = split(parts[0], "/");
    command = path[0];
    if (path.size() > 1)
        name = path[1];
    if (parts.size() < 2 || parts[1].empty())
        return;
    for (const std::string& pair : split(parts[1], "&")) {
        // The first equals sign divides, so a=b=c gives a the value b=c.
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            throw Error("the query is no list of name=value pairs");
        query[formDecode(pair.substr(0, equals))] = formDecode(pair.substr(equals + 1));
    }
}

std::string_view DeepLink::withoutScheme(std::string_view address) {
    constexpr std::string_view MARK = "://";
    const size_t mark = address.find(MARK);
    return mark == std::string_view::npos ? address : address.substr(mark + MARK.size());
}

std::string DeepLink::value(const std::string& key) const {
    if (query.empty())
        throw Error("the link needs a query with \"" + key + "\"");
    const auto found = query.find(key);
    return found == query.end() ? "" : found->second;
}

} // namespace game_lib
