// The player's sets of stickers, and all that is said to the server about them. Nothing here is saved.
#pragma once

#include "game_lib/net/NetMessageManager.h"
#include "vux/messages/Forward.h"

#include <map>

namespace quelmar {
class QuelTexture;
}

namespace game_lib {

class LevelDescriptor;
class PlayerCollection;
class WorldDescriptor;

class Collections {
public:
    using Sets = std::vector<Ref<PlayerCollection>>;

    Collections() = delete;

    // Whether any set has arrived in this run.
    static inline bool finishedLoading = false;

    static void init(Completion<> onComplete = {}) { updateFromServer(std::move(onComplete)); }
    // Completes also when the request fails.
    static void updateFromServer(Completion<> onComplete = {});
    static void clear();
    static Ref<PlayerCollection> getCollection(int id);
    static int getNumUnclaimedRewards();

    static bool hasUnseenFindables();
    static bool hasFindablesForLevel(const Ref<LevelDescriptor>& level);
    static Sets getFindablesByLevel(const Ref<LevelDescriptor>& level);
    static Sets getFindablesByWorld(const Ref<WorldDescriptor>& world);
    static std::vector<int> getFindableWorlds();

    static void giveCollectionItemForStar(int starNumber);
    static void giveCollectionItemForClearingTableau();
    static void giveCollectionItemForTutorial();
    // For answers and pushes alike.
    static void onGiveCollectionItemReply(const ErrorEvent* error, const MessageRef& answer, const MessageRef& request);

    // None when the picture is missing. Each texture that was had is given back once.
    static Ref<QuelTexture> getCollectionItemTexture(const Ref<msg::CollectionItem>& item);
    static void disposeCollectionItemTexture(const Ref<msg::CollectionItem>& item);
    static double getCollectionItemTextureScale();

private:
    struct CachedTexture {
        Ref<QuelTexture> texture;
        int referenceCount;
    };

    static void replaceSet(const Ref<msg::CollectionSet>& set);

    static inline std::map<int, Ref<PlayerCollection>> collections;
    static inline std::map<std::string, CachedTexture> textures;
};

} // namespace game_lib
