/*
 * Fills a scrolling list with a tile for each listed world and shows where the player is, by a
 * locate icon or button and by two columns of bulbs. createDialogElements sets up the empty list
 * and the controls; onDialogReady adds the tiles and, after a short delay, flies the list in. From
 * then on onScrollUpdate keeps the button, the bulbs and the tiles' images in step with the scroll
 * position. currentIndex ties these together: while it is empty, button and bulbs are left alone.
 */
#include "game_lib/map/NewWorldPickerDialog.h"

#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/map/WorldPickerEntry.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/new_dialogs/NewDialogScrollComponent.h"
#include "runtime/text/Locale.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_worldMap";
constexpr const char* LOCATE_SLOT = "inst_playerLoc";
constexpr int TILES_PER_ROW = 2;
constexpr int START_OFFSET = 40;
constexpr int LEFT_MARGIN = 60;
constexpr int FIRST_UNLISTED_WORLD_ID = 100000;
constexpr double FLY_IN_DELAY = 0.2;
constexpr double NEAR_DISTANCE = 50;
// The top bulbs go dark when less of the tile than this is left in the window.
constexpr double LAST_VISIBLE_PART = 0.85;

std::string bulbTag(char side, int number) {
    return fmt::format("bulb_{}{}", side, number);
}

// Far down the list, the row before the current world's shows as well.
int cursorFor(int index) {
    // Indexes 0 to 2 give 1, and 3 and 4 give 3. Index 8 gives 7, which is past 6 and so drops
    // back one row to 5.
    const int cursor = std::max(1, index % 2 == 1 ? index : index - 1);
    return cursor > 6 ? cursor - TILES_PER_ROW : cursor;
}

} // namespace

NewWorldPickerDialog::NewWorldPickerDialog() : NewDialogBase(TEMPLATE) {
    _instance = this;
    _hudState = HUDState::createDefaultState(this);
    _hudState->setTokens(false);
}

// The constructor sets _instance, so a picker that is still waiting in the queue also prevents a
// second one.
void NewWorldPickerDialog::showCurrent() {
    if (!_instance)
        make<NewWorldPickerDialog>()->queue();
}

void NewWorldPickerDialog::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits;
    edits.setText("inst_header", toLocaleUpperCase(L("CHOOSE_YOUR_WORLD")));
    // The scroller, the locate slot and the bulbs are hidden in the template but still give the
    // positions at which the live parts are installed.
    edits.hideElement("inst_scrollbar").hideElement("inst_scroller").hideElement(LOCATE_SLOT);
    for (int number = 1; number <= NUM_BULBS; ++number)
        edits.hideElement(bulbTag('L', number)).hideElement(bulbTag('R', number));
    prepareAndInstallComponent(TEMPLATE, {}, 1, edits);

    const auto scroller = prepareAndInstallScrollComponent("link_worldMap_scrollContainer", 1,
                                                           ScrollContainer::SCROLL_VERTICAL, TILES_PER_ROW);
    scroller->setPosition(getElementPosition("inst_scroller"));
    list = scroller->scrollContainer();
    list->setContentScrollStartOffset(START_OFFSET);
    list->setContentAlignmentMargin(LEFT_MARGIN);
    list->setContentAlignment(ScrollContainer::ALIGN_LEFT);
    list->setScrollUpdate(method(this, &NewWorldPickerDialog::onScrollUpdate));

    createLocateControls();
    createBulbs();
    // Stays up until the list has flown in, or until cleanup if the dialog goes earlier.
    RefreshingData::show(false);
}

// Icon and button share one slot: the icon stands there while the current world's tile is in view,
// the button while it is not.
void NewWorldPickerDialog::createLocateControls() {
    locateIcon = prepareAndInstallComponent("link_whereAmI", LOCATE_SLOT);
    locateButton =
        prepareAndInstallButton("link_whereAmI", LOCATE_SLOT, method(this, &NewWorldPickerDialog::onClickLocate), 2);
    locateButton->visible = locateButton->interactive = false;
}

void NewWorldPickerDialog::createBulbs() {
    const auto texture = prepareComponent("link_bulbGlowing");
    for (int index = 0; index < NUM_BULBS; ++index) {
        for (const char side : {'L', 'R'}) {
            const Component bulb = installComponent(texture, getElementInfo(bulbTag(side, index + 1)));
            bulb->visible = bulb->interactive = false;
            // bulbs[0] holds L1 and R1, so one index lights both sides of a height.
            bulbs[index].push_back(bulb);
        }
    }
}

void NewWorldPickerDialog::onDialogReady() {
    NewDialogBase::onDialogReady();
    buildWorldList();
    TimeMan::callAfter(method(this, &NewWorldPickerDialog::flyListIn), FLY_IN_DELAY);
}

void NewWorldPickerDialog::buildWorldList() {
    const auto art = std::make_shared<WorldPickerEntry::SharedArt>();
    for (const Ref<WorldDescriptor>& world : MapWorlds::getSortedWorlds()) {
        // Ends the loop rather than skipping one world, so whatever is sorted after the first
        // unlisted world is left out too.
        if (world->id >= FIRST_UNLISTED_WORLD_ID)
            break;
        const auto entry = make<WorldPickerEntry>(world, art, method(this, &NewWorldPickerDialog::onClickWorld));
        // Tiles and list items are added in step, which lets currentIndex serve for both.
        tiles.push_back({entry, list->addContentContainer(entry, art->bounds)});
        if (entry->isCurrentWorld())
            currentIndex = static_cast<int>(tiles.size()) - 1;
    }
    list->setContentCursor(cursorFor(currentIndex.value_or(0)));
}

void NewWorldPickerDialog::flyListIn() {
    list->animateScrollContainerIn(closure(this, [this] {
        RefreshingData::clear();
        onScrollUpdate();
    }));
}

void NewWorldPickerDialog::onScrollUpdate() {
    // Updates that come before the list is in place are dropped; flyListIn makes up for them with
    // a call of its own at the end.
    if (!list->isScrolledIn())
        return;
    if (currentIndex) {
        updateLocateButton();
        updateBulbs();
    }
    for (const auto& [entry, item] : tiles) {
        // A tile up to 50 outside the window already counts as visible, so its image is made
        // before it scrolls in. Images are made on first need, not for the whole list at once.
        entry->visible = list->elementDistanceOutOfView(item) <= NEAR_DISTANCE;
        if (entry->visible && !entry->isCreated())
            entry->createImage();
    }
}

void NewWorldPickerDialog::updateLocateButton() {
    const bool inView = list->isElementInView(tiles[*currentIndex].item);
    // The icon's visibility doubles as the record of the last state. Nothing is switched while the
    // button still bounces, since the end of the bounce checks again.
    if (buttonAnimating || inView == locateIcon->visible)
        return;
    locateIcon->visible = inView;
    locateButton->visible = buttonAnimating = !inView;
    // Takes no taps until the bounce is over.
    locateButton->interactive = false;
    if (inView)
        return;
    GenericEaser::scaleBounce(locateButton, 1.1, 0.4, closure(this, [this] {
                                  buttonAnimating = false;
                                  locateButton->interactive = true;
                                  // The tile may have come back meanwhile.
                                  onScrollUpdate();
                              }));
}

void NewWorldPickerDialog::onClickLocate() {
    if (!currentIndex)
        return;
    locateButton->interactive = false;
    // Once the scroll has brought the tile into view the button is hidden, and then it must stay
    // inactive; hence it follows its own visibility.
    list->scrollToElementByIndex(*currentIndex, 0.3,
                                 closure(this, [this] { locateButton->interactive = locateButton->visible; }));
}

// The bulbs are lit down to where the current world's tile ends.
void NewWorldPickerDialog::updateBulbs() {
    const auto& [entry, item] = tiles[*currentIndex];
    const double bottom = list->getElementPositionInContainer(item) + entry->height();
    const Rectangle first = getElementBounds(bulbTag('L', 1));
    const double spacing = getElementPosition(bulbTag('L', 2)).y - first.y;
    for (int number = 1; number <= NUM_BULBS; ++number) {
        // With bulbs 60 apart and 40 high, bulb n needs a bottom beyond 20 + 60n: a bottom of 200
        // lights bulbs 1 and 2 but not 3. The last bulb goes without the extra half height and
        // lights past 540 instead of 560.
        bool lit = bottom > (number == NUM_BULBS ? 0 : first.height / 2) + spacing * number;
        // For a tile 200 high, the first pair goes dark once the bottom is above 170.
        if (number == 1 && bottom < LAST_VISIBLE_PART * entry->height())
            lit = false;
        for (const Component& bulb : bulbs[number - 1])
            bulb->visible = lit;
    }
}

void NewWorldPickerDialog::onClickWorld(int worldId) {
    // A second tap during the closing must not send the map elsewhere.
    if (isClosing())
        return;
    NewMapManager::instance()->goToWorld(worldId);
    close();
}

void NewWorldPickerDialog::cleanup() {
    // The delayed fly-in would otherwise run on a dialog that has been taken down.
    TimeMan::cancelCall(method(this, &NewWorldPickerDialog::flyListIn));
    RefreshingData::clear();
    // Leaves the pointer alone if it already belongs to another picker.
    if (_instance == this)
        _instance = nullptr;
    currentIndex.reset();
    // The index and the tiles are emptied before the entries are cleaned up, so a scroll update in
    // between finds nothing to touch.
    for (const Tile& tile : std::exchange(tiles, {}))
        tile.entry->cleanup();
    NewDialogBase::cleanup();
}

} // namespace game_lib
