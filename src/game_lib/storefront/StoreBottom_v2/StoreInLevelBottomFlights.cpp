// Cards that fly into the bar: a drawn powerup into the free slot, and great shots into their tile.
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/storefront/FreePowerupContainer.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomItem_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottom_v2.h"
#include "game_lib/storefront/StoreMotion.h"
#include "game_lib/tutorial/Tutorial.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

using namespace store_motion;
using Bar = StoreInLevelBottom_v2;

namespace {

constexpr double FLIGHT_TIME = 0.7;
// A flip has two halves, so it takes 0.35 of the 0.7 seconds: the card has turned over by the
// middle of its flight.
constexpr double HALF_FLIP_TIME = FLIGHT_TIME / 4;
constexpr double START_ROTATION = -7;
constexpr double NEW_TILE_WAIT = 0.6;
// In card heights above the slot.
constexpr double BLOCKED_HEIGHT = 0.6;
constexpr double THROW_DISTANCE = 300;
constexpr int RAY_COUNT = 20;
constexpr double RAYS_SCALE = 0.7;

QuelElementContainer& effectsLayer() {
    return *GameRoot::currentBoard()->CardEffects;
}

bool isLockedHere(int itemId) {
    return PremiumItems::isLockedFromLevel(itemId, GameRoot::currentBoard()->Level->id);
}

void launch(const Ref<QuelElement>& card, Point from) {
    card->setRotation(START_ROTATION);
    card->setPosition(from);
    effectsLayer().addChild(card);
}

// Flies along a curve whose two control points lie a quarter of the way down the screen, at one
// and two thirds of the horizontal distance. On a screen 1200 high, a flight from (100, 900) to
// (700, 1100) is pulled towards (300, 300) and (500, 300).
void fly(QuelElement* element, Point to, Completion<> onArrival = {}) {
    const Point from = element->position();
    const double third = (to.x - from.x) / 3;
    const double top = AppBase::ScreenHeight / 4.0;
    make<BezierTranslate>(element, from, Point{from.x + third, top}, Point{from.x + 2 * third, top}, to, FLIGHT_TIME,
                          GenericEaser::LINEAR, std::move(onArrival));
}

// Linear and as long as the flight, so the turn ends as the card arrives. A launched card starts
// at -7, so spinning to 360 turns it 367 degrees and leaves it upright.
void spin(QuelElement* card, double toDegrees) {
    GenericEaser::ease(card, FLIGHT_TIME, GenericEaser::LINEAR)->addProp("rotation", card->rotation(), toDegrees);
}

// `turn` runs when the card is edge-on.
void flip(const Ref<QuelElement>& card, double endScale, const Callback<>& turn, const Callback<>& onDone) {
    const auto widen = [=] {
        // The face changes here, while the card is at its narrowest and the swap can't be seen.
        // The width is read after that, so the widening starts from whatever scale the turn left
        // behind.
        turn();
        GenericEaser::ease(card, HALF_FLIP_TIME, GenericEaser::POWEROUT, onDone)
            ->addProp("scaleX", card->scaleX(), endScale);
    };
    GenericEaser::ease(card, HALF_FLIP_TIME, GenericEaser::POWERIN, closure(widen))
        ->addProp("scaleX", card->scaleX(), 0.01);
}

} // namespace

void Bar::buildRays() {
    for (int i = 0; i < RAY_COUNT; ++i) {
        const auto spoke = FreePowerupRays->addChild(make<QuelElementContainer>());
        // With 20 rays they stand 18 degrees apart; ray 5 points at 90. The picture is shifted
        // inside its spoke, so turning the spoke swings it around the shared centre.
        spoke->setRotation(360.0 * i / RAY_COUNT);
        addCentred(*spoke, Textures::MiscGame->getTexture("ray"), {0, -50})->setScaleY(Util::randRange(0.8, 2));
    }
    FreePowerupRays->setScale(RAYS_SCALE);
    // The rays stay transparent until flyToFreeSlot animates their alpha.
    FreePowerupRays->alpha = 0;
    FreePowerupRays->interactive = false;
}

bool Bar::movePowerupCardToFreeSlot(int itemId, double startX, double startY, bool tutorial) {
    const auto item = PremiumItems::getItem(itemId);
    // Refusals come before disableGame, so a false result leaves the game running and nothing on
    // the effects layer. Once the game is disabled, completeFlight is what enables it again.
    if (!item || isLockedHere(itemId) || !PremiumItems::isValidFreeCategory(itemId))
        return false;
    SoundEffects::play("freePowerupReceived");
    disableGame();
    effectsLayer().addChild(FreePowerupRays)->setPosition(startX, startY);
    FreePowerupRays->setRotation(0);
    const auto card = make<PowerupCard>(item, tutorial, true);
    launch(card, {startX, startY});
    const Callback<> start = closure(this, [this, card] { flyToFreeSlot(card); });
    // The card takes off after the bar has turned to the slot and one more frame has passed,
    // because flyToFreeSlot measures the slot's position just once.
    showFreePowerupSlot(closure(this, [start] { TimeMan::callAfterNextFrame(start); }));
    return true;
}

void Bar::flyToFreeSlot(const Ref<PowerupCard>& card) {
    if (!isOnStage())
        return;
    Point destination = effectsLayer().globalToLocal(FreePowerupSlot->getWorldDestinationPoint());
    // A slot that is still taken stops the card short, above the held one. With a card 200 high it
    // aims 120 higher.
    if (hasFreePowerup())
        destination.y -= BLOCKED_HEIGHT * card->cardHeight();
    spin(card, 360);
    // Asks again on arrival, not at take-off: the held card may be used during the flight, and
    // then the new card lands although it was aimed at the blocked height.
    fly(card, destination, closure(this, [this, card] { hasFreePowerup() ? loseCard(card) : landInFreeSlot(card); }));
    // completeFlight takes the rays off the layer, so they may be gone if another flight ended
    // before this one took off.
    if (FreePowerupRays->parent()) {
        fly(FreePowerupRays, destination);
        GenericEaser::ease(FreePowerupRays, FLIGHT_TIME, GenericEaser::WAVE, {}, true)
            ->addProp("alpha", 0, 0.6)
            ->addProp("scaleX", 0.3, RAYS_SCALE)
            ->addProp("scaleY", 0.3, RAYS_SCALE)
            ->Reset = true;
    }
    // Runs alongside the flight. When the flip is done, at half time, the card moves above the
    // card frame, and the blocker appears if the slot is taken at that moment.
    flip(card, 1, method(card, &PowerupCard::flipFaceUp), closure(this, [this, card] {
             if (hasFreePowerup())
                 FreePowerupSlot->showBlocker();
             moveAboveCardFrame(card);
         }));
}

void Bar::landInFreeSlot(const Ref<PowerupCard>& card) {
    // A used card that was still held at take-off has gone since, and its blocker and the slot may be out of step.
    FreePowerupSlot->hideBlocker();
    // The game stays disabled until the slot has finished taking the card. The first-time tutorial
    // is started before completeFlight lets the board go on.
    FreePowerupSlot->addFreeItem(card, closure(this, [this] {
                                     if (!Settings::hasSeen(Settings::TUTORIAL_FREE_POWERUP))
                                         Tutorial::showFreePowerupTutorial(FreePowerupSlot);
                                     completeFlight(false);
                                 }));
}

void Bar::loseCard(const Ref<PowerupCard>& card) {
    SoundEffects::play("freePowerupLost");
    // Lets the game continue before the card is thrown away, so the player doesn't wait for the
    // throw. The card is cleaned up when the throw ends.
    completeFlight(false);
    FreePowerupSlot->hideBlocker();
    throwAway(card, THROW_DISTANCE, method(card, &PowerupCard::cleanup));
    if (!Settings::hasSeen(Settings::TUTORIAL_FREE_POWERUP_OVERFLOW))
        Tutorial::showFreePowerupOverflowTutorial(FreePowerupSlot);
    FreePowerupContainer::reportRemoval(*card, "power_up_award_full");
}

bool Bar::movePowerupArrayToStore(int itemId, const std::vector<Ref<QuelElement>>& icons, double startDelay,
                                  double pauseDelay, bool hideStoreOnComplete) {
    if (icons.empty())
        return false;
    // No flight will take over the icons of a locked item, so they are removed here and don't stay
    // behind on screen.
    if (isLockedHere(itemId)) {
        for (const auto& icon : icons)
            icon->removeFromParent();
        return false;
    }
    // Holds its own copy of the icons, because it runs after the bar has turned to the tile.
    // Take-offs are staggered: a start delay of 0.2 and a pause of 0.1 give 0.2, 0.3 and 0.4 for
    // three icons.
    const Callback<> start = closure(this, [=, this] {
        for (int index = 0; const auto& icon : icons)
            movePowerupCardToStore(itemId, icon->x(), icon->y(), startDelay + pauseDelay * index++, icon,
                                   hideStoreOnComplete);
    });
    showPowerup(itemId, closure(this, [start] { TimeMan::callAfterNextFrame(start); }));
    return true;
}

// Flies one card into its tile, and creates the tile if the bar has none. Given an icon, it flies
// that from where it is and ignores startX and startY; otherwise it builds a card image there.
// Returns false, with the game untouched, for an unknown or locked item or when the bar is off
// stage.
bool Bar::movePowerupCardToStore(int itemId, double startX, double startY, double delay, const Ref<QuelElement>& icon,
                                 bool hideStoreOnComplete) {
    const auto item = PremiumItems::getItem(itemId);
    if (!item || !isOnStage() || isLockedHere(itemId))
        return false;
    SoundEffects::play("freePowerupReceived");
    disableGame();

    TileRef tile = getStoreItem(itemId);
    // An earlier card may already be bringing this tile in. Sharing it prevents a second tile for
    // the same item, and the longer delay gives the first card's tile time to arrive: 0.1 becomes
    // 0.7.
    if (!tile && PendingNewPowerup && PendingNewPowerup->itemID() == itemId) {
        tile = PendingNewPowerup;
        delay += NEW_TILE_WAIT;
    }
    const bool isNew = !tile;
    if (isNew) {
        tile = PendingNewPowerup = make<StoreInLevelBottomItemGreatShot_v2>(item, this);
        // Hidden until the first card reaches it; flyToTile makes it visible.
        tile->visible = false;
    }
    Ref<QuelElement> image = icon;
    if (!image) {
        image = PowerupCard::buildImage(itemId, true);
        launch(image, {startX, startY});
    }

    // The delay starts once the bar is ready, not when this method is called.
    const Completion<> flyLater = closure(this, [=, this] {
        TimeMan::callAfter(closure(this, [=, this] { flyToTile(image, tile, hideStoreOnComplete); }), delay);
    });
    // A new tile has to be scrolled in first. An existing one needs a turn if the ring is wider
    // than the window, as it may be out of view; if everything fits, the card can leave directly.
    if (isNew)
        introduceTile(tile, flyLater);
    else if (ContainerWidth > WindowWidth)
        whenShowing(closure(this, [=, this] { showPowerup(itemId, flyLater); }));
    else
        flyLater();
    return true;
}

void Bar::whenShowing(Completion<> next) {
    Showing ? next() : show(std::move(next));
}

// The steps run in the reverse of their order here: show the bar, scroll to where the unlock level
// places the tile, append it, wait a frame, turn to it, then `next`.
void Bar::introduceTile(const TileRef& tile, Completion<> next) {
    const Callback<> turn = closure(this, [=, this] {
        // The cards behind the first may have brought it to the front already.
        tile == getStoreItemInPolePosition() ? next() : scrollToPowerup(tile, next, true, true);
    });
    const Callback<> append = closure(this, [=, this] {
        appendTile(tile);
        // Cleared after the append, so until the tile is in the bar later cards for this item
        // still find it as pending.
        PendingNewPowerup = nullptr;
        TimeMan::callAfterNextFrame(turn);
    });
    whenShowing(closure(this, [=, this] { scrollToRecentPowerup(tile->unlocksAt(), append); }));
}

void Bar::flyToTile(const Ref<QuelElement>& image, const TileRef& tile, bool hideStoreOnComplete) {
    // The card aims once, so it waits for the ring to stand still.
    if (Scrolling || Animating)
        return TimeMan::callAfter(closure(this, [=, this] { flyToTile(image, tile, hideStoreOnComplete); }),
                                  TimeMan::FrameTime);
    moveTo(effectsLayer(), image);
    // The tile's origin is its bottom right corner, so the centre of a tile 100 by 120 lies at
    // (-50, -60).
    const Point centre = tile->localToGlobal({-tile->itemWidth() / 2, -tile->itemHeight() / 2});
    spin(image, 350);
    fly(image, effectsLayer().globalToLocal(centre), closure(this, [=, this] {
            tile->visible = true;
            tile->addFreeItem(image, closure(this, [=, this] { completeFlight(hideStoreOnComplete); }));
        }));
    const auto turn = [image] {
        // An icon that isn't a container has no layers to flip and keeps its picture through the
        // turn.
        if (const auto layers = image.as<QuelElementContainer>())
            PowerupCard::flipImage(*layers);
    };
    flip(image, Platform::current->cardPDAdjust(), closure(turn), closure([image] { moveAboveCardFrame(image); }));
}

// The common end of a landed, lost or stored card. The game is enabled before onDrawComplete, so
// the board resumes with input already restored.
void Bar::completeFlight(bool hideStore) {
    FreePowerupRays->removeFromParent();
    if (hideStore)
        hide();
    enableGame();
    GameRoot::currentBoard()->onDrawComplete();
}

} // namespace game_lib
