// What several of the store's dialogs have in common.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
} // namespace runtime

namespace game_lib {
class StoreInLevelBase;
}

namespace game_lib::storefront {

// That of the current or the last board, if it has one.
Ref<StoreInLevelBase> currentStoreBar();
// The string key of an item's text or picture, as "ITEM_SHUFFLE_INFO_DESCRIPTION" for the suffix "INFO_DESCRIPTION".
std::string itemKey(const msg::PremiumItem& item, std::string_view suffix);
// The item's card, so wide and centred on its origin. None for an item that has no picture.
Ref<Sprite> cardPicture(int itemId, double width);
// Puts the item's card in the placeholder's place, at its size and angle. Without a picture the placeholder stays.
void replaceWithCard(DisplayObject& placeholder, int itemId);
bool isInstanceOf(const DisplayObject& object, std::string_view clipName);
std::vector<Ref<DisplayObject>> childrenOf(const DisplayObjectContainer& container);

void logStoreExit(const std::string& store);
// Nothing is logged for an id that is not in the item catalogue.
void logItemAdded(int itemId, int count, const std::string& source);

} // namespace game_lib::storefront
