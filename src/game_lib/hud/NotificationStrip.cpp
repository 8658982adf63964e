/*
 * Builds the top bar from one piece of clip art, connects it to the game's events, handles taps on
 * its counters and takes it all down again. The art is used twice: its fixed parts are drawn into
 * a shared atlas, and its text fields serve as patterns for the numbers that change. Each group
 * sits in a holder that starts above the screen, to be slid in later. Init must have built the
 * parts before taps, position queries or destroy can use them, and destroy undoes the listeners,
 * timers and slides before it gives up the atlas.
 */
#include "game_lib/hud/NotificationStrip.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/SettingsButton.h"
#include "game_lib/hud/TimedStripIcon.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffEvent.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/ui/ButtonUtils.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelUtils.h"
#include "runtime/core/Timer.h"
#include "runtime/text/TextField.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_upperHUD_group";
constexpr double TOP_HUD_CLOSED_Y = -200;
constexpr double TICKETS_CLOSED_Y = -70;
constexpr double LEFT_BOX_X = -8;
// The countdown box starts this far to the left of the lives bookend, so the two overlap.
constexpr double COUNTDOWN_OVERLAP = 140;
constexpr double COUNTDOWN_TAIL = 28;
constexpr Point TOKENS_OFFSET{4, -2};
constexpr double TOKENS_RIGHT_MARGIN = 430;
constexpr double TOKENS_TEXT_SHIFT = 28;
// Where the coin counter's art draws its coin, from the counter's corner: coin flights land there.
constexpr Point TOKENS_ICON{35, 36};
// Item updates with a lower ID are ignored by onPerkBuffUpdated.
constexpr int FIRST_BUFF_ID = 10000;

// Its pivot is the middle of the field, so that it bounces on the spot.
Ref<QuelTextRendered> addNumber(QuelElementContainer& box, const Clip& art, std::string_view path, double shiftX = 0) {
    TextField* field = art.get<TextField>(path);
    const auto number = box.addChild(QuelTextRendered::fromTextField(field));
    // Moving the pivot alone would shift the number up and to the left, so its position gets the
    // same amount. A field of 100 by 40 whose number stands at (10, 5) gives a pivot of (50, 20)
    // and a position of (60, 25).
    const Point middle{field->width() / 2, field->height() / 2};
    number->setOffset(middle.x, middle.y);
    number->setPosition(number->position() + middle + Point{shiftX, 0});
    return number;
}

Ref<QuelImage> addPlus(QuelElementContainer& box, const QuelImage& background) {
    const auto plus = box.addChild(make<QuelImage>(Textures::Store->getTexture("inst_plus")));
    plus->setScale(0.5);
    plus->setPosition(10, background.texture()->Height() / 2 - 8);
    return plus;
}

Ref<QuelElementContainer> addBox(QuelElementContainer& holder, const char* name, Point position = {}) {
    const auto box = holder.addChild(make<QuelElementContainer>());
    box->name = name;
    box->setPosition(position);
    return box;
}

// A box's position is in its parent's space, so the parent does the conversion. The box must have
// a parent, and the offset is added before any scaling by the parents.
Point onStage(const QuelElement& box, Point offset) {
    return box.parent()->localToGlobal(box.position() + offset);
}

} // namespace

void NotificationStrip::init() {
    // The atlas belongs to the class, not to one strip, and addPiece needs it, so it has to exist
    // before any part is built.
    if (!atlas)
        buildTextureAtlas();
    setX(AppBase::VisibleOffset);
    buildFooter();
    if (const auto gameStage = QuelStage::current())
        gameStage->getLayerTop()->addChild(this);
    else
        Console::error("ERROR: No Top Layer on GameStage");

    // The holders come first because the build methods below put their boxes into them. Tickets
    // wait at -70 and the other four at -200.
    for (Part* part : {&livesPart, &starsPart, &buffsPart, &tokensPart, &ticketsPart}) {
        part->closedY = part == &ticketsPart ? TICKETS_CLOSED_Y : TOP_HUD_CLOSED_Y;
        part->holder = addBox(*this, "", {0, part->closedY});
    }
    const Ref<Clip> art = clips::createStopped(TEMPLATE);
    buildLives(*art);
    buildTickets(*art);
    buildStars(*art);
    _perksBuffsHUD = addBox(*buffsPart.holder, "boostsRow");
    placePerksBuffs();
    buildTokens(*art);

    updateStars();
    updateTimeToNextLife();
    // While the strip is hidden, the listeners wrapped by whileVisible do nothing.
    visible = false;
    listenToRoot();
    _lastUnclaimedRewards = Collections::getNumUnclaimedRewards();
}

void NotificationStrip::buildTextureAtlas() {
    const Ref<Clip> art = clips::createStopped(TEMPLATE);
    // These change during play. Hidden here, they stay out of the drawn pieces; otherwise the
    // art's own numbers would show behind the live ones.
    for (const char* live : {"inst_HUD_lives_main.inst_heartCount", "inst_HUD_lives_time.inst_timer",
                             "inst_HUD_stars.inst_starCount", "inst_HUD_tickets_main.inst_ticketCOunt",
                             "inst_HUD_tickets_main.inst_ticketSwap", "inst_HUD_tickets_time.inst_timer"})
        art->get<DisplayObject>(live)->setVisible(false);
    // The labels become part of the drawn pieces, so their translated text must be set before the
    // atlas is built.
    for (const char* label : {"inst_HUD_lives_time.inst_nextTxt", "inst_HUD_tickets_time.inst_nextTxt"})
        Util::setText(art->get<TextField>(label), L("NEXT_LIFE"));
    atlas = QuelUtils::buildTextureAtlas(art,
                                         {"inst_HUD_lives_main", "inst_HUD_lives_time", "inst_HUD_tickets_main",
                                          "inst_HUD_tickets_time", "inst_HUD_stars", "inst_HUD_tokens",
                                          "inst_livesBookend", "inst_timerBookend", "inst_ticketsBookend"},
                                         1024, 500, 1024);
}

// The piece is looked up by the name under which buildTextureAtlas listed it.
Ref<QuelImage> NotificationStrip::addPiece(QuelElementContainer& box, std::string_view piece, double x) {
    const auto image = box.addChild(make<QuelImage>(atlas->getTexture(piece)));
    image->setX(x);
    return image;
}

void NotificationStrip::buildLives(const Clip& art) {
    _livesHUD = addBox(*livesPart.holder, "livesBox", {LEFT_BOX_X, 0});
    _livesHUD->addEventListener(Util::TouchClickEvent, method(this, &NotificationStrip::onClickLives));
    const auto background = addPiece(*_livesHUD, "inst_HUD_lives_main");
    // One pixel less than the texture makes the bookend overlap the background. With a background
    // 200 wide, the bookend stands at 199 and the countdown box at 199 - 140 = 59.
    _livesHUDWidth = background->texture()->Width() - 1;
    _livesBookend = addPiece(*_livesHUD, "inst_livesBookend", _livesHUDWidth);
    _lives = addNumber(*_livesHUD, art, "inst_HUD_lives_main.inst_heartCount");
    _livesPlus = addPlus(*_livesHUD, *background);
    _livesPlus->name = "livesPlus";

    _livesCounterHUD = addBox(*_livesHUD, "lifeCountdown", {_livesHUDWidth - COUNTDOWN_OVERLAP, 0});
    // The tail is taken off as well, so a countdown piece 150 wide puts its bookend at 150 - 1 -
    // 28 = 121.
    _livesCounterHUDWidth = addPiece(*_livesCounterHUD, "inst_HUD_lives_time")->texture()->Width() - 1 - COUNTDOWN_TAIL;
    _livesCounterBookend = addPiece(*_livesCounterHUD, "inst_timerBookend", _livesCounterHUDWidth);
    _livesCounter = addNumber(*_livesCounterHUD, art, "inst_HUD_lives_time.inst_timer");
}

void NotificationStrip::buildTickets(const Clip& art) {
    // Here the holder itself serves as the box, with no inner one. Only its x is set, so that the
    // closed y from init stays.
    QuelElementContainer& box = *ticketsPart.holder;
    box.name = "ticketsBox";
    box.setX(LEFT_BOX_X);
    box.visible = false;
    box.addEventListener(Util::TouchClickEvent, method(this, &NotificationStrip::onClickTickets));
    const auto background = addPiece(box, "inst_HUD_tickets_main");
    const double width = background->texture()->Width() - 1;
    _ticketsBookend = addPiece(box, "inst_ticketsBookend", width);
    _tickets = addNumber(box, art, "inst_HUD_tickets_main.inst_ticketCOunt");
    // The image starts without a texture and takes only its placement from the art.
    _ticketsArt = box.addChild(make<QuelImage>());
    QuelUtils::copyTransformsFromDisplayObject(art.get("inst_HUD_tickets_main.inst_ticketSwap"), _ticketsArt, true,
                                               false);
    _ticketsPlus = addPlus(box, *background);

    _ticketsCounterHUD = addBox(box, "ticketCountdown", {width, 0});
    addPiece(*_ticketsCounterHUD, "inst_HUD_tickets_time");
    _ticketsCounter = addNumber(*_ticketsCounterHUD, art, "inst_HUD_tickets_time.inst_timer");
}

void NotificationStrip::buildStars(const Clip& art) {
    _starsHUD = addBox(*starsPart.holder, "starsBox");
    addPiece(*_starsHUD, "inst_HUD_stars");
    _stars = addNumber(*_starsHUD, art, "inst_HUD_stars.inst_starCount");
    _stars->setText("0");
}

void NotificationStrip::buildTokens(const Clip& art) {
    // The box's origin lies near the right edge of the visible area, so its contents have negative
    // x values and stay in place relative to that edge on any screen width.
    _tokensHUD = addBox(*tokensPart.holder, "coinBox", TOKENS_OFFSET + Point{double(AppBase::VisibleWidth), 0});
    _tokensHUD->addEventListener(Util::TouchClickEvent, method(this, &NotificationStrip::onClickTokens));
    const auto background = addPiece(*_tokensHUD, "inst_HUD_tokens");
    // A background 300 wide lands at -300 - 430 = -730, which puts the icon's x at -730 + 35 =
    // -695.
    background->setX(-background->texture()->Width() - TOKENS_RIGHT_MARGIN);
    tokensIcon = {background->x() + TOKENS_ICON.x, TOKENS_ICON.y};
    _tokens = addNumber(*_tokensHUD, art, "inst_HUD_tokens.inst_starCount", background->x() + TOKENS_TEXT_SHIFT);
    _tokens->setText("0");
    tokenFontSize = *_tokens->textFormat().size;
    _tokens2 = addNumber(*_tokensHUD, art, "inst_HUD_tokens.inst_total", background->x() + TOKENS_TEXT_SHIFT);
}

void NotificationStrip::listenToRoot() {
    // The list is kept so that destroy can remove these same listeners. Token updates go through
    // even while the strip is hidden; those for lives, stars and tickets do not.
    listening = {
        {PlayerItems::BucksUpdatedEvent, closure(this, [this] { updateTokens(); })},
        {PlayerItems::LivesUpdatedEvent, whileVisible(closure(this, [this] { updateLives(); }))},
        {PlayerItems::StarsUpdatedEvent, whileVisible(closure(this, [this] { updateStars(); }))},
        {PlayerItems::TicketsUpdatedEvent, whileVisible(method(this, &NotificationStrip::onTicketTick))},
        {PlayerItems::SegmentationBundleUpdatedEvent, whileVisible(method(this, &NotificationStrip::updateBundle))},
        {"AchievementUpdated", whileVisible(method(this, &NotificationStrip::updateAchievementCount))},
        {PlayerItemsEvent::ItemUpdateEvent, method(this, &NotificationStrip::onPerkBuffUpdated)},
        {"perk_buff_updated", method(this, &NotificationStrip::onPerkBuffUpdated)},
    };
    if (GameRoot::Singleton)
        for (const auto& [type, listener] : listening)
            GameRoot::Singleton->addEventListener(type, listener);
}

// Visibility is checked when the event arrives, not when the listener is made. An event that comes
// while the strip is hidden is dropped, not saved for later.
Listener NotificationStrip::whileVisible(const Callback<>& refresh) {
    return closure(this, [this, refresh] {
        if (visible)
            refresh();
    });
}

// One handler serves two event types and tells them apart by class. An item event refreshes the
// footer icon only for a known buff: ID 9999 is ignored, and 10000 counts only if BuffDefHandler
// finds it.
void NotificationStrip::onPerkBuffUpdated(Event& event) {
    if (const auto* itemEvent = dynamic_cast<PlayerItemsEvent*>(&event)) {
        const int id = itemEvent->Data["ID"].toInt();
        if (id >= FIRST_BUFF_ID && BuffDefHandler::getBuff(id))
            updatePerksBuffsIcon();
    } else if (dynamic_cast<PerkBuffEvent*>(&event)) {
        updatePerkBuffUI();
    }
}

void NotificationStrip::destroy() {
    // The exchange empties the list, so a second pass would find nothing to remove.
    if (GameRoot::Singleton)
        for (const auto& [type, listener] : std::exchange(listening, {}))
            GameRoot::Singleton->removeEventListener(type, listener);
    // These calls are bound to this strip and would otherwise still come after it has been taken
    // down.
    TimeMan::cancelCall(method(this, &NotificationStrip::updateTimeToNextLife));
    TimeMan::cancelCall(method(this, &NotificationStrip::onTicketTick));
    TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &NotificationStrip::onClockCleared));
    for (Part* part : parts()) {
        if (part->slide)
            part->slide->terminate();
        // This lets go of a waiting completion together with whatever it holds.
        part->onArrival = {};
        part->holder->removeFromParent();
    }
    // The cast relies on this container holding nothing but strip icons.
    for (const Ref<QuelElement>& icon : _iconContainerRight->children())
        icon.as<StripIcon>()->annoyPlayer(false);
    _footer->removeFromParent();
    removeFromParent();
    // Leaving null behind makes the next strip's init build a new atlas. It is disposed of last,
    // once the pieces drawn from it have left the stage.
    if (atlas)
        std::exchange(atlas, nullptr)->dispose();
}

void NotificationStrip::setTakesTaps(bool on) {
    interactive = _footer->interactive = on;
}

void NotificationStrip::enable() {
    setTakesTaps(true);
    showPlusIcons();
}

// With a time, only taps are blocked and the plus icons stay as they are. With 0 or less, the plus
// icons go too, and nothing here brings taps back.
void NotificationStrip::disable(double seconds) {
    setTakesTaps(false);
    if (seconds > 0)
        TimeMan::callAfter(closure(this, [this] { setTakesTaps(true); }), seconds);
    else
        hidePlusIcons();
}

void NotificationStrip::disableWhileDialogShown(QuelElement* dialog) {
    // The footer keeps taking taps, unlike in setTakesTaps. Without a dialog, the bar stays
    // blocked until something else turns it on.
    interactive = false;
    if (dialog)
        dialog->addEventListener(Event::REMOVED_FROM_STAGE, closure(this, [this] { interactive = true; }));
}

void NotificationStrip::sendClickEvent(const std::string& eventName) {
    EventUtils::customEvent(eventName, 1, "1", "UI", "open", eventName);
}

void NotificationStrip::onClickLives() {
    if (DialogBase::isActive<GetMoreLives>())
        return;
    // The dialog opens only from the jiggle's callback, so the check above cannot yet see it. The
    // lock of one second stops further taps in the meantime.
    disable(TAP_LOCK_SECONDS);
    sendClickEvent("life");
    ButtonUtils::jiggleButton(livesPart.holder, [] { make<GetMoreLives>()->show(); });
    ButtonUtils::jiggleButton(starsPart.holder);
}

// A tap here gives feedback only and opens no dialog.
void NotificationStrip::onClickTickets() {
    disable(TAP_LOCK_SECONDS);
    ButtonUtils::jiggleButton(ticketsPart.holder);
}

void NotificationStrip::onClickTokens() {
    if (DialogBase::isActive<GetTokensDialog_v2>())
        return;
    disable(TAP_LOCK_SECONDS);
    SoundEffects::play("button");
    SoundEffects::play("rocket");
    ButtonUtils::jiggleButton(_tokensHUD, [] { GetTokensDialog_v2::showCurrent("style_token"); });
}

Point NotificationStrip::getLivesIconsPos() const {
    return onStage(*_livesHUD, {55, 35});
}

Point NotificationStrip::getStarsIconPos() const {
    return onStage(*_starsHUD, {45, 40});
}

Point NotificationStrip::getTokensIconPos() const {
    // The offset was worked out in buildTokens from the width of the background, so coins land on
    // the drawn coin whatever that width is.
    return onStage(*_tokensHUD, tokensIcon);
}

Point NotificationStrip::getTicketsIconsPos() const {
    return onStage(*_ticketsArt, {});
}

Point NotificationStrip::getPerksBuffsHUDPos() const {
    return onStage(*_perksBuffsHUD, {});
}

} // namespace game_lib
