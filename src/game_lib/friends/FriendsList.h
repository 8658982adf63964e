// The player's friends.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class FriendData;

class FriendsList {
public:
    using List = std::vector<Ref<FriendData>>;                // PENDING
    static List getFriendsByLevel(int) { return {}; }         // PENDING
    static List getFriendsByWorld(int) { return {}; }         // PENDING
    static inline std::optional<Date> TimeLastProgressUpdate; // PENDING

    static void init() {}                                                                 // PENDING
    static void initFriends(const Value& /*contacts*/) {}                                 // PENDING
    static bool isInitted() { return true; }                                              // PENDING
    static void save() {}                                                                 // PENDING
    static void updateSelf() {}                                                           // PENDING
    static void addFriend(const std::string& /*socialId*/) {}                             // PENDING
    static void refreshFriendProgress() {}                                                // PENDING
    static int getNumFriends() { return 0; }                                              // PENDING
    static Ref<FriendData> getSelfData() { return nullptr; }                              // PENDING
    static Ref<FriendData> getFriendByRaveID(const std::string&) { return nullptr; }      // PENDING
    static Ref<FriendData> getFriendByUserID(const Ref<msg::UserID>&) { return nullptr; } // PENDING
};

} // namespace game_lib
