/*
 * Builds a popup for one item from a clip template whose frames hold the different layouts. The
 * item's id selects the content: a perk or buff, a counter such as lives, or a catalogue item with
 * its picture. A running perk also gets a live time field, refreshed by a timer that starts with
 * show and stops on close or cleanup. One dialog at a time is the current one, and creating
 * another closes it.
 */
#include "game_lib/premiumPowerups/ItemInfoDialog.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTextureAtlas.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_itemInfo";
// Frames of the template, one for each layout.
constexpr int PERK_FRAME = 1;
constexpr int ITEM_FRAME = 2;
constexpr int COINS_FRAME = 3;
constexpr int LIVES_FRAME = 4;
constexpr int STARS_FRAME = 5;

constexpr std::string_view GRAPHIC_MARKER = "%INFO_GRAPHIC%";
// The countdown is refreshed once a second.
constexpr double TICK_MS = 1000;

// Lives, coins and stars have fixed titles. An id with a buff definition is titled by whether it
// is instant, and the rest use the item's own name.
std::string titleOf(int itemId) {
    switch (itemId) {
    case PremiumItems::ITEMID_LIFE: return L("LIVES");
    case PremiumItems::ITEMID_COINS: return L("COINS");
    case PremiumItems::ITEMID_STAR: return L("STARS");
    }
    if (const auto buff = BuffDefHandler::getBuff(itemId))
        return L(buff->instant() ? "INSTANT_BOOST" : "PERKS_BUFFS");
    return PremiumItems::getName(itemId);
}

// Up to and including 60 the text counts minutes; above that it counts whole hours, so 120 gives
// 2.
std::string durationText(int minutes) {
    return minutes > 60 ? L("INFO_DIALOG_PERKBUFF_TIME_HOURS", {{"val", minutes / 60}})
                        : L("INFO_DIALOG_PERKBUFF_TIME_MINS", {{"val", minutes}});
}

} // namespace

Ref<ItemInfoDialog> ItemInfoDialog::showCurrent(int itemId, int quantity, Completion<> onShow, Completion<> onClose) {
    const auto board = GameRoot::currentBoard();
    // Between rounds the dialog is refused only while the game goes on; after game over it may
    // open.
    if ((_instance && _instance->ItemID == itemId) || (board && board->BetweenRounds && !board->GameOver))
        return nullptr;
    // The constructor closes a dialog for another item, so this need not be done here.
    const auto dialog = make<ItemInfoDialog>(itemId, quantity, std::move(onClose));
    dialog->show(std::move(onShow));
    return dialog;
}

void ItemInfoDialog::closeCurrent(Completion<> onClosed) {
    if (_instance)
        _instance->close(std::move(onClosed));
}

ItemInfoDialog::ItemInfoDialog(int itemId, int quantity, Completion<> onClose)
    : NewDialogBase(NewDialogStyle::createDialogStyleFromClip(TEMPLATE)), ItemID(itemId), Quantity(quantity),
      OnDialogClose(std::move(onClose)) {
    // Must come before _instance is set, or the new dialog would close itself.
    closeCurrent();
    setDialogTitle(titleOf(itemId));
    _instance = this;
}

void ItemInfoDialog::prepareDialogElements() {
    NewDialogBase::prepareDialogElements();
    // These positions are read for addFuse, which places its own moving parts where the template
    // has them.
    readComponentPositionsFromClip(TEMPLATE, {"inst_bomb", "inst_bomb.inst_fuse", "inst_bomb.inst_fuse.inst_spark"},
                                   PERK_FRAME);
    readComponentPositionsFromClip(TEMPLATE, {"inst_powerup", "inst_itemDescription"}, ITEM_FRAME);
}

void ItemInfoDialog::createDialogElements() {
    NewDialogBase::createDialogElements();
    // Ids above this bound are perks and buffs; the others are sorted out below.
    if (ItemID > BuffDefHandler::BUFF_MIN_ID)
        return createPerkBuffContent();
    switch (ItemID) {
    case PremiumItems::ITEMID_LIFE: return createCounterContent(LIVES_FRAME, "INFO_DESC_LIVES");
    case PremiumItems::ITEMID_COINS: return createCounterContent(COINS_FRAME, "INFO_DESC_COINS");
    case PremiumItems::ITEMID_STAR: return createCounterContent(STARS_FRAME, "INFO_DESC_STARS");
    default: return createCatalogueContent();
    }
}

// The count is drawn only for more than one item. A caller that passes false gets it hidden and
// can add its own.
void ItemInfoDialog::installLayout(int frame, NewDialogModList edits, bool withCount) {
    if (withCount && Quantity > 1)
        edits.setText("inst_itemCount", std::to_string(Quantity));
    else
        edits.hideElement("inst_itemCount");
    prepareAndInstallComponent(TEMPLATE, {}, frame, edits);
}

void ItemInfoDialog::createPerkBuffContent() {
    // Null when the perk is not running; the dialog then describes it from its definition and
    // shows its full duration.
    RunningPerkBuff = PerkBuffManager::getActivePerkBuffByID(ItemID);
    NewDialogModList edits;
    if (const auto def = RunningPerkBuff ? RunningPerkBuff->getDef() : BuffDefHandler::getBuff(ItemID)) {
        edits.setText("inst_itemDescription", PerkBuffManager::getDescriptionString(def), "inst_textBounds")
            .setText("inst_location", PerkBuffManager::getRestrictionString(def), "inst_textBounds2")
            .setText("inst_duration", RunningPerkBuff ? "" : durationText(def->duration()))
            .setFrame("inst_bomb.inst_bomb", def->instant() ? "instant" : "regular")
            .setFrame("inst_bomb.inst_bomb.inst_type", def->type());
    }
    // Without a definition the drawn texts stay, but their bounds are never shown.
    edits.hideElement("inst_bomb.inst_fuse").hideElement("inst_textBounds").hideElement("inst_textBounds2");
    installLayout(PERK_FRAME, edits, true);
    if (!RunningPerkBuff)
        return;
    ActivePerkBuffTime = createAndInstallLiveTextField(TEMPLATE, "inst_duration", PERK_FRAME);
    // Fills the field now, as the timer's first tick comes a second after show.
    updateTimeLeft();
    // The burning fuse is added only if the template has all three parts.
    if (getElementInfo("inst_bomb") && getElementInfo("inst_bomb.inst_fuse") &&
        getElementInfo("inst_bomb.inst_fuse.inst_spark"))
        addFuse();
}

// The containers are nested like the dotted names, bomb, fuse, spark, so each part is laid out
// within its parent.
void ItemInfoDialog::addFuse() {
    fuseLit = true;
    const auto bomb = addChild(make<QuelElementContainer>());
    const auto fuse = bomb->addChild(make<QuelElementContainer>());
    const auto spark = fuse->addChild(make<QuelMovie>(Textures::FuseLit.get()));
    layoutComponentFromInstance(bomb, "inst_bomb");
    layoutComponentFromInstance(fuse, "inst_bomb.inst_fuse");
    layoutComponentFromInstance(spark, "inst_bomb.inst_fuse.inst_spark");
    // The bomb is decoration and takes no taps.
    bomb->interactive = false;
}

void ItemInfoDialog::createCounterContent(int frame, const char* descriptionKey) {
    installLayout(frame, NewDialogModList().setText("inst_itemDescription", L(descriptionKey), "inst_textBounds"),
                  true);
}

void ItemInfoDialog::createCatalogueContent() {
    const auto item = PremiumItems::getItem(ItemID);
    // An item named abc uses ITEM_ABC_INFO_DESCRIPTION; an unknown id uses
    // DEFAULT_POWERUP_INFO_DESCRIPTION.
    const std::string key = item ? "ITEM_" + asciiUpper(item->name()) : "DEFAULT_POWERUP";
    std::string text = L(key + "_INFO_DESCRIPTION");
    Ref<QuelTexture> picture;
    // A marker in the text asks for a picture. If it is found, the marker is cut out; if not, a
    // separate text written for the whole space is used.
    if (const size_t marker = text.find(GRAPHIC_MARKER); marker != std::string::npos) {
        picture = Textures::Store->findTexture(key + "_INFO_GRAPHIC");
        text = picture ? text.erase(marker, GRAPHIC_MARKER.size()) : L(key + "_INFO_DESCRIPTION_FULLSCREEN");
    }

    // With a picture the drawn text stays empty, since addIllustratedText sets it in a live field
    // whose height can be measured. The count is hidden here and added further down.
    installLayout(ITEM_FRAME,
                  NewDialogModList().setText("inst_itemDescription", picture ? "" : text, "inst_textBounds"), false);
    if (picture)
        addIllustratedText(text, picture);
    addCardPicture();
    // Added after the card picture so that the number lies in front of it.
    if (Quantity > 1)
        createAndInstallLiveTextField(TEMPLATE, "inst_itemCount", ITEM_FRAME)->setText(std::to_string(Quantity));
}

void ItemInfoDialog::addIllustratedText(const std::string& text, const Ref<QuelTexture>& picture) {
    const auto field = createAndInstallLiveTextField(TEMPLATE, "inst_itemDescription", ITEM_FRAME);
    field->setText(text);
    // The picture's middle goes half the text's height below the middle of the description: at 200
    // with a text 80 high, it is 240.
    const Point middle = getElementBounds("inst_itemDescription").center();
    addImage(picture, middle.x, middle.y + field->textHeight() * field->scaleY() / 2)->center();
}

void ItemInfoDialog::addCardPicture() {
    // Items without an entry in the map simply get no picture.
    const auto found = PremiumItems::ImageClassMap.find(ItemID);
    if (found == PremiumItems::ImageClassMap.end())
        return;
    const Rectangle slot = getElementBounds("inst_powerup");
    const auto picture = clips::createStopped(found->second);
    // Width and height are fitted to the slot separately: a picture 60 wide in a slot of 120 is
    // scaled by 2. It is rasterised after that, and so is added at scale 1.
    picture->setScaleX(slot.width / picture->width());
    picture->setScaleY(slot.height / picture->height());
    addImage(autoreleaseTexture(clips::rasterise(picture)), slot.x, slot.y, 1, 1, getElementRotation("inst_powerup"))
        ->center();
}

void ItemInfoDialog::show(Completion<> onShow) {
    NewDialogBase::show(std::move(onShow));
    // The time field exists only for a running perk, so other items need no timer or sound.
    if (!ActivePerkBuffTime)
        return;
    // Ends an earlier countdown if show is called again, so two timers never run together.
    stopCountdown();
    UpdateTimer = make<Timer>(TICK_MS, Timer::FOREVER, method(this, &ItemInfoDialog::updateTimeLeft));
    UpdateTimer->start();
    if (fuseLit)
        _soundChannel = SoundEffects::play("fire", 1, 0, 0, true);
}

// Needs RunningPerkBuff, so it may run only between createPerkBuffContent and cleanup. At zero the
// field is hidden, while the timer goes on until stopCountdown.
void ItemInfoDialog::updateTimeLeft() {
    const double seconds = RunningPerkBuff->expiresIn();
    ActivePerkBuffTime->visible = seconds > 0;
    if (seconds > 0)
        ActivePerkBuffTime->setText(L("ENDS_IN") + " " +
                                    Util::formatTimeRemaining(toInt(seconds), L("DAYS"), L("DAYS5PLUS")));
}

// Both fields are emptied as they are stopped, so close followed by cleanup does not stop the same
// timer twice.
void ItemInfoDialog::stopCountdown() {
    if (UpdateTimer)
        std::exchange(UpdateTimer, nullptr)->stop();
    SoundEffects::stop(std::exchange(_soundChannel, nullptr));
}

void ItemInfoDialog::close(Completion<> onClosed) {
    // Cleared at once, not when the closing is over, so showCurrent can already open the same item
    // again.
    if (_instance == this)
        _instance = nullptr;
    stopCountdown();
    // The callback of this call runs before the one given at creation.
    NewDialogBase::close(closure(this, [this, onClosed] {
        onClosed();
        OnDialogClose.finish();
    }));
}

void ItemInfoDialog::cleanup() {
    // A newer dialog may be the current one by now, and its entry must stay.
    if (_instance == this)
        _instance = nullptr;
    stopCountdown();
    // Released only after the timer has stopped, because each tick reads it.
    RunningPerkBuff = nullptr;
    OnDialogClose = {};
    NewDialogBase::cleanup();
}

} // namespace game_lib
