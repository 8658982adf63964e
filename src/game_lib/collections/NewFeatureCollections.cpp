/*
 * Runs the dialog that introduces stickers. Showing it requests the tutorial award, whose reply
 * comes back through the static instance as a sample set. The samples appear when both the set has
 * arrived and the dialog has landed, whichever is later. OK collects the won sticker and flies the
 * icon to the strip at the bottom, and the icon's arrival announces the feature and closes the
 * dialog.
 */
#include "game_lib/collections/NewFeatureCollections.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/collections/CollectionGoober.h"
#include "game_lib/collections/CollectionUIManager.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/collections/PlayerCollection.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "quelmar/QuelUtils.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_newFeatureStickers";
constexpr int WON_ITEM = 2;
constexpr Point WON_POSITION{425, 410};
constexpr Point WON_HUMP{655, 710};
constexpr double WON_DELAY = 0.1;
constexpr double WON_SCALE = 1.4;
constexpr Point FIRST_SAMPLE_POSITION{230, 290};
constexpr Point SAMPLE_STEP{170, -10};
constexpr double SAMPLE_SCALE = 0.4;
constexpr double ICON_DELAY = 1;
constexpr Point FOOTER_SHIFT{0, 40};

} // namespace

NewFeatureCollections::NewFeatureCollections(Completion<> onClose) : NewFeatureDialog(TEMPLATE) {
    onCloseFunction = std::move(onClose);
    // The top bar would cover the header.
    _hudState = HUDState::createHiddenState(this);
    // The reply to the award finds the dialog through this, so it must be set before show sends
    // the request.
    instance = this;
}

void NewFeatureCollections::createDialogElements() {
    NewFeatureDialog::createDialogElements();
    NewDialogModList edits;
    // These parts of the template are hidden because each is installed below as a component of its
    // own.
    for (const char* path : {"inst_icon", "inst_button", "inst_collectLine", "inst_earnLine"})
        edits.hideElement(path);
    prepareAndInstallComponent(TEMPLATE, "inst_newFeatureStickers", 1,
                               edits.setFrame("inst_header", LocalizedStrings::Language));
    prepareAndInstallMultipartTextField("link_collectTextLine",
                                        {{"inst_collectText", L("COLLECTION_TUTORIAL_COLLECT_1")},
                                         {"inst_stickerText", L("COLLECTION_TUTORIAL_COLLECT_2")},
                                         {"inst_collectTextEnding", L("COLLECTION_TUTORIAL_COLLECT_3")}},
                                        "inst_collectLine");
    prepareAndInstallMultipartTextField("link_earnTextLine",
                                        {{"inst_earnText", L("COLLECTION_TUTORIAL_EARN_1")},
                                         {"inst_prizeText", L("COLLECTION_TUTORIAL_EARN_2")},
                                         {"inst_earnTextEnding", L("COLLECTION_TUTORIAL_EARN_3")}},
                                        "inst_earnLine");
    _icon = prepareAndInstallComponent("link_iconStickers", "inst_icon");
    _button = prepareAndInstallStretchableButton("inst_button", method(this, &NewFeatureCollections::onClickOK),
                                                 L("COLLECTION_TUTORIAL_BUTTON"));
}

void NewFeatureCollections::show(Completion<> onShow) {
    // The request goes out before the dialog starts to move, so the answer may come before or
    // after it lands. The flag set on landing tells showPlayerCollection which case it is.
    Collections::giveCollectionItemForTutorial();
    TitleScreen::getNotificationStrip()->hideCollectionsIcon();
    NewFeatureDialog::show(closure(this, [this, onShow] {
        ready = true;
        showSample();
        onShow();
    }));
}

// Before landing the set is only kept, and the landing shows it.
void NewFeatureCollections::showPlayerCollection(const Ref<PlayerCollection>& set) {
    sampleSet = set;
    if (ready)
        showSample();
}

void NewFeatureCollections::showSample() {
    // Taking the set out of the field means that it is shown once. Without a set the loop does not
    // run, as happens when the dialog lands before the answer.
    const auto set = std::exchange(sampleSet, nullptr);
    for (int id = 1; set && id <= PlayerCollection::ITEM_COUNT; ++id) {
        // The dimmed samples stand in a row that skips the won one: item 1 at (230, 290), item 3
        // at (570, 270), item 4 at (740, 260).
        const Point place = id == WON_ITEM ? WON_POSITION : FIRST_SAMPLE_POSITION + SAMPLE_STEP * (id - 1);
        const auto goober = make<CollectionGoober>(set->getItemByID(id), place, place, WON_HUMP, WON_HUMP);
        // An item whose picture did not load leaves a gap. If it is the won one, wonSample stays
        // empty and OK goes straight to the icon's flight.
        if (!goober->textureLoaded())
            continue;
        if (id == WON_ITEM) {
            wonSample = goober;
            // The won sticker is handed to the UI manager, which collects it later. The dimmed
            // ones become children of this dialog, which cleans them up itself.
            CollectionUIManager::addTutorialGoober(goober);
            goober->show(WON_DELAY, WON_SCALE);
        } else {
            goober->setVisible(SAMPLE_SCALE * QuelUtils::ScreenPixelDensity);
            goober->setDimmed(true);
            dimmedSamples.push_back(addChild(goober));
        }
    }
}

void NewFeatureCollections::onClickOK() {
    // Only the first click counts; a second one would collect the sticker and launch the icon
    // again.
    if (!std::exchange(_button->interactive, false))
        return;
    if (!wonSample)
        return flyIconToFooter();
    CollectionUIManager::collectItem(wonSample);
    // The sticker gets a head start of one second before the icon follows.
    TimeMan::callAfter(method(this, &NewFeatureCollections::flyIconToFooter), ICON_DELAY);
}

void NewFeatureCollections::flyIconToFooter() {
    // The dialog may have begun to close during the delay, and the flight would end by closing it
    // again.
    if (!isClosing())
        flyIcon(TitleScreen::getNotificationStrip()->getCollectionsIconPos() + FOOTER_SHIFT, 1, -8, 0.45);
}

void NewFeatureCollections::onIconArrival() {
    _icon->removeFromParent();
    TitleScreen::getNotificationStrip()->signalCollectionsUnlocked();
    close();
}

// Called on closing and again on cleanup. The comparison keeps an old dialog from clearing the
// instance of a newer one that has opened since.
void NewFeatureCollections::retire() {
    ready = false;
    if (instance.get() == this)
        instance = nullptr;
}

void NewFeatureCollections::close(Completion<> onClosed) {
    // This comes first, so that a reply arriving while the dialog closes no longer finds it and
    // puts no new samples on it.
    retire();
    // A sample that came after OK would otherwise stay on screen.
    if (wonSample)
        CollectionUIManager::collectItem(wonSample);
    NewFeatureDialog::close(std::move(onClosed));
}

void NewFeatureCollections::cleanup() {
    retire();
    // The list is emptied as it is read, so a second cleanup does not touch the same goobers
    // again.
    for (const auto& goober : std::exchange(dimmedSamples, {}))
        goober->cleanup();
    wonSample = nullptr;
    NewFeatureDialog::cleanup();
}

} // namespace game_lib
