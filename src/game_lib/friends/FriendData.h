// One person of the friends list: ids, name, picture, best results, and when a life may next be sent or asked for.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace runtime {
class Bitmap;
class DisplayObject;
class Sprite;
} // namespace runtime

namespace game_lib {

// An id or address that is absent is empty. Times are on the server clock.
class FriendData : public EventDispatcher {
public:
    using LevelRecords = std::map<int, Ref<msg::LevelStats>>;
    using OnPicture = Completion<const Ref<DisplayObject>&>;
    // Stated outright, since a signed-out player has no id to be told by.
    enum class Role { Other, Player };

    // A contact record has raveId, facebookId, displayName, pictureURL, isFacebook, isTwitter and isGooglePlus.
    explicit FriendData(const Value& contact = {}, Role role = Role::Other);

    std::string RaveID;
    std::string FBUID;
    Ref<msg::UserID> Userid;
    std::string Name;
    std::string ProfilePictureURL;
    Ref<Bitmap> ProfileBitmap;
    std::vector<std::string> Source;
    std::optional<Date> TimeLastPlayed;
    std::optional<Date> TimeCanSendLife;
    std::optional<Date> TimeCanRequestLife;
    bool HasProgress = false;
    // Kept here for the achievements registry.
    std::optional<std::vector<Ref<Object>>> Achievements;

    void update(const Value& contact);
    bool isNPC() const { return npc; }
    bool isSelf() const;
    bool matchesUserId(const Ref<msg::UserID>& userId) const;
    bool isFacebookFriend() const { return hasSource("facebook"); }
    bool isTwitterFriend() const { return hasSource("twitter"); }
    bool isGooglePlusFriend() const { return hasSource("gplus"); }
    std::string toString() const { return Name + " " + RaveID; }

    void setProfilePic(std::string address);
    bool hasProfilePic() const { return !ProfilePictureURL.empty() && ProfilePictureURL != "null"; }
    void loadProfilePicture();
    // The picture, or a placeholder that it replaces on arrival. The callback gets none when there is no picture, and
    // may run before this returns.
    Ref<DisplayObject> getProfilePic(int size, OnPicture onPicAvailable = {});
    // The callback gets the avatar frame, with the picture if there is one.
    void getFramedProfilePic(int size, OnPicture onPicAvailable);

    // For the player's own record, the player's levels.
    LevelRecords& LevelsPlayed();
    // Replaces the records of these levels, and keeps the others.
    void setLevelsPlayed(const std::vector<Ref<msg::LevelStats>>& records);
    // An empty record for a level never played.
    Ref<msg::LevelStats> getLevelStats(int levelId);
    std::uint32_t getLevelScore(int levelId);
    int getCurrentLevel();
    int getTotalStars();
    void updateProgress(const Ref<msg::PlayerProgress>& progress);

    Ref<msg::Gift> getPendingLifeSent() const;
    Ref<msg::Gift> getPendingLifeRequest() const;
    bool hasSentLifeTo() const;
    bool hasRequestedLifeFrom() const;
    bool canSendLife() const;
    bool canRequestLifeFrom() const;

private:
    enum PicLoad { PIC_LOAD_NONE, PIC_LOAD_STARTED, PIC_LOAD_COMPLETE, PIC_LOAD_FAILED };

    bool hasSource(std::string_view network) const;
    Ref<msg::Gift> findRequest(bool includeSent) const;
    std::string cacheName() const;
    void onPictureLoaded(const Ref<Bitmap>& picture);
    void onPictureFailed();
    void answerWaiting();
    Ref<DisplayObject> makeView(int size) const;

    Role role;
    bool npc = false;
    LevelRecords levels;
    PicLoad picLoad = PIC_LOAD_NONE;
    std::vector<Callback<>> waitingForPicture;
};

} // namespace game_lib
