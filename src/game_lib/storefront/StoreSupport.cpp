/*
 * Shared helpers for the store's dialogs: they find the board's store bar, build item cards from
 * catalogue clips, and log store events. replaceWithCard builds on cardPicture, and changes
 * nothing when that has no card to give.
 */
#include "game_lib/storefront/StoreSupport.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "vux/messages/Store.h"

namespace game_lib::storefront {

Ref<StoreInLevelBase> currentStoreBar() {
    const auto board = GameRoot::currentBoard();
    return board ? board->Store : nullptr;
}

std::string itemKey(const msg::PremiumItem& item, std::string_view suffix) {
    return fmt::format("ITEM_{}_{}", asciiUpper(item.name()), suffix);
}

Ref<Sprite> cardPicture(int itemId, double width) {
    const auto art = PremiumItems::ImageClassMap.find(itemId);
    if (art == PremiumItems::ImageClassMap.end())
        return nullptr;
    const Ref<Clip> card = clips::createStopped(art->second);
    card->setScale(width / card->width());
    // Width and height are read after scaling. A clip 200 wide, asked for at 100, is scaled by 0.5
    // and placed at x -50. The offset stays on the clip, so callers can move and turn the holder
    // about its centre.
    card->setPosition(-card->width() / 2, -card->height() / 2);
    const auto holder = make<Sprite>();
    holder->addChild(card);
    return holder;
}

void replaceWithCard(DisplayObject& placeholder, int itemId) {
    // The bounds are multiplied by the scale: 80 wide at a scale of 0.5 asks for a card 40 wide.
    const Ref<Sprite> card = cardPicture(itemId, placeholder.getBounds().width * placeholder.scaleX());
    if (!card)
        return;
    card->setName(placeholder.name());
    card->setPosition(placeholder.x(), placeholder.y());
    card->setRotation(placeholder.rotation());
    DisplayObjectContainer* parent = placeholder.parent();
    // The card goes in at the placeholder's index before that is removed, which keeps the stacking
    // order. The placeholder must have a parent.
    parent->addChildAt(card, parent->getChildIndex(&placeholder));
    parent->removeChild(&placeholder);
}

bool isInstanceOf(const DisplayObject& object, std::string_view clipName) {
    const auto* clip = dynamic_cast<const Clip*>(&object);
    return clip && clip->libraryName() == clipName;
}

std::vector<Ref<DisplayObject>> childrenOf(const DisplayObjectContainer& container) {
    // A copy, so the caller may add or remove children while walking through it.
    return {container.children().begin(), container.children().end()};
}

void logStoreExit(const std::string& store) {
    EventUtils::customEvent("", 1, "1", "UI", "exit", store);
}

void logItemAdded(int itemId, int count, const std::string& source) {
    if (const auto item = PremiumItems::getItem(itemId))
        EventUtils::customEvent(EventUtils::powerupNameToEventName(item->name()), count,
                                EventUtils::getCurrentLevelID(), "items", "item_added", source,
                                Value::record({{"temporary", 0}}));
}

} // namespace game_lib::storefront
