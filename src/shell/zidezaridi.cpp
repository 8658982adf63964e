/*
 * Runs the minigame hub, a clip whose frames 1 to 4 are its tabs, with the bet wheel on the first.
 * Entering the stage hides the map's strip and holds a picture of what lies below, and leaving the
 * stage undoes both. A tap on another tab lets the outgoing tab finish through leave() before the
 * frame changes, and frameEntered then prepares the new frame. The stake is kept here in
 * bet_money: the wheel tab charges it, pays on it and clears it, and sets act to false meanwhile
 * so that the bet buttons leave it alone.
 */
#include "shell/zidezaridi.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "minigame21/Main.h"
#include "minimerge/MergeGame.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/host/Compositor.h"
#include "shell/DrawnOnce.h"
#include "shell/HeldPicture.h"
#include "shell/Main_Root.h"
#include "shell/ShellWidgets.h"
#include "shell/zidezaridi1.h"
#include "wuzi/GobangMain.h"

namespace shell {

namespace {

// The values are the clip's frame numbers and also the digits that end the tab buttons' names, so
// all three must change together.
enum Tab { WHEEL = 1, GOMOKU, MERGE, TWENTY_ONE };

// selectTab reads the frame number from the last character, so each name has to end in the digit
// of its tab.
constexpr const char* TAB_BUTTONS[] = {"game1", "game2", "game3", "game4"};
constexpr double NO_ADVERT_ALPHA = 0.5;
constexpr Point NOTICE_PLACE{512, 380};

// The path of a text field, then the key that L() looks up for it. They are set each time the
// wheel's frame is entered.
constexpr std::pair<const char*, const char*> CAPTIONS[] = {{"title_text", "ZIDEZARIDI_TITLE"},
                                                            {"game1.t_text", "ZIDEZARIDI_TITLE"},
                                                            {"game2.t_text", "wuzi_title"},
                                                            {"game4.t_text", "m21_title"},
                                                            {"t1_text", "zidezaridi_t1"},
                                                            {"t2_text", "zidezaridi_t2"},
                                                            {"t3_text", "zidezaridi_t3"},
                                                            {"got2.bet_text", "zidezaridi_bet"},
                                                            {"reset2.reset_text", "zidezaridi_reset"},
                                                            {"free2.free_text", "free_button_txt"},
                                                            {"close2.free_text", "zidezaridi_close"}};

// True for a backdrop itself and for a container with one at any depth below it.
bool holdsBackdrop(const DisplayObject& object) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    return object.name() == "backdrop" ||
           (container && std::ranges::any_of(container->children(),
                                             [](const Ref<DisplayObject>& child) { return holdsBackdrop(*child); }));
}

// The backdrops, drawn already, show at once; the rest is kept off the screen until it is rasterised, and then shows
// all together a few frames later.
void holdBackAllButBackdrops(const DisplayObjectContainer& container) {
    for (const Ref<DisplayObject>& child : container.children()) {
        if (child->name() == "backdrop")
            continue;
        // A branch with a backdrop inside is entered rather than held back whole, which would hide
        // the backdrop too. The cast cannot fail here: a child that is not itself a backdrop can
        // hold one only as a container.
        if (holdsBackdrop(*child))
            holdBackAllButBackdrops(dynamic_cast<const DisplayObjectContainer&>(*child));
        else
            Compositor::showWhenReady(*child);
    }
}

} // namespace

Ref<zidezaridi> zidezaridi::create() {
    // The classes are bound to their clip names before the hub is made, so that clips built along
    // with it can already use them.
    ClipLibrary::bind<zidezaridi1>("zidezaridi1");
    ClipLibrary::bind<minimerge::MergeGame>("MergeGame");
    ClipLibrary::bind<minigame21::Main>("minigame21_Main");
    wuzi::GobangMain::bindClips();
    const Ref<zidezaridi> hub = make<zidezaridi>();
    // Measuring the art, the wheel's turned outlines and their lettering most of all, took a frame's time as the hub
    // opened. The measures are kept with the art, so this is done once, as the game starts.
    hub->getBounds();
    return hub;
}

zidezaridi::zidezaridi() : Clip("zidezaridi") {
    // A weak reference, so it does not keep the hub alive; whoever calls create() has to hold the
    // result.
    me = this;
    for (const char* tab : TAB_BUTTONS)
        onTap(*this, tab, method(this, &zidezaridi::selectTab));
    onTap(*this, "free2", method(this, &zidezaridi::watchAdvert));
    onTap(*this, "close2", method(this, &zidezaridi::close));
    // While close2 is hidden, the back key does not close the hub.
    takeBackKey(*this, closure(this, [this] {
        if (close2()->visible())
            close();
    }));
    addEventListener(Event::ADDED_TO_STAGE, &DrawnOnce::prepare);
    // The strip is hidden before holdBelow runs, or the held picture would still contain it.
    addEventListener(Event::ADDED_TO_STAGE, closure(this, [this] {
                         hideMapStrip();
                         HeldPicture::holdBelow(*this, get("backdrop"));
                         holdBackAllButBackdrops(*this);
                     }));
    addEventListener(Event::REMOVED_FROM_STAGE, &HeldPicture::release);
    addEventListener(Event::REMOVED_FROM_STAGE, method(this, &zidezaridi::showMapStrip));
    addEventListener(Event::REMOVED_FROM_STAGE, &DrawnOnce::forgetShownSizes);
}

// The map's top bar and footer would show cut beside and under the tabs and the sheet, so they leave the picture of
// the map that the hub covers, as they leave a dialog's backdrop.
void zidezaridi::hideMapStrip() {
    // The test of stripWasVisible keeps the first answer. A second call before showMapStrip would
    // otherwise store the false set here, and the strip would stay hidden for good.
    if (TitleScreen::hasNotificationStrip() && !stripWasVisible)
        stripWasVisible = std::exchange(TitleScreen::getNotificationStrip()->visible, false);
}

void zidezaridi::showMapStrip() {
    // Emptying the stored value makes a repeated call do nothing and lets the next opening store a
    // fresh one. If the strip has gone meanwhile, the value is simply dropped.
    if (const std::optional<bool> wasVisible = std::exchange(stripWasVisible, std::nullopt);
        wasVisible && TitleScreen::hasNotificationStrip())
        TitleScreen::getNotificationStrip()->visible = *wasVisible;
}

void zidezaridi::frameEntered(int frame) {
    // Off the stage nothing is held back here, since the ADDED_TO_STAGE listener does it for the
    // whole hub later.
    if (stage())
        holdBackAllButBackdrops(*get("content"));
    if (frame == WHEEL)
        setUpWheelTab();
    // Brings back tab buttons that title_hidden() may have hidden. The fourth tab leaves them as
    // they are.
    if (frame != TWENTY_ONE)
        title_show();
    if (frame == GOMOKU || frame == MERGE)
        loadAdstatus();
}

void zidezaridi::setUpWheelTab() {
    // Dropping a standing bet costs the player nothing, because coins are taken only when a stroke
    // ends, and selectTab has any running spin settled before the frame changes.
    bet_money = 0;
    showReadouts(0);
    for (const auto& [field, key] : CAPTIONS)
        setCaption(*this, field, L(key));
    onTap(*this, "got2", method(this, &zidezaridi::raiseBet));
    onTap(*this, "reset2", method(this, &zidezaridi::resetBet));
    Main_Root::me->showRewardedVideoAd1();
}

// Commands other than "_closebtn" are ignored.
void zidezaridi::onMouseClickHandler2(std::string_view command) {
    if (command == "_closebtn")
        removeFromParent();
}

// The hub goes before the store's dialog is shown. The bet is not cleared, so it may still stand
// later, which is why the wheel compares it with the player's coins again before a stroke.
void zidezaridi::closeForCoinStore() {
    SoundEffects::play("invalid");
    onMouseClickHandler2("_closebtn");
    GetTokensDialog_v2::showCurrent("style_bundle");
}

void zidezaridi::showFirstTabs(bool shown) {
    // MERGE is 3, so this covers game1 to game3 and never touches game4.
    for (const char* tab : std::span(TAB_BUTTONS).first(MERGE))
        get(tab)->setVisible(shown);
}

void zidezaridi::loadAdstatus() {
    get("free2")->setAlpha(Main_Root::me->check_RewardedVideo() ? 1 : NO_ADVERT_ALPHA);
}

// Reads the balance afresh, so it has to be called after the coins change: the wheel calls it once
// the stake is taken and again once a win is paid.
void zidezaridi::showReadouts(int lastWin) {
    showBalance(*this, "bank2");
    setCaption(*this, "win2", std::to_string(lastWin));
    showBet();
}

void zidezaridi::showBet() {
    setCaption(*this, "bet2", std::to_string(bet_money));
}

void zidezaridi::selectTab(Event& event) {
    SoundEffects::play("button");
    // "game3" ends in '3', and '3' - '0' gives frame 3.
    const int tab = event.currentTarget.as<Clip>()->name().back() - '0';
    if (tab == currentFrame())
        return;
    // This must come before gotoAndStop, while "content" is still the outgoing tab. The wheel uses
    // it to finish and pay a running spin.
    get<HubTab>("content")->leave();
    gotoAndStop(tab);
}

void zidezaridi::close() {
    SoundEffects::play("button");
    removeFromParent();
}

void zidezaridi::watchAdvert() {
    SoundEffects::play("button");
    Main_Root::me->showRewardedVideoAd();
}

// During a spin the stake is already paid and settle() still has to multiply it, so a reset then
// would turn a win into nothing. Only the sound answers the tap.
void zidezaridi::resetBet() {
    SoundEffects::play(act ? "button" : "invalid");
    if (act)
        bet_money = 0;
    showBet();
}

void zidezaridi::raiseBet() {
    SoundEffects::play("button");
    // The whole new stake must be covered, not just the step: with 250 coins and a bet of 200, the
    // next step asks for 300 and leads to the store.
    if (bet_money + BET_STEP > PlayerItems::getTokens())
        return closeForCoinStore();
    SoundEffects::play(act ? "button" : "invalid");
    // A stake raised during a spin would be multiplied at the end without having been paid.
    if (act)
        bet_money += BET_STEP;
    showBet();
}

// It sets its own place but does not add itself to a parent; the tap on close2 removes it.
alert_window::alert_window() : Clip("alert_window") {
    setPosition(NOTICE_PLACE.x, NOTICE_PLACE.y);
    onTap(*this, "close2", closure(this, [this] {
        SoundEffects::play("getHeart");
        removeFromParent();
    }));
}

} // namespace shell
