/*
 * Eases an element to a new height while it turns one and a half times, then runs the caller's
 * completion.
 */
#include "game_lib/effects/TossUp.h"

namespace game_lib {

namespace {

constexpr double TOSS_TURN = 540;

} // namespace

Ref<TossUp> TossUp::tossUp(QuelElement* element, double time, double destinationY, Completion<> onComplete) {
    return make<TossUp>(element, time, destinationY, std::move(onComplete));
}

TossUp::TossUp(QuelElement* element, double time, double destinationY, Completion<> onComplete)
    : OnComplete(std::move(onComplete)) {
    // The turn is added to the present rotation, so an element at 30 degrees ends at 570.
    TossAnim = GenericEaser::ease(element, time, GenericEaser::ACCELDEACCEL, method(this, &TossUp::finish), true)
                   ->addProp("y", element->y(), destinationY)
                   ->addProp("rotation", element->rotation(), element->rotation() + TOSS_TURN);
}

void TossUp::stop() {
    if (TossAnim)
        TossAnim->stop();
}

void TossUp::finish() {
    // The easer is let go first, so a `stop` made from within the completion does nothing.
    TossAnim.reset();
    OnComplete.finish();
}

} // namespace game_lib
