// Small moves that the store bar, its tiles and its free slot share.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib::store_motion {

// Leaves the target where it is, and does not call back.
void end(Ref<GenericEaser>& tween);
// Takes over from the running tween. An element that is there already calls back at once.
void slide(Ref<GenericEaser>& tween, QuelElement* element, Point to, double seconds, Easing curve,
           const Callback<>& onDone = {});
// Down and back.
Ref<GenericEaser> dip(QuelElement* element, double distance, double seconds, const Callback<>& onDone);
// In and out of sight, without end.
Ref<GenericEaser> pulse(QuelElement* glow, double period);

Ref<QuelImage> addCentred(QuelElementContainer& parent, const Ref<QuelTexture>& texture, Point at = {});
// Both keep the element's place on the screen.
void moveTo(QuelElementContainer& parent, const Ref<QuelElement>& element);
void moveAboveCardFrame(const Ref<QuelElement>& element);
// Spins the card off the bottom of the screen.
void throwAway(QuelElement* card, double rightward, Completion<> onGone);

} // namespace game_lib::store_motion
