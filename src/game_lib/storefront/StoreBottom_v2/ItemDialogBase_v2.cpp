/*
 * Builds a dialog about one item and later flies the item's picture to its place on the screen.
 * createDialogElements installs the text, picture, count and button, and preparePiece notes on the
 * way whether the picture shows lives, coins or stars. destination reads those notes, so the
 * elements must exist before spinArcItems is called. The flight itself belongs to a PieceFlight,
 * which carries the pieces on the top layer and keeps its own references to them, apart from the
 * dialog's container.
 */
#include "game_lib/storefront/StoreBottom_v2/ItemDialogBase_v2.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/effects/ObjectSpinArc.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelUtils.h"
#include "vux/messages/Common.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Store.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

using storefront::isInstanceOf;

constexpr const char* PICTURES = "link_prizeArray_ClaimPrize";
// Already in the top layer's coordinates, so destination returns it unconverted when an item has
// no tile to fly to.
constexpr Point BELOW_THE_SCREEN{700, 800};
constexpr double BURST_SECONDS = 0.3;

// The pieces of a picture on their way across the top layer.
class PieceFlight : public Object {
public:
    // In the top layer's coordinates, not in stage pixels.
    Point destination;
    // A factor on each piece's own scale: a piece at 0.8 with a factor of 0.5 lands at 0.4.
    Point scale;
    double alpha = 1;
    bool burst = false;
    Completion<> onItemComplete;
    Completion<> onFinalComplete;

    // The bottom piece leaves last.
    void start(QuelElementContainer& picture, double stagger) {
        const auto layer = QuelStage::current()->getLayerTop();
        // A list of its own, since the loop below moves the children out of the picture. It also
        // keeps the pieces alive until they land.
        pieces = picture.children();
        waiting = pieces.size();
        for (size_t i = 0; i < pieces.size(); ++i) {
            QuelElement* piece = pieces[i];
            // Converted while the picture's coordinates still apply to the piece. The picture's
            // rotation is added too, so that the piece does not jump when it changes parent: 10
            // degrees inside a picture turned by 5 becomes 15.
            piece->setPosition(layer->globalToLocal(picture.localToGlobal(piece->position())));
            piece->setRotation(piece->rotation() + picture.rotation());
            layer->addChild(piece);
            // With three pieces and a stagger of 0.15 the delays are 0.3, 0.15 and 0, so the
            // topmost piece leaves first and uncovers the next.
            TimeMan::callAfter(closure(this, [this, piece] { launch(piece); }),
                               double(pieces.size() - 1 - i) * stagger);
        }
        // A CLEAR in mid-flight takes the pieces off the layer and runs neither callback.
        TimeMan::addEventListener(TimeMan::CLEAR, method(this, &PieceFlight::tidyUp));
    }

private:
    void launch(QuelElement* piece) {
        // The burst marks the spot that the piece leaves, and its emitter stays listed until the
        // whole flight is tidied up.
        if (burst)
            emitters.push_back(emitBurst(QuelStage::current()->getLayerTop(), Particles::BombConfig, piece->position(),
                                         BURST_SECONDS, Particles::BombTexture));
        ObjectSpinArc::arcTo(piece, destination.x, destination.y, piece->scaleX() * scale.x, piece->scaleY() * scale.y,
                             alpha, closure(this, [this, piece] { land(piece); }));
    }

    void land(QuelElement* piece) {
        piece->removeFromParent();
        onItemComplete();
        // Counts landings, not launches. The last one tidies up before the final callback, so that
        // callback finds the layer free of this flight's pieces.
        if (--waiting > 0)
            return;
        tidyUp();
        onFinalComplete.finish();
    }

    void tidyUp() {
        TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &PieceFlight::tidyUp));
        for (const auto& piece : pieces)
            piece->removeFromParent();
        for (const auto& emitter : emitters)
            emitter->removeFromParent();
    }

    std::vector<Ref<QuelElement>> pieces;
    std::vector<Ref<QuelEmitter>> emitters;
    size_t waiting = 0;
};

// So that it spins about its middle.
void centreInHolder(Clip& icon) {
    DisplayObjectContainer* parent = icon.parent();
    // Measured in the parent's space before the icon moves. Bounds at x 10 and 40 wide put the
    // holder at x 30, and the icon then sits at -20 inside it.
    const Rectangle bounds = icon.getBounds(parent);
    const auto holder = make<Sprite>();
    // The holder takes over the name, because initDistributionItems2 has already listed it and the
    // conversion looks pieces up by name. The icon's own name is cleared below so that the two
    // don't clash.
    holder->setName(icon.name());
    holder->setPosition(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    holder->setRotation(icon.rotation());
    // Inserted at the icon's index, to keep its place in the stacking order.
    parent->addChildAt(holder, parent->getChildIndex(&icon));
    holder->addChild(&icon);
    icon.setName({});
    icon.setRotation(0);
    icon.setPosition(-icon.width() / 2, -icon.height() / 2);
}

void dressBuffIcon(Clip& icon, int buffId) {
    icon.removeChild(icon.get("inst_fuse"));
    if (const auto buff = BuffDefHandler::getBuff(buffId)) {
        icon.get("inst_bomb")->gotoAndStop(buff->instant() ? "instant" : "regular");
        icon.get("inst_bomb.inst_type")->gotoAndStop(buff->type());
    }
}

// In stage pixels.
std::optional<Point> tilePoint(int itemId) {
    // A store bar that is absent or off the stage counts as having no tile, and the caller then
    // picks another target.
    const auto store = storefront::currentStoreBar();
    const auto tile = store && store->isOnStage() ? store->getStoreItem(itemId) : nullptr;
    if (!tile || !tile->parent())
        return std::nullopt;
    // Aims half a tile's width to the left of the tile's x: a tile at 300 that is 80 wide gives
    // 260.
    return tile->parent()->localToGlobal({tile->x() - tile->itemWidth() / 2.0, tile->y()});
}

} // namespace

// The base is built before the members, so it reads linkage before the move into Linkage empties
// it.
ItemDialogBase_v2::ItemDialogBase_v2(int itemId, std::string linkage, Completion<> onClose)
    : NewDialogBase(linkage), Linkage(std::move(linkage)), ItemID(itemId), IsBuffItem(BuffDefHandler::isBuff(itemId)) {
    onCloseFunction = std::move(onClose);
    setDialogTitle(IsBuffItem ? L("PLAY_LOWERCASE") : PremiumItems::getName(itemId));
}

std::string ItemDialogBase_v2::bodyText() const {
    // A premium item's text wins over a buff's. An id that is neither gives an empty string, for
    // which createDialogElements hides the text and its bounds.
    if (const auto item = PremiumItems::getItem(ItemID))
        return L(storefront::itemKey(*item, "INFO_DESCRIPTION_FULLSCREEN"));
    return IsBuffItem ? PerkBuffManager::getDescriptionString(BuffDefHandler::getBuff(ItemID)) : "";
}

std::string ItemDialogBase_v2::buttonText() const {
    return L("OKAY");
}

int ItemDialogBase_v2::itemFrame() const {
    // Tested before the switch, so a buff whose id equals one of the cases still gets the buff
    // frame.
    if (IsBuffItem)
        return 14;
    switch (ItemID) {
    case PremiumItems::ITEMID_PLUS5: return 5;
    case msg::Prize::PrizeType::LIVES: return 6;
    case PremiumItems::ITEMID_COINS: return 11;
    case msg::Prize::PrizeType::STAR: return 15;
    default: return 1;
    }
}

void ItemDialogBase_v2::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits;
    if (const std::string body = bodyText(); body.empty())
        edits.hideElement("inst_txt").hideElement("inst_txt_bounds");
    else
        edits.setText("inst_txt", body);
    // These slots serve as markers. The picture, count and button are placed at theirs further
    // down, while the next and previous buttons stay hidden here.
    for (const char* slot : {"inst_button", "inst_item", "inst_count", "inst_next_button", "inst_previous_button"})
        edits.hideElement(slot);
    prepareAndInstallComponent(Linkage, {}, 1, edits);

    ItemDistributionContainer =
        addChild(ItemID == PremiumItems::ITEMID_PLUS5 ? initPlus5DistributionItems() : initDistributionItems2());
    layoutComponentFromInstance(ItemDistributionContainer, "inst_item");
    // A single item shows no count, and neither does a layout without a slot for it.
    if (quantity() > 1 && getElementInfo("inst_count"))
        prepareAndInstallComponent("link_dialog_claimPrize_quantity", "inst_count", 1,
                                   NewDialogModList().setText("inst_count", fmt::format("x{}", quantity())));
    ActionButton = prepareAndInstallStretchableButton(
        "inst_button", method(this, &ItemDialogBase_v2::onButtonClicked), buttonText(),
        {.livesCost = buttonLives(), .ticketsCost = buttonTickets(), .tokenText = useTokens()});
}

Ref<QuelElementContainer> ItemDialogBase_v2::initDistributionItems2() {
    const Ref<Clip> picture = clips::createStopped(PICTURES, itemFrame());
    QuelUtils::Names names;
    for (const Ref<DisplayObject>& child : storefront::childrenOf(*picture)) {
        if (const auto piece = child.as<Clip>()) {
            // The name must be read before preparePiece, which may hand it to a holder and leave
            // the clip nameless.
            names.push_back(piece->name());
            preparePiece(*piece);
        }
    }
    return QuelUtils::spriteToQuelElement(picture, names);
}

// Goes by the symbol that a piece is an instance of, not by the item id. The flags set here later
// choose the target in destination, so a picture without such an icon falls through to the item's
// tile.
void ItemDialogBase_v2::preparePiece(Clip& piece) {
    if (isInstanceOf(piece, "link_placeholderCard")) {
        storefront::replaceWithCard(piece, ItemID);
    } else if (isInstanceOf(piece, "link_lifeIcon")) {
        IsLivesItem = true;
        centreInHolder(piece);
    } else if (isInstanceOf(piece, "link_silverToken")) {
        IsCoinsItem = true;
    } else if (isInstanceOf(piece, "link_starFull_thinBorder")) {
        IsStarsItem = true;
    } else if (isInstanceOf(piece, "link_icon_buff")) {
        dressBuffIcon(piece, ItemID);
    }
}

Ref<QuelElementContainer> ItemDialogBase_v2::initPlus5DistributionItems() const {
    const auto cards = make<QuelElementContainer>();
    const Ref<Clip> picture = clips::createStopped(PICTURES, itemFrame());
    // Limited by the children in the picture as well as by the setting. Those that are not card
    // slots are skipped, so fewer cards may fly than one use grants; the Plus5 dialog tops up the
    // pile afterwards.
    const int count = std::min<int>(GameSettings::NumPlusCardsPerUse, picture->numChildren());
    for (int i = 0; i < count; ++i) {
        const DisplayObject& slot = *picture->getChildAt(i);
        if (!isInstanceOf(slot, "link_placeholderCard"))
            continue;
        // Fits the card back to the slot's drawn width: bounds of 100 at scale 0.5 and a back 200
        // wide give 0.25.
        const double scale = slot.getBounds().width * slot.scaleX() / CardImages::CardBackTexture->Width();
        cards->addImage(CardImages::CardBackTexture, slot.x(), slot.y(), scale, scale, slot.rotation())->center();
    }
    return cards;
}

Point ItemDialogBase_v2::destination() const {
    const auto layer = QuelStage::current()->getLayerTop();
    const auto strip = TitleScreen::getNotificationStrip();
    // Buffs share one tile in the store bar, and go to the buffs' place in the strip when that
    // tile is not on show.
    if (IsBuffItem)
        return layer->globalToLocal(tilePoint(PremiumItems::ITEMID_PERKBUFF).value_or(strip->getPerksBuffsHUDPos()));
    if (ItemID == PremiumItems::ITEMID_PLUS5) {
        const auto board = GameRoot::currentBoard();
        if (board && board->DrawButton && board->DrawButton->parent())
            return layer->globalToLocal(board->DrawButton->parent()->localToGlobal(board->DrawButton->position()));
        // Without a draw button the cards leave by the middle of the bottom edge.
        return {AppBase::ScreenWidth / 2.0, double(AppBase::ScreenHeight)};
    }
    // Strip positions and tile points are both in stage pixels, so one conversion below serves
    // them all.
    const std::optional<Point> target = IsCoinsItem   ? strip->getTokensIconPos()
                                        : IsLivesItem ? strip->getLivesIconsPos()
                                        : IsStarsItem ? strip->getStarsIconPos()
                                                      : tilePoint(ItemID);
    return target ? layer->globalToLocal(*target) : BELOW_THE_SCREEN;
}

void ItemDialogBase_v2::spinArcItems(Completion<> onItemComplete, Completion<> onFinalComplete, double staggerTime,
                                     bool burst) {
    const Point to = destination();
    // Plus-five cards keep their size. Other pieces shrink to half, adjusted to the layout: a
    // layoutScale of 1.2 gives 0.6.
    const double scale = ItemID == PremiumItems::ITEMID_PLUS5 ? 1 : 0.5 * Platform::current->layoutScale;
    spinArcItemsTo(to.x, to.y, scale, scale, 1, std::move(onItemComplete), std::move(onFinalComplete), staggerTime,
                   burst);
}

void ItemDialogBase_v2::spinArcItemsTo(double destX, double destY, double destScaleX, double destScaleY,
                                       double destAlpha, Completion<> onItemComplete, Completion<> onFinalComplete,
                                       double staggerTime, bool burst) {
    // With nothing to fly, the final callback still comes, so a caller waiting on it is not left
    // hanging. It is put off past the next frame so that it never runs inside this call; the
    // per-item callback is not run at all.
    if (!ItemDistributionContainer || ItemDistributionContainer->numChildren() == 0) {
        if (onFinalComplete)
            TimeMan::callAfterNextFrame(onFinalComplete);
        return;
    }
    const auto flight = make<PieceFlight>();
    flight->destination = {destX, destY};
    flight->scale = {destScaleX, destScaleY};
    flight->alpha = destAlpha;
    flight->burst = burst;
    flight->onItemComplete = std::move(onItemComplete);
    flight->onFinalComplete = std::move(onFinalComplete);
    flight->start(*ItemDistributionContainer, staggerTime);
}

void ItemDialogBase_v2::cleanup() {
    // Once this is null, a later spinArcItems takes the path for an empty picture. A flight under
    // way goes on, since it holds its own pieces.
    ItemDistributionContainer = nullptr;
    NewDialogBase::cleanup();
}

} // namespace game_lib
