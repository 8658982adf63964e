/*
 * Creates the footer's icons, decides which ones stand in the rows and handles their taps. While
 * the footer shows, updateFooterIcons refreshes them through addIcon, removeIcon and replaceIcon,
 * which do not slide in an icon that is already showing, so it can run repeatedly. The icons are
 * built once and kept as members, so their badges and visibility can be set even while they are in
 * no row. A tap handler typically calls disable, tells its icon about the tap and passes control
 * to Main_Root, a dialog or the map.
 */
#include "game_lib/hud/NotificationStrip.h"

#include "game_lib/achievements/Achievements.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/hud/TimedStripIcon.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/tournament/Tournament.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "shell/Main_Root.h"
#include "shell/TestNativeWebView.h"

namespace game_lib {

namespace {

using shell::Main_Root;

constexpr int LOGIN_BASE_FRAME = 2;

// Gives 0 when there is no current event or the event has no current tournament, so the timer icon
// can poll it at any time.
int tournamentSecondsLeft() {
    const Ref<TournamentEvent> event = TournamentEvent::getCurrentEvent();
    const Ref<Tournament> tournament = event ? event->getCurrentTournament() : nullptr;
    return tournament ? toInt(tournament->getSecondsRemaining()) : 0;
}

bool hasBundleOffer() {
    const std::optional<std::string> sku = PlayerItems::getBundleOfferSku();
    const Ref<InAppProduct> product = sku ? InAppPurchase::getProductBySKU(*sku) : nullptr;
    // An unknown product can come back as the InvalidProduct marker as well as null, so both count
    // as no offer.
    return product && product != InAppPurchase::InvalidProduct;
}

// Undoes an earlier hide and drops the nagging state before the announcement plays.
void announce(StripIcon& icon) {
    icon.visible = true;
    icon.annoyPlayer(false);
    icon.announceToPlayer();
}

} // namespace

// The frames keep older names: the handlers below say what each icon does.
void NotificationStrip::buildIcons() {
    using Strip = NotificationStrip;
    // Binds a member function of this strip to a new icon, so the list below only names the frame
    // and the handler.
    const auto icon = [this](const char* frame, void (Strip::*onTap)(), const StripIconOptions& options = {}) {
        return make<InstancedStripIcon>(frame, method(this, onTap), options);
    };
    _iconIAPStore = icon("bundle", &Strip::onClickIAPs);
    _iconRewardVideo = icon("video", &Strip::onClickTokenVideo);
    _iconPerksBuffs = icon("boost", &Strip::onClickHUDPerksBuffs);
    _iconPerksBuffsTimer = make<TimedPerkStripIcon>("boost_active", method(this, &Strip::onClickHUDPerksBuffs));
    _iconTournamentPrize = icon("prize", &Strip::onClickTournament);
    _iconTournament = icon("tournee", &Strip::onClickTournament);
    _iconDailyReward =
        make<DailyStripIcon>("daily", [] { Main_Root::me->WebView2->mouseClickHandler(Main_Root::SW, Main_Root::SH); });
    _iconLogin = icon("fb_login", &Strip::onClickLogin, {.baseFrame = LOGIN_BASE_FRAME});
    _iconIncentivizedLogin = icon("fb_login", &Strip::onClickLogin, {.baseFrame = LOGIN_BASE_FRAME});
    _iconAchievements = icon("trophies", &Strip::onClickAchievements);
    // An empty callback: this icon has no tap action of its own here.
    _iconCollections = make<InstancedStripIcon>("stickers", Callback<>{});
    _iconBundle = icon("bundle", &Strip::onClickBundle, {.label = L("MAP_BUNDLE_ICON_DEFAULT")});
    _iconWorldPicker = icon("worldMap", &Strip::onClickWorldPicker);
    _iconLocate = icon("map", &Strip::onClickLocate);
    _iconTournamentTimer = make<TimedStripIcon>("tournee_active", method(this, &Strip::onClickTournament));
    // The timer icon reads its remaining seconds from this function, and on expiry it calls
    // updateTournament, which puts the prize icon in place.
    _iconTournamentTimer->timeSource = &tournamentSecondsLeft;
    _iconTournamentTimer->onExpired = method(this, &Strip::updateTournament);
    _iconTournamentTimer->localisedTime = true;
}

void NotificationStrip::updateFooterIcons() {
    if (_footerShowing) {
        updateRewardVideo();
        updatePerksBuffsIcon();
        updateTournament();
        updateWorldPicker();
        updateIAPStore();
        updateBundle();
        updateCollections();
        updateAchievements();
    }
    // These two run even while the footer is hidden, so the login icon and the new-item mark are
    // already up to date when it slides in.
    updateLogin();
    checkForUnseenFindables();
}

void NotificationStrip::updateRewardVideo() {
    addIcon(_iconRewardVideo);
    _iconRewardVideo->annoyPlayer(true);
}

// Active perks decide which of the two icons holds the place: the timer icon while there are some,
// the plain one otherwise. When the outgoing icon is in no row, replaceIcon comes down to addIcon,
// which ends early if the wanted icon already shows. The timer is started or stopped to match.
void NotificationStrip::updatePerksBuffsIcon() {
    if (PerkBuffManager::getActivePerks().empty()) {
        replaceIcon(_iconPerksBuffsTimer, _iconPerksBuffs);
        _iconPerksBuffsTimer->stopTimer();
    } else {
        replaceIcon(_iconPerksBuffs, _iconPerksBuffsTimer);
        _iconPerksBuffsTimer->startTimer();
    }
    // Set on the plain icon even while the timer icon has its place, so the state is right when it
    // returns.
    _iconPerksBuffs->annoyPlayer(PlayerItems::getUnusedBuffCount() > 0);
}

void NotificationStrip::updateTournament() {
    // Only the first call, or one made while another icon is current, changes the row. After that
    // both arguments are the same icon and replaceIcon returns at once.
    replaceIcon(_currentTournamentIcon, _iconTournamentPrize);
    _currentTournamentIcon = _iconTournamentPrize;
    _iconTournamentPrize->setEnabled(true);
    _iconTournamentPrize->flash(true);
}

void NotificationStrip::updateWorldPicker() {
    addIcon(_iconWorldPicker);
    _iconWorldPicker->annoyPlayer(true);
    _iconWorldPicker->announceToPlayer(false);
}

void NotificationStrip::updateIAPStore() {
    addIcon(_iconIAPStore);
}

void NotificationStrip::updateBundle() {
    if (hasBundleOffer())
        addIcon(_iconBundle);
    else
        removeIcon(_iconBundle);
}

void NotificationStrip::updateCollections() {
    // Each refresh takes the collections icon out of the row if it is showing. Its badge and
    // new-item mark are still kept up to date on the icon object.
    removeIcon(_iconCollections);
}

void NotificationStrip::updateAchievements() {
    addIcon(_iconAchievements);
    updateAchievementCount();
}

void NotificationStrip::updateAchievementCount() {
    _iconAchievements->annoyPlayer(Achievements::getNumUnclaimedRewards() > 0);
}

void NotificationStrip::updateLogin() {
    // Both login icons share a frame and a handler, and the incentivized one is the one kept in
    // the row.
    removeIcon(_iconLogin);
    addIcon(_iconIncentivizedLogin);
}

// The locate icon is offered only when a map exists and the player's place on it is out of view;
// with no map it is removed.
void NotificationStrip::updateLocate() {
    if (const Ref<NewMapManager> map = NewMapManager::instance(); map && !map->isPlayerVisible())
        addIcon(_iconLocate);
    else
        removeIcon(_iconLocate);
}

void NotificationStrip::checkForUnseenFindables() {
    _iconCollections->toggleNewText(Collections::hasUnseenFindables());
}

void NotificationStrip::updateCollectionRewardCount() {
    const int count = Collections::getNumUnclaimedRewards();
    // exchange stores the new count and returns the old one, so the sound plays only on a rise: 2
    // to 3 plays it, 3 to 1 is silent, and a later 2 plays it again.
    if (count > std::exchange(_lastUnclaimedRewards, count))
        SoundEffects::play("scoreUIGetStar1");
    _iconCollections->annoyPlayer(count > 0);
}

void NotificationStrip::hideCollectionsIcon(bool hide) {
    // Only visibility changes. The icon stays in its row, and layoutIcons still counts its
    // spacing, so a hidden icon leaves a gap.
    _iconCollections->visible = !hide;
}

void NotificationStrip::hideAchievementsIcon(bool hide) {
    _iconAchievements->visible = !hide;
}

void NotificationStrip::hideDailyIcon(bool hide) {
    _iconDailyReward->visible = !hide;
}

void NotificationStrip::hideTournamentIcon(bool hide) {
    // Both icons are switched together, so the result does not depend on which of them is in the
    // row.
    _iconTournamentPrize->visible = _iconTournamentTimer->visible = !hide;
}

void NotificationStrip::signalCollectionsUnlocked() {
    announce(*_iconCollections);
}

void NotificationStrip::signalAchievementsUnlocked() {
    announce(*_iconAchievements);
}

void NotificationStrip::signalDailyUnlocked() {
    announce(*_iconDailyReward);
}

void NotificationStrip::signalWorldMenuAvailable() {
    announce(*_iconWorldPicker);
}

void NotificationStrip::addWorldMenuIcon() {
    addIcon(_iconWorldPicker);
    // Holds the place in the row without showing the icon; signalWorldMenuAvailable makes it
    // visible later through announce.
    _iconWorldPicker->visible = false;
}

// Adds up the offsets of footer, row and icon, which gives a point in the space of the footer's
// parent. Scales of the footer and row are not applied, and the point moves while the footer or
// icon is sliding.
Point NotificationStrip::iconPosition(const StripIcon* icon) const {
    const QuelElement& row = icon->isLeft() ? *_iconContainerLeft : *_iconContainerRight;
    return _footer->position() + row.position() + icon->position();
}

// Steps back by half the size, treating the icon's position as its centre: an 80 by 60 icon at
// (200, 900) gives (160, 870).
Point NotificationStrip::iconCorner(const StripIcon* icon) const {
    return iconPosition(icon) - Point{icon->width(), icon->height()} * 0.5;
}

Point NotificationStrip::getCollectionsIconPos() const {
    return iconCorner(_iconCollections);
}

Point NotificationStrip::getAchievementsIconPos() const {
    return iconCorner(_iconAchievements);
}

Point NotificationStrip::getWorldPickerIconPos() const {
    return iconCorner(_iconWorldPicker);
}

Point NotificationStrip::getDailyIconPos() const {
    // Returns the icon's own position, not the corner that the collections, achievements and world
    // picker getters give.
    return iconPosition(_iconDailyReward);
}

Point NotificationStrip::getTournamentIconPos() const {
    // Falls back to the prize icon while no tournament icon has been made current.
    return iconPosition(_currentTournamentIcon ? _currentTournamentIcon : _iconTournamentPrize);
}

Point NotificationStrip::getPerksBuffsIconPos() const {
    // The plain icon counts as long as it has a parent, which includes the time it is sliding out;
    // after that the timer icon is used.
    return _iconPerksBuffs->parent() ? iconPosition(_iconPerksBuffs) : iconPosition(_iconPerksBuffsTimer);
}

void NotificationStrip::onClickIAPs() {
    disable(TAP_LOCK_SECONDS);
    _iconIAPStore->onClicked();
    onClickTokens();
}

void NotificationStrip::onClickBundle() {
    _iconBundle->onClicked();
    onClickTokens();
}

// Logs the tap as a video ad, while the action itself is the daily check-in on Main_Root.
void NotificationStrip::onClickTokenVideo() {
    disable(TAP_LOCK_SECONDS);
    sendClickEvent("video_ad");
    _iconRewardVideo->onClicked();
    Main_Root::me->checkDailyCheckIn();
}

void NotificationStrip::onClickHUDPerksBuffs() {
    disable(TAP_LOCK_SECONDS);
    Main_Root::me->leader_board5();
    _iconPerksBuffs->onClicked();
}

void NotificationStrip::onClickTournament() {
    disable(TAP_LOCK_SECONDS);
    // Three icons share this handler and it cannot tell which was tapped, so each of them is told.
    _iconTournamentPrize->onClicked();
    _iconTournament->onClicked();
    _iconTournamentTimer->onClicked();
    Main_Root::me->ach_board5();
}

void NotificationStrip::onClickAchievements() {
    disable(TAP_LOCK_SECONDS);
    Main_Root::me->add_game();
    sendClickEvent("trophy");
    _iconAchievements->onClicked();
}

void NotificationStrip::onClickLogin() {
    disable(TAP_LOCK_SECONDS);
    _iconLogin->onClicked();
    Main_Root::me->shareAll();
}

void NotificationStrip::onClickWorldPicker() {
    // Checked before the lock and the events, so a tap while the picker is open neither opens a
    // second one nor gets logged.
    if (NewWorldPickerDialog::instance())
        return;
    disable(TAP_LOCK_SECONDS);
    sendClickEvent("world_picker");
    _iconWorldPicker->onClicked();
    EventUtils::customEvent("world_menu", 0, "1", "UI", "open", "world_menu_globe");
    make<NewWorldPickerDialog>()->show();
}

void NotificationStrip::onClickLocate() {
    _iconLocate->onClicked();
    sendClickEvent("highest_level");
    // The map may be gone by the time of the tap, in which case only the event is sent.
    if (const Ref<NewMapManager> map = NewMapManager::instance())
        map->centerMapToPlayer();
}

void NotificationStrip::onClickSettings() {
    disable(TAP_LOCK_SECONDS);
    sendClickEvent("settings");
    make<SettingsDialog>()->show();
}

} // namespace game_lib
