/*
 * Shows the strip of one set and keeps a running count for each of its stickers. The counts are
 * read from the set on construction and can be lowered while nothing is on screen yet. Showing the
 * strip builds the pictures and drops it in, and each landing goober then raises its count again.
 * Hiding or fading moves the strip out, runs the caller's callback and schedules the cleanup.
 */
#include "game_lib/collections/CollectionNotification.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/collections/CollectionGoober.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewGlowAnimation.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelText.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double c_dropMargin = 20;
constexpr double c_animTime = 0.25;
constexpr double EXTRA_RISE = 100;
constexpr double CLEANUP_DELAY = 1;
constexpr double ITEM_SCALE = 0.75;
constexpr Point COUNT_POSITION{20, 10};
constexpr int MAX_FULL_SETS = 99;
// By frame of the clip.
constexpr std::string_view ARROW_COLORS[] = {"normal", "brown", "red", "blue", "green", "yellow"};

} // namespace

CollectionNotification::CollectionNotification(int setId) : collectionId(setId) {
    interactive = false;
    const auto set = Collections::getCollection(setId);
    if (!set)
        return;
    // Item ids count from 1. The upper bound on the quantity leaves room for landings to add to it
    // without overflow.
    for (int id = 1; id <= PlayerCollection::ITEM_COUNT; ++id)
        if (const auto item = slotOf(id)->item = set->getItemByID(id))
            slotOf(id)->count = std::clamp(item->quantity(), 0, INT32_MAX / 2);
    // Clip frames count from 1, so "red" at index 2 selects frame 3. An unknown colour keeps frame
    // 1.
    for (int frame = 1; frame <= std::ssize(ARROW_COLORS); ++frame)
        if (set->arrowColor() == ARROW_COLORS[frame - 1])
            arrowFrame = frame;
}

CollectionNotification::Slot* CollectionNotification::slotOf(int itemId) {
    // Id 1 maps to the first slot. Anything out of range gives null, including the 0 that a goober
    // reports after its cleanup.
    return itemId >= 1 && itemId <= PlayerCollection::ITEM_COUNT ? &slots[itemId - 1] : nullptr;
}

void CollectionNotification::Slot::showCount() const {
    // Before the strip is shown there are no pictures, and a change of count is merely remembered
    // until the slot is filled.
    if (!image)
        return;
    text->setText(std::to_string(count));
    text->visible = count > 0;
    image->setDimmed(count == 0);
}

void CollectionNotification::decrementItemCount(int itemId) {
    if (Slot* slot = slotOf(itemId)) {
        slot->count = std::max(slot->count - 1, 0);
        slot->showCount();
    }
}

void CollectionNotification::show(const Callback<>& callback) {
    // The clip serves as a template: the item boxes are measured by name, and then the whole is
    // flattened into a single background image.
    const auto clip = clips::createStopped("link_collection_strip", arrowFrame);
    const double halfWidth = clip->width() / 2;
    stripHeight = clip->height();
    for (int id = 1; id <= PlayerCollection::ITEM_COUNT; ++id) {
        const auto* box = clip->get<DisplayObject>("inst_item" + std::to_string(id));
        // The strip's origin is the middle of its top edge. In a clip 600 wide, a box at x 50 with
        // a width of 100 has its middle at 50 + 50 - 300 = -200.
        slotOf(id)->middle = {box->x() + box->width() / 2 - halfWidth, box->y() + box->height() / 2};
    }
    background = addImage(clips::rasterise(clip), -halfWidth);
    for (Slot& slot : slots)
        fill(slot);

    setPosition(AppBase::ScreenWidth / 2.0, -stripHeight);
    GameRoot::GameStage->getLayerTop()->addChild(this);
    GenericEaser::translateTo(this, x(), c_dropMargin, c_animTime, GenericEaser::DEACCEL);
    // The callback comes after 0.165 s of the 0.25 s drop.
    TimeMan::callAfter(callback, 0.66 * c_animTime);
    TimeMan::addEventListener(TimeMan::CLEAR, method(this, &CollectionNotification::cleanup));
}

void CollectionNotification::fill(Slot& slot) {
    const auto texture = Collections::getCollectionItemTexture(slot.item);
    // A slot without a texture stays without image and text, which is why the other methods test
    // for the image first.
    if (!texture)
        return;
    slot.image = addChild(make<NewGlowAnimation>(texture, Collectable(slot.item).getGlowStyle()));
    slot.image->setPosition(slot.middle);
    slot.image->setScale(ITEM_SCALE * Collections::getCollectionItemTextureScale());
    slot.text = slot.image->addChild(make<QuelText>(Textures::LevelNumberFont.get()));
    slot.text->setCentered(true);
    slot.text->setPosition(COUNT_POSITION);
    // The text is a child of the scaled picture, so the inverse scale brings it back to its own
    // size: 0.375 times 1 / 0.375 is 1.
    slot.text->setScale(1 / slot.image->scaleX());
    slot.showCount();
}

Point CollectionNotification::getLandingPosition(int itemId) {
    const Slot* slot = slotOf(itemId);
    // The position is that of the moment of the call, and an unknown id leads to the strip's
    // origin.
    return slot ? position() + slot->middle : position();
}

void CollectionNotification::onGooberHits(const CollectionGoober& goober) {
    // The lowest count is the number of full sets and must be taken before the landing is added.
    // From 1, 0, 1, 2 it is 0; a landing on the second slot gives 1, 1, 1, 2, all above 0, so a
    // set was completed. A landing on the first slot would leave the 0 and play the lesser sound.
    int fullSets = MAX_FULL_SETS;
    for (const Slot& slot : slots)
        fullSets = std::min(fullSets, slot.count);
    if (Slot* slot = slotOf(goober.itemId())) {
        ++slot->count;
        slot->showCount();
        if (slot->image)
            GenericEaser::scaleBounce(slot->image, 1.25, 0.33);
    }
    const bool completed =
        std::all_of(slots.begin(), slots.end(), [&](const Slot& slot) { return slot.count > fullSets; });
    SoundEffects::play(completed ? "scoreUIGetStar3" : "scoreUIGetStar1");
}

void CollectionNotification::hide(Completion<> callback) {
    // From its resting place at 20, a strip 120 high goes to 20 - 120 - 20 - 100 = -220, well
    // clear of the top edge.
    GenericEaser::translateTo(this, x(), y() - stripHeight - c_dropMargin - EXTRA_RISE, c_animTime, GenericEaser::ACCEL,
                              whenOut(std::move(callback)));
}

void CollectionNotification::fade(Completion<> callback) {
    GenericEaser::ease(this, c_animTime, GenericEaser::ACCEL, whenOut(std::move(callback)))->addProp("alpha", alpha, 0);
}

Callback<> CollectionNotification::whenOut(Completion<> callback) {
    // The callback runs as soon as the strip is out, and the cleanup follows a second later, so
    // the next strip need not wait for it.
    return closure(this, [this, callback] {
        callback();
        TimeMan::callAfter(method(this, &CollectionNotification::cleanup), CLEANUP_DELAY);
    });
}

// May run more than once, from the delayed call, a clearing of the clock or the manager. The first
// run empties the background and the slots, which leaves nothing for a later one to release.
void CollectionNotification::cleanup() {
    TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &CollectionNotification::cleanup));
    removeFromParent();
    removeChildren();
    // The background was rasterised for this strip, so its whole atlas goes with it, whereas the
    // item textures are handed back to the collections.
    if (background)
        std::exchange(background, nullptr)->texture()->Atlas->dispose();
    for (Slot& slot : slots) {
        if (slot.image) {
            slot.image->cleanup();
            Collections::disposeCollectionItemTexture(slot.item);
        }
        slot = {};
    }
}

} // namespace game_lib
