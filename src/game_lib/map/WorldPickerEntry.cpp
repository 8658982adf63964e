/*
 * Draws one world as a tile in two stages. The constructor adds up the stars, chooses the kind and
 * shows a shared, darkened placeholder; `createImage` later swaps that for the full tile, and the
 * kind decides its frame, its texts and its effects. Pictures and slots that don't depend on the
 * world are made once in `SharedArt`, which the tiles hold together. The shine of the current
 * world and the bling of a completed one repeat by scheduling themselves again, so `cleanup` has
 * to cancel both timers.
 */
#include "game_lib/map/WorldPickerEntry.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/friends/FriendData.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/PlayerAvatar.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewDialogModList.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTarget.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"
#include "runtime/display/InputEvents.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr const char* TILE_CLIP = "link_worldMap_tile";
constexpr double PLACEHOLDER_BRIGHTNESS = 0.6;
constexpr double METER_TRAVEL = 200;
constexpr Point TAP_AREA_INSET{30, 5};
constexpr int SHINE_FRAMES = 8;
constexpr double SWEEP_DROP = 8;

// The edits go in before the clip is rasterised, since the texture can't be changed element by
// element afterwards.
Ref<QuelTexture> draw(const char* clipName, const Frame& frame = 1, const NewDialogModList& edits = {}) {
    const auto clip = clips::createStopped(clipName, frame);
    edits.apply(*clip);
    return clips::rasterise(clip);
}

// The pictures of the first few friends in a world.
class FriendAvatars : public QuelElementContainer {
public:
    // Needs at least one friend, because the count also picks the frame of the layout clip: three
    // friends use frame 3 and its slots 1 to 3. `addFriends` makes no row for an empty list.
    explicit FriendAvatars(const FriendsList::List& friends) {
        const int count = std::min(static_cast<int>(friends.size()), MAX_FRIENDS);
        const auto layout = clips::createStopped("link_mapTile_friendArray", count);
        // The first slot's background sets the size asked for all the pictures.
        const int size = toInt(layout->get("inst_friend1.inst_background")->width());
        for (int index = 0; index < count; ++index) {
            const Clip& slot = *layout->get(fmt::format("inst_friend{}", index + 1));
            // The slot's position is copied into the callback, so a picture that arrives late
            // doesn't need the layout clip, which lives only in this constructor.
            const auto show = [this, at = Point{slot.x(), slot.y()}](const Ref<DisplayObject>& picture) {
                addIcon(at, picture);
            };
            friends[index]->getProfilePic(size, closure(this, show));
        }
        addChild(make<QuelTarget>(TAP_SIZE.x, TAP_SIZE.y));
    }

private:
    static constexpr int MAX_FRIENDS = 4;
    static constexpr Point TAP_SIZE{70, 40};

    // Stacks background, picture and frame in that order. The frame is hidden while the background
    // is rasterised and then drawn separately, as it would otherwise end up under the picture.
    // Without a picture, the background and the frame still mark the friend's place.
    void addIcon(Point at, const Ref<DisplayObject>& picture) {
        const auto back = clips::createStopped("link_mapTileFriend");
        Clip& frame = *back->get("inst_frame");
        frame.setVisible(false);
        const Point frameAt = at + Point{frame.x(), frame.y()};
        addImage(clips::rasterise(back), at.x, at.y);
        if (picture)
            addImage(clips::rasterise(picture), at.x, at.y);
        addImage(draw("link_avatarFriend_frame"), frameAt.x, frameAt.y);
    }
};

} // namespace

// Draws the common pictures and measures, on an unedited tile, where the avatar, the friends and
// the sticker belong. The placeholder is the "gated" frame without the elements that differ from
// world to world.
WorldPickerEntry::SharedArt::SharedArt()
    : findableWorlds(Collections::getFindableWorlds()), shine(draw("link_shine")), sheen(draw("link_sheen")),
      bling(draw("link_bling")), sticker(draw("link_sticker_mapIcon")),
      placeholder(draw(TILE_CLIP, "gated",
                       NewDialogModList()
                           .hideElement("inst_worldName")
                           .hideElement("inst_worldNum")
                           .hideElement("inst_friends")
                           .hideElement("inst_sticker_icon"))) {
    const auto tile = clips::createStopped(TILE_CLIP);
    bounds = NewDialogElementInfo::of(*tile->get("inst_bounds")).bounds;
    friendsSlot = NewDialogElementInfo::of(*tile->get("inst_friends"));
    stickerSlot = NewDialogElementInfo::of(*tile->get("inst_sticker_icon"));
    // The avatar's slot is read on this frame and then used for both kinds of current world.
    tile->gotoAndStop(WORLD_CURRENT_COMPLETED);
    avatarSlot = NewDialogElementInfo::of(*tile->get("inst_avatarFrame"));
}

WorldPickerEntry::WorldPickerEntry(const Ref<WorldDescriptor>& world, std::shared_ptr<const SharedArt> sharedArt,
                                   Callback<int> onChosen)
    : world(world), art(std::move(sharedArt)), onChosen(std::move(onChosen)) {
    name = fmt::format("world{}", world->id);
    // The sum has to be ready before `chooseKind` runs, which compares it with the world's stars.
    for (const Ref<LevelDescriptor>& level : world->levels)
        starsEarned += PlayerItems::getLevelStars(level->id);
    kind_ = chooseKind();
    QuelUtils::setObjectColor(addImage(art->placeholder), PLACEHOLDER_BRIGHTNESS, PLACEHOLDER_BRIGHTNESS,
                              PLACEHOLDER_BRIGHTNESS);
}

int WorldPickerEntry::worldId() const {
    return world->id;
}

// The tests go from the strongest to the weakest: all stars earned, then the player's current
// world, then whether the world has been reached. A finished world thus counts as completed even
// while the player is in it, with a kind of its own for that case.
WorldPickerEntry::Kind WorldPickerEntry::chooseKind() const {
    const bool current = PlayerItems::getCurrentWorldID() == world->id;
    if (starsEarned == world->getNumStars())
        return current ? WORLD_CURRENT_COMPLETED : WORLD_COMPLETED;
    if (current)
        return WORLD_CURRENT;
    // The reach is the highest completed level, plus the next one if progress has unlocked it.
    // With level 40 completed and 41 unlocked, a world that starts at 41 is in progress, while one
    // that starts at 61 is locked unless it has earned stars.
    int reach = PlayerItems::getHighestLevelCompleted();
    if (PlayerItems::isLevelUnlockedByProgress(reach + 1))
        ++reach;
    return starsEarned > 0 || world->levels.front()->id <= reach ? WORLD_IN_PROGRESS : WORLD_LOCKED;
}

// Replaces the placeholder by the full tile. The order of the calls is the order of the layers:
// the shine lies over the tile, and the avatar, the friends and the sticker are added after the
// tap area, so they lie above it.
void WorldPickerEntry::createImage() {
    created = true;
    removeChildren();
    addImage(drawTile());
    if (isCurrentWorld()) {
        currentPlaceShine =
            addChild(QuelUtils::movieClipToQuelMovie(clips::createStopped("link_currentPlace_shine"), 1, SHINE_FRAMES));
        playSelectedShineAnimation();
    }
    addTapArea();
    if (isCurrentWorld())
        art->avatarSlot.applyTo(*addChild(make<PlayerAvatar>(false)));
    addFriends();
    if (std::ranges::count(art->findableWorlds, world->id) > 0)
        addSticker();
    if (kind_ == WORLD_COMPLETED)
        scheduleBling();
}

// The sticker, the avatar and the friends are left out of the texture because they are added as
// live children on top of it.
Ref<QuelTexture> WorldPickerEntry::drawTile() const {
    NewDialogModList edits;
    edits.setText("inst_worldNum", std::to_string(world->id));
    edits.hideElement("inst_sticker_icon").hideElement("inst_avatarFrame").hideElement("inst_friends");
    if (kind_ == WORLD_IN_PROGRESS || kind_ == WORLD_CURRENT) {
        const int possible = world->getNumStars();
        edits.setText("inst_starCount", fmt::format("{}/{}", starsEarned, possible));
        // The meter is pushed left by the share still missing: 15 of 60 stars move it by -200 * (1
        // - 0.25) = -150, and it would be back at 0 with all stars.
        edits.movePosition("inst_meter", -METER_TRAVEL * (1 - double(starsEarned) / possible), 0);
    } else if (kind_ != WORLD_LOCKED) {
        edits.setText("inst_complete", L("WORLD_COMPLETED"));
    }
    return draw(TILE_CLIP, kind_, edits);
}

void WorldPickerEntry::addTapArea() {
    // The inset is taken off the whole width and height, not off each side: a tile 300 wide gets
    // an area 270 wide.
    const auto area =
        addChild(make<QuelTarget>(art->bounds.width - TAP_AREA_INSET.x, art->bounds.height - TAP_AREA_INSET.y));
    area->addEventListener(MouseEvent::MOUSE_DOWN, closure(this, [this] { press.press(); }));
    area->addEventListener(MouseEvent::MOUSE_UP, method(this, &WorldPickerEntry::onMouseUp));
}

// A release counts only if the press tracker accepts it. The tap is reported before `onChosen`
// hands the world's id to the picker.
void WorldPickerEntry::onMouseUp() {
    if (!press.release())
        return;
    EventUtils::customEvent("select_world", world->id, "1", "UI", "open", "world_click_menu",
                            Value::record({{"world_icon", Value::list({"findable"})}}));
    onChosen(world->id);
}

void WorldPickerEntry::addFriends() {
    if (const auto friends = FriendsList::getFriendsByWorld(world->id); !friends.empty())
        art->friendsSlot.applyTo(*addChild(make<FriendAvatars>(friends)));
}

void WorldPickerEntry::addSticker() {
    sticker = addChild(make<QuelImage>(art->sticker));
    sticker->name = "inst_sticker_icon";
    art->stickerSlot.applyTo(*sticker);
    sticker->addEventListener(MouseEvent::CLICK, method(this, &WorldPickerEntry::onStickerTapped));
}

// The sets are looked up on the first tap and kept until `cleanup`; later taps just play the
// sound.
void WorldPickerEntry::onStickerTapped() {
    SoundEffects::play("button");
    if (!findables_)
        findables_ = Collections::getFindablesByWorld(world);
}

// Restarts the shine every 3 seconds until `cleanup` cancels the call. It needs
// `currentPlaceShine`, so it is started only for the current world.
void WorldPickerEntry::playSelectedShineAnimation() {
    currentPlaceShine->gotoAndPlay(0);
    TimeMan::callAfter(method(this, &WorldPickerEntry::playSelectedShineAnimation), SELECTED_SHINE_DELAY);
}

void WorldPickerEntry::scheduleBling() {
    // A new random delay is drawn for each round, so completed tiles that were created together
    // don't keep flashing in step.
    TimeMan::callAfter(method(this, &WorldPickerEntry::playBlingAnimation), Util::randRange(1, 16));
}

void WorldPickerEntry::playBlingAnimation() {
    playSweep();
    playSparkle();
    scheduleBling();
}

// A band of light opens, the whole tile flashes, and the band closes again.
void WorldPickerEntry::playSweep() {
    const auto shine = addImage(art->shine, art->shine->Width(), art->shine->Height() + SWEEP_DROP);
    const auto sheen = addImage(art->sheen, 0, SWEEP_DROP);
    sheen->alpha = 0;
    // The steps are written last to first, as each is the callback of the one before: the band
    // opens, `flash` brings up the sheen, and `fadeAway` ends both. The band closes in 0.33
    // seconds, just within its 0.35 second fade.
    const Callback<> fadeAway = closure(this, [shine, sheen] {
        GenericEaser::ease(shine, 0.33, GenericEaser::ACCELDEACCEL)->addProp("scaleX", 1, 0);
        GenericEaser::fadeOut(shine, 0.35, {}, true);
        GenericEaser::fadeOut(sheen, 0.15, {}, true);
    });
    const auto flash = closure(this, [sheen, fadeAway] { GenericEaser::fadeIn(sheen, 0.25, 0.5, fadeAway); });
    GenericEaser::ease(shine, 0.25, GenericEaser::ACCELDEACCEL, flash)->addProp("scaleX", 0, 1);
}

void WorldPickerEntry::playSparkle() {
    // Placed a quarter of its width in from the tile's right edge: a picture 40 wide stands 10 to
    // the left of it.
    const auto bling = addImage(art->bling, art->bounds.width - art->bling->Width() / 4, 0);
    const auto shrink = closure(this, [bling] { GenericEaser::scaleTo(bling, 0, 0, 0.25, {}, {}, true); });
    GenericEaser::ease(bling, 0.5, GenericEaser::DEACCEL, shrink)
        ->addProp("scaleX", 0, 0.5)
        ->addProp("scaleY", 0, 0.5)
        ->addProp("alpha", 0, 1);
    // The spin runs beside the growing and shrinking, which take 0.5 and 0.25 seconds. At 1.25
    // seconds it outlasts both, so the sparkle turns for as long as it is seen.
    GenericEaser::ease(bling, 1.25)->addProp("rotation", 0, 360);
}

// Both calls are cancelled whatever the kind. The sticker is cleared as its listener is removed,
// so a second call skips it.
void WorldPickerEntry::cleanup() {
    TimeMan::cancelCall(method(this, &WorldPickerEntry::playSelectedShineAnimation));
    TimeMan::cancelCall(method(this, &WorldPickerEntry::playBlingAnimation));
    if (sticker)
        std::exchange(sticker, nullptr)
            ->removeEventListener(MouseEvent::CLICK, method(this, &WorldPickerEntry::onStickerTapped));
    findables_.reset();
    removeChildren();
}

} // namespace game_lib
