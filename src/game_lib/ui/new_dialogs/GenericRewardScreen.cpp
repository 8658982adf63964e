/*
 * Plays the handover of a reward: the claim button draws the reward's icon, winds the matching
 * counter in the top bar back by the quantity, and sends copies of the icon along curves to it.
 * Each landing counts up a little, and the last one sets the true value and closes the dialog. A
 * reward without a counter drops off the bottom of the screen instead, and one without a picture
 * closes at once. The flying icons live on the stage's top layer, so cleanup has to take them
 * away.
 */
#include "game_lib/ui/new_dialogs/GenericRewardScreen.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "vux/messages/Perks.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_eventMiniPrize";
// A larger quantity still flies as five icons, each standing for a share of it.
constexpr int MAX_ICONS = 5;
constexpr double FIRST_FLIGHT_SECONDS = 0.4;
// Each further icon takes this much longer, so five icons land after 0.4, 0.55, 0.7, 0.85 and 1
// second.
constexpr double FLIGHT_STEP = 0.15;
constexpr double BURST_SECONDS = 0.1;
constexpr double BUFF_ICON_SCALE = 4;

enum class Kind { Lives, Coins, Tickets, Other };

Kind kindOf(int item) {
    switch (item) {
    case PremiumItems::ITEMID_LIFE: return Kind::Lives;
    case PremiumItems::ITEMID_COINS: return Kind::Coins;
    case PremiumItems::ITEMID_TICKETSREFILL:
    case PremiumItems::ITEMID_TICKET: return Kind::Tickets;
    default: return Kind::Other;
    }
}

Ref<DisplayObject> buffIcon(const msg::PerkBuff& buff) {
    const Ref<Clip> icon = clips::createStopped("link_icon_buff");
    icon->member("inst_fuse")->removeFromParent();
    icon->get("inst_bomb")->gotoAndStop(buff.instant() ? "instant" : "regular");
    icon->get("inst_bomb.inst_type")->gotoAndStop(buff.type());
    // The scale is set on a child of a plain sprite, which makes it part of the returned object's
    // content and not a transform of that object itself.
    icon->setScale(BUFF_ICON_SCALE);
    const auto holder = make<Sprite>();
    holder->addChild(icon);
    return holder;
}

// None for an item without a picture.
Ref<DisplayObject> iconOf(int item) {
    switch (kindOf(item)) {
    case Kind::Lives: return clips::createStopped("link_lifeIcon");
    case Kind::Coins: return clips::createStopped("link_silverToken");
    case Kind::Tickets: return clips::createStopped("link_ticketIcon", TournamentEvent::getTicketArtFrame());
    case Kind::Other: break;
    }
    // Buffs have no entry of their own in Kind, so they are tried before the image map. An item
    // found in neither gives null, which onClickGimme takes as nothing to animate.
    if (BuffDefHandler::isBuff(item))
        return buffIcon(*BuffDefHandler::getBuff(item));
    const auto image = PremiumItems::ImageClassMap.find(item);
    return image == PremiumItems::ImageClassMap.end() ? nullptr : clips::createStopped(image->second);
}

NotificationStrip& topBar() {
    return *TitleScreen::getNotificationStrip();
}

} // namespace

// One route shared by all the icons of a claim, with its points in the top layer's coordinates.
// The shrink is the holder's final scale and multiplies iconScale: a life starts at 1.5 and lands
// at 1.5 * 0.6 = 0.9.
struct GenericRewardScreen::Flight {
    double iconScale;
    Point target;
    double turn;
    double shrink;
    Point control{};
};

GenericRewardScreen::GenericRewardScreen(Reward prize) : NewDialogBase(TEMPLATE), _prize(prize) {
    // The template has no style record, so the default style stands, but the reward cannot be turned down.
    _dialogStyle.showCloseButton = false;
    _hudState = HUDState::createHiddenState(this);
}

void GenericRewardScreen::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits;
    edits.setText("inst_claimText", _dialogBody);
    // These slots are hidden in the splash picture because the present, the button and the count
    // are installed as parts of their own. The small prize stays hidden and serves as the place
    // where the flight starts.
    for (const char* slot : {"inst_present", "inst_button", "inst_smallPrize", "inst_count"})
        edits.hideElement(slot);
    prepareAndInstallComponent(TEMPLATE, "inst_eventSplash", 1, edits);
    prepareAndInstallStretchableButton("inst_button", method(this, &GenericRewardScreen::onClickGimme), _buttonText,
                                       {.jump = true});
    prepareAndInstallComponent("link_presentOpenFront", "inst_present");
    if (_prize.quantity > 1)
        prepareAndInstallTextBox("inst_count", "link_event_miniPrize_count", {fmt::format("x{}", _prize.quantity)});
}

void GenericRewardScreen::onClickGimme() {
    // Stops a second claim while the icons are in the air.
    interactive = false;
    const Ref<DisplayObject> icon = iconOf(_prize.item);
    // A quantity of zero would launch no icon, and without a last landing nothing would close the
    // dialog.
    if (!icon || _prize.quantity <= 0)
        return close();
    _rewardIconTexture = autoreleaseTexture(clips::rasterise(icon));
    // With a counter to show, the flight waits until the HUD has been updated, so that the icons
    // have something to land on.
    if (revealCounter())
        _hudState->updateHUD(method(this, &GenericRewardScreen::animateReward));
    else
        animateReward();
}

// Shows the reward's counter as it was before the reward. False for a reward that has none.
bool GenericRewardScreen::revealCounter() {
    switch (kindOf(_prize.item)) {
    case Kind::Lives:
        // The reward is already in the player's total, so the strip first takes that total and
        // then steps back. With 8 lives held after a reward of 3, it shows 5 when the icons set
        // off.
        topBar().updateLives(true);
        topBar().decrementLives(_prize.quantity);
        _hudState->setLives(true);
        return true;
    case Kind::Coins:
        topBar().updateTokens(true, true);
        topBar().decrementTokens(_prize.quantity);
        _hudState->setTokens(true);
        return true;
    case Kind::Tickets:
        topBar().updateTickets(true);
        topBar().decrementTickets(_prize.quantity);
        _hudState->setTickets(true);
        return true;
    default: return false;
    }
}

GenericRewardScreen::Flight GenericRewardScreen::planFlight(Point start) const {
    // The strip gives global positions, while the icons move in the top layer, so the targets are
    // converted.
    const auto onLayer = [](Point global) { return GameRoot::GameStage->getLayerTop()->globalToLocal(global); };
    const Kind kind = kindOf(_prize.item);
    Flight flight = kind == Kind::Lives   ? Flight{1.5, onLayer(topBar().getLivesIconsPos()), 350, 0.6}
                    : kind == Kind::Coins ? Flight{0.6, onLayer(topBar().getTokensIconPos()) - Point{5, 5}, 80, 0.55}
                    : kind == Kind::Tickets
                        ? Flight{0.6, onLayer(topBar().getTicketsIconsPos()) - Point{5, 5}, 0, 0.55}
                        : Flight{1, {AppBase::VisibleWidth * 0.8, AppBase::ScreenHeight + 200.0}, 1440, 0.5};
    // The curve bends at most 100 to the right of the target and never right of the start. For a
    // target at x 60, a start at 300 gives a control x of 160, and a start at 120 gives 120. Its
    // height is the target's for a counter, which levels out the approach, and mid-screen for a
    // reward that falls away.
    flight.control = {std::min(flight.target.x + 100, start.x),
                      kind == Kind::Other ? AppBase::ScreenHeight / 2.0 : flight.target.y};
    return flight;
}

void GenericRewardScreen::animateReward() {
    QuelElementContainer* layer = GameRoot::GameStage->getLayerTop();
    const Rectangle area = getElementBounds("inst_smallPrize");
    // The middle of the prize slot's top edge, taken from the dialog's coordinates through global
    // ones into the layer's.
    const Point start = layer->globalToLocal(localToGlobal({area.center().x, area.y}));
    const Flight flight = planFlight(start);
    const int icons = std::min(_prize.quantity, MAX_ICONS);
    emitBurst(layer, Particles::LuckyConfig, start, BURST_SECONDS);
    for (int k = 0; k < icons; ++k) {
        // The holder is what moves, turns and shrinks. The image inside keeps its own scale and is
        // offset to the picture's centre, so the turn goes round that centre.
        const auto holder = layer->addChild(make<QuelElementContainer>());
        _flyingRewards.push_back(holder);
        const Ref<QuelImage> icon = holder->addImage(_rewardIconTexture, 0, 0, flight.iconScale, flight.iconScale);
        icon->setOffset(_rewardIconTexture->getBounds().center().x, _rewardIconTexture->getBounds().center().y);
        holder->setPosition(start);

        const double seconds = FIRST_FLIGHT_SECONDS + FLIGHT_STEP * k;
        const auto arrive = [=, this, flown = holder.get()] {
            emitBurst(layer, Particles::LuckyConfig, flight.target, BURST_SECONDS);
            GenericEaser::fadeOut(flown, BURST_SECONDS);
            // The share rounds down: 12 coins fly as 5 icons of 2, so four landings add 8 and the
            // fifth sets the full total. The highest k has the longest flight, which is why it
            // counts as the last.
            onLanding(_prize.quantity / icons, k == icons - 1);
        };
        GenericEaser::scaleTo(holder, flight.shrink, flight.shrink, seconds, GenericEaser::LINEAR)
            ->addProp("rotation", 0, flight.turn);
        make<BezierTranslate>(holder, start, flight.control, flight.target, std::nullopt, seconds, GenericEaser::ACCEL,
                              closure(this, arrive));
    }
    SoundEffects::play("cheer");
}

// The last landing puts the counter right, whatever the shares added up to.
void GenericRewardScreen::onLanding(int share, bool last) {
    // Lives go up by one for each landing whatever the share, while tickets and coins go up by the
    // share.
    switch (kindOf(_prize.item)) {
    case Kind::Lives: last ? topBar().updateLives(true) : topBar().incrementLives(1); break;
    case Kind::Tickets: last ? topBar().updateTickets(true) : topBar().incrementTickets(share); break;
    case Kind::Coins:
        last ? topBar().updateTokens(true, true) : topBar().incrementTokens(share);
        SoundEffects::play("addcoins");
        break;
    case Kind::Other: break;
    }
    if (last)
        close();
}

void GenericRewardScreen::cleanup() {
    // The holders are children of the stage's layer and not of this dialog, so they would stay on
    // screen if it went away in mid-flight. The exchange leaves the list empty for a repeated
    // call.
    for (const Ref<QuelElement>& holder : std::exchange(_flyingRewards, {}))
        holder->removeFromParent();
    NewDialogBase::cleanup();
}

RewardVideoRewardPopup::RewardVideoRewardPopup(Reward prize, Completion<> onClose)
    : GenericRewardScreen(prize), onClose(std::move(onClose)) {
    // The texts are set here because createDialogElements reads them when the dialog is built,
    // after construction.
    setDialogTitle(L("VIDEO_REWARD_TITLE"));
    _dialogBody = L("VIDEO_REWARD_BODY");
    _buttonText = L("VIDEO_REWARD_BUTTON");
}

void RewardVideoRewardPopup::close(Completion<> onHidden) {
    // onHidden goes to the base, which runs it after the fly-out, whereas onClose is finished as
    // soon as the closing has begun.
    GenericRewardScreen::close(std::move(onHidden));
    onClose.finish();
}

} // namespace game_lib
