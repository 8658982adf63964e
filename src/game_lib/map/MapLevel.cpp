/*
 * Draws one level's pin and handles its taps. rebuild redraws it from three things: whether it is
 * locked, the stars earned and whether the player stands here; setPlayerAtLevel changes the last
 * of these and animates the flag. A tap runs from onMouseDown to onMouseUp to openLevel, which
 * first moves the avatar and then shows the level's dialog. Two states must be kept apart:
 * _levelLocked governs the look and is first set in the constructor, while _isEnabled, set from
 * outside, decides whether a tap opens the level. The press bounce and the flag's resizing share
 * flagEaser, so that only one of them scales the flag.
 */
#include "game_lib/map/MapLevel.h"

#include "game_lib/assets/Background.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/effects/Shake.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/AvatarHolder.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/Map.h"
#include "game_lib/map/MapLevelArt.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/HoverUtils.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTarget.h"
#include "runtime/display/Clip.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr Point FLAG_POSITION{-4, 0};
constexpr Point LARGE_FLAG_POSITION{-5.5, -1};
// Relative to the pin's origin, this covers x from -60 to 80 and y from -90 to 40. The large
// flag's area covers y from -135 to -75, so the two overlap by 15 and leave no gap between them.
constexpr Rectangle TAP_AREA{-60, -90, 140, 130};
constexpr Rectangle LARGE_FLAG_TAP_AREA{-10, -135, 110, 60};
constexpr Point FRIENDS_TAP_SIZE{50, 30};
constexpr double FLAG_FADE_TIME = 0.1;
constexpr double FLAG_RESIZE_TIME = 0.5;
constexpr int FRIEND_HOLDER_FRAME = 2;

// The texture's offset is in unscaled pixels, so it is scaled like the size. An image at x 10 with
// scale 0.5, offset 8 and width 100 starts at 14 and is 50 wide.
Rectangle boundsOf(const QuelImage& image) {
    const QuelTexture& texture = *image.texture();
    return {image.x() + texture.OffsetX * image.scaleX(), image.y() + texture.OffsetY * image.scaleY(),
            texture.Width() * image.scaleX(), texture.Height() * image.scaleY()};
}

} // namespace

MapLevel::MapLevel(const Ref<LevelDescriptor>& level) : _levelData(level), art(MapLevelArt::shared()) {
    name = fmt::format("level{}", id());
    // The stars and the lock are settled before rebuild, which draws from both.
    readStars();
    _levelLocked = startsLocked();
    _pinContainer = addChild(make<QuelElementContainer>());
    // The drawing takes no mouse input; the tap areas are added to the pin itself, outside this
    // container.
    _pinContainer->interactive = false;
    rebuild(_levelLocked);
    setPosition(level->x, level->y);
    addEventListener(Event::ADDED_TO_STAGE, method(this, &MapLevel::resumeGlow));
    if (!Collections::getFindablesByLevel(level).empty())
        addFindablesIcon();
}

std::optional<Point> MapLevel::getPlayerAvatarPosition() {
    return MapLevelArt::playerAvatarPosition;
}

std::optional<Point> MapLevel::getFriendsAvatarPosition() {
    return MapLevelArt::friendsAvatarPosition;
}

int MapLevel::id() const {
    return _levelData->id;
}

// The first pin of a world that has just been won waits for the avatar to unfurl it.
bool MapLevel::startsLocked() const {
    const int current = PlayerItems::getCurrentLevelID();
    const auto board = GameRoot::currentBoard();
    const bool justOpened = _levelData->number == 1 && id() == current && board && board->PlayerUnlockedNextWorld;
    // With 21 as the current level, pin 22 starts locked and pin 20 open. Pin 21 is locked only if
    // it is number 1 of its world and the current board has just unlocked that world. UnlockAll
    // overrides both.
    return !Map::UnlockAll && (id() > current || justOpened);
}

void MapLevel::readStars() {
    // The count is used as an index into the plates, so a value outside the range must not get
    // through.
    _numStarsEarned = std::clamp(PlayerItems::getLevelStars(id()), 0, MapLevelArt::NUM_STARS);
}

void MapLevel::rebuild(bool locked, bool fadeIn) {
    if (!art)
        return;
    // This also takes out the friends' holder, which is why it is put back at the end, on top of
    // the new flag.
    _pinContainer->removeChildren();
    // The first plate is the base of an open pin, and the plate for the star count lies over it.
    // With no stars, both are the same picture.
    _pinContainer->addImage(locked ? art->lockedBase : art->plates.front());
    _starsImage = locked ? nullptr : _pinContainer->addImage(art->plates[_numStarsEarned]);
    _flagContainer = _pinContainer->addChild(make<QuelElementContainer>());
    const auto flag = addFlag(locked);
    if (fadeIn)
        GenericEaser::fadeIn(flag, FLAG_FADE_TIME);
    rebuildTapAreas();
    if (_friendAvatars)
        _pinContainer->addChild(_friendAvatars);
}

Ref<QuelImage> MapLevel::addFlag(bool locked) {
    if (locked)
        return _flagContainer->addImage(art->miniFlag, FLAG_POSITION.x, FLAG_POSITION.y);
    const char* clip = _numStarsEarned == MapLevelArt::NUM_STARS ? "map_link_bigFlag_gold" : "map_link_bigFlag";
    const double scale = _playerIsAtThisLevel ? LARGE_PIN_SCALE : SMALL_PIN_SCALE;
    const Point at = _playerIsAtThisLevel ? LARGE_FLAG_POSITION : FLAG_POSITION;
    return _flagContainer->addImage(drawFlag(clip, "inst_bigFlag.inst_levelNum", scale), at.x, at.y);
}

Ref<QuelTexture> MapLevel::drawFlag(const char* clipName, std::string_view numberPath, double scale) const {
    const auto clip = clips::createStopped(clipName);
    Util::setText(clip->get<TextField>(numberPath), std::to_string(_levelData->displayNumber()), false);
    // Scaled before it is turned into a texture, so a large flag is drawn at its full size and not
    // stretched from a small one.
    clip->setScale(scale);
    return clips::rasterise(clip);
}

void MapLevel::rebuildTapAreas() {
    const auto addArea = [this](const Rectangle& area) -> Ref<QuelElement> {
        // Index 0 puts the area beneath the pin's other children, so the findables icon and the
        // friends' target stay above it.
        const auto target = addChildAt(make<QuelTarget>(area.width, area.height), 0);
        target->setPosition(area.topLeft());
        target->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &MapLevel::onMouseDown));
        target->addEventListener(MouseEvent::MOUSE_UP, method(this, &MapLevel::onMouseUp));
        return target;
    };
    // The areas are made afresh because the second one exists only while the player stands here.
    removeChild(_clickTarget);
    removeChild(_bigFlagClickTarget);
    _clickTarget = addArea(TAP_AREA);
    _bigFlagClickTarget = _playerIsAtThisLevel ? addArea(LARGE_FLAG_TAP_AREA) : nullptr;
}

void MapLevel::addFindablesIcon() {
    const auto icon = addChild(make<QuelImage>(art->findablesIcon));
    icon->setPosition(art->findablesIconPosition);
    icon->addEventListener(MouseEvent::CLICK, [] { SoundEffects::play("button"); });
}

void MapLevel::setEnabled(bool enabled) {
    _isEnabled = enabled;
    if (enabled)
        HoverUtils::enableHoverDefault(this);
    else
        HoverUtils::disableHoverDefault(this);
}

bool MapLevel::shouldEnable() const {
    if (Map::UnlockAll)
        return true;
    // A tournament ignores general progress: its first level is open, and a later one needs at
    // least one star on the level whose id is one lower.
    if (_levelData->isTournament())
        return _levelData->number == 1 || PlayerItems::getLevelStars(id() - 1) > 0;
    return PlayerItems::isLevelUnlockedByProgress(id());
}

void MapLevel::onMouseDown() {
    if (_UIlocked)
        return;
    press.press();
    // A bounce returns to the scale at which it started, so none may start in the middle of another.
    if (!flagEaser)
        flagEaser = GenericEaser::scaleBounce(_flagContainer, 1.1, 0.4, closure(this, [this] { flagEaser = nullptr; }));
}

void MapLevel::onMouseUp() {
    // openLevel raises the summary flag before the avatar moves, so a tap on another pin during
    // the move is dropped here too.
    if (_UIlocked || !press.release() || NewMapManager::summaryShowing())
        return;
    SoundEffects::play("button");
    if (_isEnabled)
        return openLevel();
    SoundEffects::play("invalid");
    Shake::shake(_flagContainer);
}

void MapLevel::openLevel() {
    const auto screen = NewMapManager::instance();
    // The pin, the map and the summary flag are all set before the move begins, since the dialog
    // appears only when the avatar has arrived and further taps could come in the meantime.
    interactive = false;
    screen->lockMap();
    NewMapManager::setSummaryShowing(true);
    NewLevelInNOutDialog::setFirstTimeFirstLevelFlag(false);
    Background::setVisibility(true);
    screen->portPlayerToLevel(id(), closure(this, [this] {
                                  interactive = true;
                                  NewMapManager::showLevelSummary(_levelData);
                                  // The lock is renewed only if a dialog is up after the call; if
                                  // none appeared, the map is left as it is.
                                  if (NewMapManager::summaryShowing() || DialogBase::isActive())
                                      NewMapManager::instance()->lockMap();
                              }));
}

void MapLevel::setPlayerAtLevel(bool playerIsAtThisLevel, bool fadeIn) {
    // A request that changes nothing is dropped, or the flag would play its resizing again. A
    // locked pin refuses the player, so it has to be unlocked before this call.
    if (!art || !shouldEnable() || playerIsAtThisLevel == _playerIsAtThisLevel || _levelLocked)
        return;
    _playerIsAtThisLevel = playerIsAtThisLevel;
    // The stars may have changed since the pin was last drawn, and both branches redraw it.
    readStars();
    if (playerIsAtThisLevel) {
        // On arrival the large flag is drawn first and then grows into place. This order is needed
        // because rebuild makes a new _flagContainer, and the easing must act on that one. If
        // LARGE_PIN_SCALE were 1.6, the flag would start at 0.625 of its drawn size.
        rebuild(false, fadeIn);
        easeFlagScale(1 / LARGE_PIN_SCALE, 1);
        startGlow();
    } else {
        // On departure the large flag shrinks first, and only then is the small one drawn in its
        // place. Until that moment the large flag's tap area also remains.
        easeFlagScale(1, 1 / LARGE_PIN_SCALE, closure(this, [this, fadeIn] { rebuild(false, fadeIn); }));
        stopGlow();
    }
}

void MapLevel::easeFlagScale(double from, double to, const Callback<>& onDone) {
    // A bounce or an earlier resizing may still be running, and two easers would fight over the
    // same scale.
    if (flagEaser)
        flagEaser->terminate();
    const auto onEnd = closure(this, [this, onDone] {
        // Cleared before onDone, so the callback finds the flag free for a new animation.
        flagEaser = nullptr;
        onDone();
    });
    flagEaser = GenericEaser::ease(_flagContainer, FLAG_RESIZE_TIME, GenericEaser::BOUNCE, onEnd)
                    ->addProp("scaleX", from, to)
                    ->addProp("scaleY", from, to);
}

// One empty holder stands for any number of friends.
void MapLevel::updateFriends() {
    if (!art || _levelData->isTournament() || _levelData->isTutorial())
        return;
    // The old holder goes first, so repeated calls do not pile up holders and a level that no
    // friend is on any more ends with none.
    removeFriends();
    if (FriendsList::getFriendsByLevel(id()).empty())
        return;
    const auto layout = clips::createStopped("map_link_friendsOnMap");
    const Clip& slot = *layout->get("inst_friend1");
    const Point at = *getFriendsAvatarPosition();
    _friendAvatars = _pinContainer->addChild(make<AvatarHolder>(art->friendsAvatarScale, FRIEND_HOLDER_FRAME));
    _friendAvatars->setPosition(at + Point{slot.x(), slot.y()});
    // Added to the pin and not to _pinContainer, which is not interactive.
    _friendsClickTarget = addChild(make<QuelTarget>(FRIENDS_TAP_SIZE.x, FRIENDS_TAP_SIZE.y));
    _friendsClickTarget->setPosition(at);
}

void MapLevel::removeFriends() {
    // The cleared field also tells rebuild that there is no holder to put back.
    _pinContainer->removeChild(std::exchange(_friendAvatars, nullptr));
    removeChild(std::exchange(_friendsClickTarget, nullptr));
}

std::optional<Rectangle> MapLevel::getFlagBounds() const {
    // The flag is the last child of its container. If the container is empty or its last child is
    // not an image, there are no bounds to give.
    const auto flag = _flagContainer->numChildren() > 0 ? _flagContainer->children().back().as<QuelImage>() : nullptr;
    if (!flag)
        return std::nullopt;
    // With the base, so that the pin does not vanish while its stars are still in view.
    return boundsOf(*flag).unionWith(art->plates.front()->getBounds());
}

void MapLevel::cleanup() {
    stopGlow();
    removeFriends();
    _flagContainer->removeChildren();
    _pinContainer->removeChildren();
    _starsImage = nullptr;
    removeChildren();
    removeFromParent();
    // With no art, rebuild, setPlayerAtLevel and updateFriends return at once, so a late call
    // cannot draw the pin again.
    art = nullptr;
}

} // namespace game_lib
