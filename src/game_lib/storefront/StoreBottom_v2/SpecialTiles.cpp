/*
 * Builds and refreshes two tiles of the store bar. Both take themselves out of the bar in
 * setDisplay once there is nothing left to offer, and both open their dialog only when
 * mayOpenDialog agrees. The buffs tile also counts: setDisplay hands the total to countTo, and
 * showQuantityStep pops the badge and passes updateQuantity along to run when the pop is done.
 */
#include "game_lib/storefront/StoreBottom_v2/SpecialTiles.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/StoreBottom_v2/CountBadge.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreMotion.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"

namespace game_lib {

using namespace store_motion;
using BundleTile = StoreInLevelBottomItemBundle_v2;
using BuffsTile = StoreInLevelBottomItemBuffs;

void SpecialTile::cleanup() {
    StoreInLevelItemBase::cleanup();
    end(ContainerBaseAnim);
}

bool SpecialTile::mayOpenDialog() const {
    return GameRoot::currentBoard() && Store && !Store->isStoreItemDialogShowing();
}

// Enabled changes at once and not when the slide ends, so a tile that is being hidden is disabled
// while it still moves.
void SpecialTile::slideTo(double y, bool enabled) {
    constexpr double SLIDE_TIME = 0.3;
    slide(ContainerBaseAnim, IconContainerBase, {0, y}, SLIDE_TIME, GenericEaser::POWERIN);
    Enabled = enabled;
}

void BundleTile::init() {
    SpecialTile::init();
    setIcon(Textures::Store->getTexture("inst_bundle"));
}

void BundleTile::setDisplay(bool) {
    if (!PlayerItems::getBundleOfferSku() && Store)
        Store->removeItemFromStore(itemID());
}

void BundleTile::showDialog(bool) {
    if (mayOpenDialog())
        Store->showBundleItemDialog(Sku);
}

void BuffsTile::init() {
    SpecialTile::init();
    setIcon(Textures::Store->getTexture("inst_cardBase"));

    const auto bomb = clips::createStopped("link_bomb_icon");
    bomb->get<DisplayObject>("inst_type")->removeFromParent();
    bomb->setScale(0.5);
    // The bomb clip is flattened into a texture, whose atlas is kept so that cleanup can dispose
    // of it.
    const auto texture = QuelUtils::displayObjectToTexture(bomb);
    BombAtlas = texture->Atlas;
    BGContainer->addImage(texture, Icon->x(), Icon->y())->addDropShadow(0x000000, 0.4, 3, 3);

    badge = IconContainer->addChild(make<CountBadge>());
    badge->setPosition(Icon->position() + Point{-ItemWidth / 2, -ItemHeight / 2} + CountBadge::CORNER_OFFSET);
    // Comes last, because it writes to the badge.
    setDisplay(false);
}

void BuffsTile::cleanup() {
    SpecialTile::cleanup();
    BombAtlas->dispose();
}

int BuffsTile::count() const {
    return PlayerItems::getUnusedBuffCount();
}

bool BuffsTile::follows(int itemId) const {
    return BuffDefHandler::isBuff(itemId);
}

void BuffsTile::setDisplay(bool animate) {
    const int total = count();
    badge->fade(total > 0);
    // Setting CurrentCount first leaves countTo no gap to step through. With 2 shown and 5 owned,
    // a call without animation goes straight to 5.
    if (!animate)
        CurrentCount = total;
    countTo(total);
    badge->setText(std::to_string(CurrentCount));
    if (!PlayerItems::hasUnusedBuffs() && Store)
        Store->removeItemFromStore(itemID());
}

void BuffsTile::showQuantityStep(int step) {
    badge->setText(std::to_string(CurrentCount));
    badge->pop(step, method(this, &BuffsTile::updateQuantity));
}

void BuffsTile::showDialog(bool) {
    if (mayOpenDialog())
        Store->showPerkBuffDialog();
}

} // namespace game_lib
