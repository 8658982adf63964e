// The player's circle: game friends with the player's own record, Facebook contacts, and the three computer friends
// that stand in while there is no social service.
#pragma once

#include "game_lib/friends/FriendData.h"

namespace game_lib {

class FriendsList {
public:
    using ById = std::map<std::string, Ref<FriendData>>;
    using List = std::vector<Ref<FriendData>>;
    // The error is null on success.
    using OnAsked = Completion<const Ref<FriendData>&, const ErrorEvent*>;
    using OnGiftDone = Completion<const ErrorEvent*>;

    FriendsList() = delete;

    static inline std::optional<Date> TimeLastProgressUpdate;

    // Loads the saved friends.
    static void init();
    // Takes a list of contact records, or null.
    static void initFriends(const Value& contacts);
    static void clearFriends();
    static bool isInitted() { return Initted; }
    // The next flush of the local store writes them.
    static void save();

    static Ref<FriendData> updateSelf();
    static Ref<FriendData> getSelfData();
    static bool isSelf(const Ref<FriendData>& person) { return person->isSelf(); }
    // Does not call back when the service knows no such user.
    static void addFriend(const std::string& socialId, Completion<const Ref<FriendData>&> onAdded = {});
    static void refreshFriends(Completion<> onDone = {});
    static void refreshFacebookFriends(Completion<> onDone = {});
    static void refreshFacebookInvitableFriends(Completion<> onDone = {});
    static void refreshFriendProgress();

    static int getNumFriends() { return NumFriends; }
    static int getNumFacebookFriends() { return NumFacebookFriends; }
    static const ById& getFriends(bool gameFriends = true) { return gameFriends ? Friends : FacebookFriends; }
    static const ById& getInvitableFriends() { return FacebookInvitableFriends; }
    static ById getGameFriendsWithProgress();
    static Ref<FriendData> getFriendByRaveID(const std::string& id);
    static Ref<FriendData> getFriendByFBUID(const std::string& id);
    static Ref<FriendData> getFriendByUserID(const Ref<msg::UserID>& userId);
    // Who stands there on the map. These two leave the player out.
    static List getFriendsByLevel(int levelId);
    static List getFriendsByWorld(int worldId);
    // Everybody with a star on the level, the player too, best first.
    static List getFriendsByScore(int levelId);
    static Ref<FriendData> getFriendWithHighScore(int levelId);
    static List searchFriendsByName(std::string_view text, bool gameFriends = false);

    static bool canSendBrag(const Ref<FriendData>& person);
    static void sentBragToFriend(const Ref<FriendData>& person);

    // Life gifts: FriendsListGifts.cpp. The two requests call back for each friend.
    static void requestLifeFromFriends(const List& people, bool gameFriends = true, OnAsked callback = {});
    static void requestLifeFromFriendsBatch(const List& people, bool gameFriends = true, OnAsked callback = {});
    // Answers the friend's open request, when there is one.
    static void sendLifeToFriend(const Ref<FriendData>& person);
    static void sendGift(const Ref<msg::UserID>& to, int giftId, OnGiftDone callback = {});
    static void acceptGift(int giftId, OnGiftDone callback = {});

private:
    static void merge(const Value& contacts);
    static void recount();
    static void matchFacebookContacts(const Value& contacts, ById& unmatched);
    static void applyProgress(msg::GetFriendProgressReply& reply);

    static inline ById Friends;
    static inline ById FacebookFriends;
    static inline ById FacebookInvitableFriends;
    static inline int NumFriends = 0;
    static inline int NumFacebookFriends = 0;
    static inline bool GetAllFriendsProgress = true;
    static inline bool Initted = false;
};

} // namespace game_lib
