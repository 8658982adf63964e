/*
 * Puts the player's own picture into the avatar holder and plays the motions with which the avatar
 * leaves one place and arrives at another. startMove ends at scale 0 and endMove begins there, so
 * the owner can shift the avatar unseen between the two.
 */
#include "game_lib/map/PlayerAvatar.h"

#include "game_lib/animations/TambloAnimation.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/friends/FriendData.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTarget.h"
#include "runtime/display/Clip.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr double MOVE_VOLUME = 0.25;

void callLater(const Completion<>& onDone) {
    // Waiting a frame keeps the follow-up from running inside the motion's own completion.
    if (onDone)
        TimeMan::callAfterNextFrame(onDone);
}

} // namespace

PlayerAvatar::PlayerAvatar(bool centred) {
    name = "player";
    if (centred)
        setOffset(_iconHolderFront->texture()->Width() / 2, _iconHolderFront->texture()->Height() / 2);
    _clickTarget = addChild(make<QuelTarget>(_iconHolderBack->texture()->Width(), getHeight()));
    updatePic();
}

void PlayerAvatar::updatePic() {
    const auto self = FriendsList::getSelfData();
    if (!self)
        return setPic(nullptr);
    // The address is stored before the picture arrives, so it is not proof enough by itself;
    // without a picture the request is made again.
    if (hasPic() && self->ProfilePictureURL == _picURL)
        return;
    _picURL = self->ProfilePictureURL;
    self->getProfilePic(PIC_SIZE, closure(this, [this](const Ref<DisplayObject>& picture) {
                            setPic(picture ? clips::rasterise(picture) : nullptr);
                        }));
}

void PlayerAvatar::startMove(Completion<> onDone) {
    SoundEffects::play("count", MOVE_VOLUME);
    playMotion("anim_avatar_exit", closure(this, [this, onDone] {
                   setScale(0);
                   callLater(onDone);
               }));
}

void PlayerAvatar::endMove(Completion<> onDone) {
    // playMotion makes the avatar visible, so without this it could flash at full size before the
    // motion takes hold.
    setScale(0);
    playMotion("anim_avatar_enter", closure(this, [onDone] { callLater(onDone); }));
    SoundEffects::play("boing", MOVE_VOLUME);
}

void PlayerAvatar::playMotion(std::string_view motionName, Completion<> onEnd) {
    visible = true;
    const auto motion = make<TambloAnimation>();
    motion->addAnimation(this, make<TambloAnimationDef>(clips::createStopped("map_link_mapAnims"), motionName));
    motion->onComplete = std::move(onEnd);
    motion->start();
}

} // namespace game_lib
