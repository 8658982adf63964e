// Puts won stickers on screen and collects them, by a tap or after a while, into one strip after another.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class CollectionGoober;

class CollectionUIManager {
public:
    CollectionUIManager() = delete;

    static void addItems(const std::vector<Ref<msg::CollectionItem>>& items);
    static void addTutorialGoober(const Ref<CollectionGoober>& goober);
    static void collectItem(const Ref<CollectionGoober>& goober);
    // Collects whatever has not been tapped.
    static void startCollectingItems();
    static void removeAllGoobers();
};

} // namespace game_lib
