/*
 * Runs two sliding panels over the board: the quit buttons from above, when `TopBarMessageQueue`
 * gives them their turn, and the card offer from below. Both are built without input, and a panel
 * gets it when its slide in has finished. A tap on the offer goes through `obtainCards` to an
 * owned item or the store dialog, and ends in `close` or `offerAgain`. A quit button plays the
 * `giveUp` sequence, then calls the board and closes. `_isOpen` and `quitting` turn away taps and
 * callbacks that come late or twice.
 */
#include "game_lib/levelFlow/LevelFailScreen2.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/CardImages.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/GiveUp.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/storefront/Plus5CardsDialog_v2.h"
#include "game_lib/ui/ButtonUtils.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewDialogElementInfo.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTarget.h"
#include "runtime/display/Clip.h"
#include "vux/messages/Store.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr int PLUS5 = PremiumItems::ITEMID_PLUS5;
constexpr int OFFER_CARDS = 5;
constexpr double PANEL_ART_Y = 40;
constexpr double QUIT_BUTTONS_Y = 90;
// The buttons' pivots lie left of their middles, on the side of their sockets.
constexpr double ABANDON_SHIFT = 20;
constexpr double RESTART_SHIFT = 10;
constexpr double SLIDE_IN_SECONDS = 0.5;
constexpr double SLIDE_OUT_SECONDS = 0.3;
// Longer than the 0.3 s slide out, so the panels have left before they are removed.
constexpr double CLEANUP_DELAY = 0.5;
constexpr double OFFER_HIT_WIDTH = 320;
constexpr double OFFER_HIT_HEIGHT = 140;

// Used while the player still has lives, as `giveUp` picks the no-lives line itself otherwise. One
// time in six that line is heard here too.
void playVoiceLine() {
    constexpr int ONE_IN = 6;
    SoundEffects::play(Util::randUint(ONE_IN) == 0 ? "abandonLevelGrumbletoeNoLives" : "abandonLevelGrumbletoeA");
}

// Hides the placeholder in the clip and returns its placement for the real element that takes its
// place.
NewDialogElementInfo takeSlot(const Clip& clip, std::string_view slot) {
    DisplayObject* instance = clip.get<DisplayObject>(slot);
    instance->setVisible(false);
    return NewDialogElementInfo::of(*instance);
}

// Replaces the running move, which does not call back.
void slide(Ref<GenericEaser>& move, QuelElement* element, double y, double seconds, const Easing& curve,
           const Callback<>& onDone = {}) {
    // Two moves of one panel would both set its y, so the earlier one has to end first.
    if (move)
        move->terminate();
    move = GenericEaser::translateTo(element, element->x(), y, seconds, curve, onDone);
}

// Sent once, on the first offer; the setting remembers it from then on. Without a board the world
// is reported as 0.
void reportFirstOffer(const GameBoard* board) {
    if (Settings::hasSeen(Settings::TUTORIAL_5CARDS))
        return;
    EventUtils::customEvent("5_card_first_time", 1, "1", "economy", "messaging", "messaging",
                            Value::record({{"world", board ? board->Level->worldID : 0}}));
    Settings::setSeen(Settings::TUTORIAL_5CARDS);
}

// Where the extra cards come out of the played pile, it must hold enough of them.
bool hasCardsToOffer(const GameBoard* board) {
    // With a minimum of 5, a played pile of 5 cards allows the offer and one of 4 does not. The
    // pile matters only under the 52-card rules with the pull setting on; in all other cases the
    // offer stands.
    return !board || !board->shouldUse52CardDeckRules() || !GameSettings::Setting52Card_PullPlusCardsFromDraw ||
           std::ssize(board->PlayedPile) >= GameSettings::Setting52Card_MinPlayedCardsToOfferPlusCards;
}

} // namespace

LevelFailScreen2::LevelFailScreen2() {
    const auto board = GameRoot::currentBoard();
    createQuitPanel(board && board->Level->isTournament());
    // If the item is unknown or locked there is no offer at all: `_plusFiveContainer` stays null,
    // which the methods that move or switch it check for.
    if (const auto item = PremiumItems::getItemByName("plus5cards"); item && !PremiumItems::isLocked(PLUS5)) {
        createOffer();
        reportFirstOffer(board);
    }
    // Input stays off until the panels have slid in.
    disableButtons();
}

LevelFailScreen2::~LevelFailScreen2() = default;

// A tournament gets a single button, set by the middle of the panel, and `_restartButton` stays
// null.
void LevelFailScreen2::createQuitPanel(bool tournament) {
    const auto art = clips::createStopped("link_abandonRestart");
    const double width = art->width();
    const NewDialogElementInfo abandonSlot = takeSlot(*art, "inst_abandonButton");
    const NewDialogElementInfo retrySlot = takeSlot(*art, "inst_retryButton");
    _quitButtonsContainer = addChild(make<QuelElementContainer>());
    // The slots have to be taken before this, or the placeholder buttons would be drawn into the
    // picture.
    _quitButtonsContainer->addImage(clips::rasterise(art), 0, PANEL_ART_Y);
    _quitButtonsContainer->setOffsetX(width / 2);
    _quitButtonsContainer->setPosition(AppBase::ScreenWidth / 2.0, QUIT_BUTTON_HIDDEN_Y);

    _abandonButton = _quitButtonsContainer->addChild(make<StretchableButton>(
        abandonSlot, L("ABANDON"), closure(this, [this] { quit(_abandonButton, &GameBoard::abandonGame); }),
        StretchableButtonOptions{.abandonSocket = true}));
    _abandonButton->name = "inst_abandonButton";
    // In a tournament a panel 400 wide puts the button's pivot at 180; otherwise it lies 20 left
    // of its slot.
    _abandonButton->setPosition((tournament ? width / 2 : _abandonButton->x()) - ABANDON_SHIFT, QUIT_BUTTONS_Y);
    if (tournament)
        return;
    _restartButton = _quitButtonsContainer->addChild(make<StretchableButton>(
        retrySlot, L("RESTART"), closure(this, [this] { quit(_restartButton, &GameBoard::restartGame); }),
        StretchableButtonOptions{.livesCost = 1}));
    _restartButton->name = "inst_retryButton";
    _restartButton->setPosition(_restartButton->x() - RESTART_SHIFT, QUIT_BUTTONS_Y);
}

void LevelFailScreen2::createOffer() {
    const auto layout = clips::createStopped("link_plusFive");
    _plusFiveContainer = addChild(make<QuelElementContainer>());
    _plusFiveContainer->setPosition(AppBase::ScreenWidth / 2.0 - 70, AppBase::ScreenHeight - 100);
    // The picture has five card backs whatever `NumPlusCardsPerUse` says; the number on the button
    // comes from that setting.
    for (int number = 1; number <= OFFER_CARDS; ++number) {
        const auto card = _plusFiveContainer->addChild(make<QuelImage>(CardImages::CardBackTexture));
        card->center();
        takeSlot(*layout, fmt::format("inst_card_{}", number)).applyTo(*card);
        card->interactive = false;
    }
    const auto hitArea = _plusFiveContainer->addChild(make<QuelTarget>(OFFER_HIT_WIDTH, OFFER_HIT_HEIGHT));
    _plusFiveButton = make<StretchableButton>(
        takeSlot(*layout, "inst_button"), L("PLUS_CARDS_UPSELL", {{"quantity", GameSettings::NumPlusCardsPerUse}}),
        method(this, &LevelFailScreen2::onOfferTapped), StretchableButtonOptions{.jump = true});
    _plusFiveButton->name = "inst_button";
    _plusFiveButton->setY(_plusFiveButton->y() - 6);
    _plusFiveButton->setStartLocation();
    _plusFiveContainer->addChild(_plusFiveButton);
    // Puts the pivot at the button, so the container's position is that of the button and not of
    // the whole group.
    _plusFiveContainer->setOffsetX(_plusFiveButton->x());

    // Half the width comes off to centre the area 24 left of the button: with the button at x 100
    // it is placed at -84. It lets taps around the button count, as the cards take no input
    // themselves.
    hitArea->setPosition(_plusFiveButton->x() - 24 - OFFER_HIT_WIDTH / 2, -40);
    _plusFiveButton->setHit(_plusFiveContainer->addChild(hitArea));
}

void LevelFailScreen2::show() {
    if (std::exchange(_isOpen, true))
        return;
    showOffer();
    showQuitButton();
}

// Queues the panel at most once; the ID stays set until the panel slides out. Being queued does
// not show it yet: the queue calls `slideQuitPanelIn` when its turn comes.
void LevelFailScreen2::showQuitButton() {
    if (_isOpen && _quitButtonsContainer && _quitQueueID == NOT_QUEUED)
        _quitQueueID = TopBarMessageQueue::addToQueue(method(this, &LevelFailScreen2::slideQuitPanelIn),
                                                      method(this, &LevelFailScreen2::slideQuitPanelOut),
                                                      TopBarMessageQueue::MED_HIGH_PRIORITY);
}

void LevelFailScreen2::hideQuitButtons() {
    if (_quitQueueID == NOT_QUEUED)
        return;
    // Uses the ID, so it must come before the slide out, which resets it.
    TopBarMessageQueue::removeFromQueue(_quitQueueID);
    slideQuitPanelOut();
}

void LevelFailScreen2::slideQuitPanelIn() {
    if (_isOpen)
        slide(_quitInOutAnim, _quitButtonsContainer, QUIT_BUTTON_SHOW_Y, SLIDE_IN_SECONDS, GenericEaser::BOUNCE,
              closure(this, [this] { enableQuitButtons(true); }));
}

// Also called by the queue when it takes the panel down. Resetting the ID here lets
// `showQuitButton` queue it again either way.
void LevelFailScreen2::slideQuitPanelOut() {
    _quitQueueID = NOT_QUEUED;
    enableQuitButtons(false);
    if (_quitButtonsContainer)
        slide(_quitInOutAnim, _quitButtonsContainer, QUIT_BUTTON_HIDDEN_Y, SLIDE_OUT_SECONDS, GenericEaser::BACK);
}

void LevelFailScreen2::showOffer() {
    if (!_plusFiveContainer || !hasCardsToOffer(GameRoot::currentBoard()))
        return;
    SoundEffects::play("addFiveCardsPopUp");
    // The offer takes taps only once it has arrived, so a tap meant for the board is less likely
    // to hit it on the way.
    slide(_plusFiveAnim, _plusFiveContainer, AppBase::ScreenHeight - 80, SLIDE_IN_SECONDS, GenericEaser::BOUNCE,
          closure(this, [this] { _plusFiveContainer->interactive = true; }));
}

// `onHidden` runs when the slide ends, or at once if there is no offer. A new slide of the offer
// before then drops it.
void LevelFailScreen2::hideOffer(Completion<> onHidden) {
    if (!_plusFiveContainer)
        return onHidden();
    _plusFiveContainer->interactive = false;
    SoundEffects::play("addFiveCardsPopUp");
    slide(_plusFiveAnim, _plusFiveContainer, AppBase::ScreenHeight + 100, SLIDE_OUT_SECONDS, GenericEaser::ACCEL,
          onHidden);
}

void LevelFailScreen2::enableQuitButtons(bool on) {
    if (_quitButtonsContainer)
        _quitButtonsContainer->interactive = on;
}

void LevelFailScreen2::disableButtons() {
    enableQuitButtons(false);
    if (_plusFiveContainer)
        _plusFiveContainer->interactive = false;
}

void LevelFailScreen2::onOfferTapped() {
    if (!_isOpen || quitting)
        return;
    // Switches off the quit buttons as well, so the player cannot leave while the cards are being
    // fetched.
    disableButtons();
    GameRoot::currentBoard()->resetIdleness();
    hideOffer(method(this, &LevelFailScreen2::obtainCards));
}

// An owned item is spent before the store is brought up.
void LevelFailScreen2::obtainCards() {
    if (PlayerItems::getInventoryItemCount(PLUS5) > 0)
        return useOwnedItem();
    // The dialog delivers the cards itself.
    Plus5CardsDialog_v2::showCurrent(closure(this, [this, usedBefore = PlayerItems::getInventoryItemUsedCount(PLUS5)] {
        // The use count tells whether the dialog delivered: from 2 to 3 closes the bar, while an
        // unchanged 2 brings the offer back. The bar is kept for the next time the cards run out.
        PlayerItems::getInventoryItemUsedCount(PLUS5) > usedBefore ? close(false) : offerAgain();
    }));
}

void LevelFailScreen2::useOwnedItem() {
    // Nothing has been added to the board yet, so a failed use just returns to the offer.
    if (!PlayerItems::useItem(PLUS5))
        return offerAgain();
    const auto board = GameRoot::currentBoard();
    board->GuaranteedPlayableLeft = GameSettings::MaxGuaranteedPlayable;
    // The cards must be in the draw pile before the power-ups are put in and `drawDiscard` is
    // called.
    board->addCardsToDrawPile(GameSettings::NumPlusCardsPerUse);
    board->Draw->checkAndInsertPlusFivePowerups();
    SoundEffects::play("useFiveCards");
    board->drawDiscard();
    close(false);
}

// Undoes `disableButtons`. The quit panel did not slide away, so it is switched on directly; the
// offer gets its input back at the end of its slide. A bar closed in the meantime stays closed.
void LevelFailScreen2::offerAgain() {
    if (!_isOpen)
        return;
    showOffer();
    enableQuitButtons(true);
}

// `exit` is the board method to leave by. The first tap sets `quitting`, so the other button
// cannot start a second exit during the pulse and the groan.
void LevelFailScreen2::quit(const Ref<StretchableButton>& button, void (GameBoard::*exit)()) {
    if (!_isOpen || std::exchange(quitting, true))
        return;
    disableButtons();
    // Comes before the pulse, so that the whole stage is without input from the tap until `leave`
    // runs.
    giveUp::sting();
    const auto leave = closure(this, [this, exit] {
        ((*GameRoot::currentBoard()).*exit)();
        close();
    });
    ButtonUtils::pulseButton(button, closure(this, [leave] { giveUp::groanThen(&playVoiceLine, leave); }), false);
}

void LevelFailScreen2::close(bool cleanupAfter) {
    if (!std::exchange(_isOpen, false))
        return;
    // A bar kept with `close(false)` can be shown again, and its buttons must work then.
    quitting = false;
    hideOffer();
    hideQuitButtons();
    if (cleanupAfter)
        TimeMan::callAfter(method(this, &LevelFailScreen2::cleanup), CLEANUP_DELAY);
}

// The moves end first, so that none still acts on a panel being taken apart. Members are emptied
// before their objects are told to stop, so a repeated call finds nothing to do. With the
// containers null, later calls to slide or switch them do nothing.
void LevelFailScreen2::cleanup() {
    for (Ref<GenericEaser>* move : {&_quitInOutAnim, &_plusFiveAnim})
        if (const auto running = std::exchange(*move, nullptr))
            running->terminate();
    for (Ref<StretchableButton>* button : {&_abandonButton, &_restartButton, &_plusFiveButton})
        if (const auto present = std::exchange(*button, nullptr))
            present->cleanup();
    _quitButtonsContainer = _plusFiveContainer = nullptr;
    removeChildren();
    removeFromParent();
}

} // namespace game_lib
