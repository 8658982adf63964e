/*
 * Every frame, a throw advances its arc by the frame's time and then writes the matching place,
 * turn, scale and alpha to the element. The arc alone decides when the throw is over. arcTo keeps
 * no reference to the new object, which works by itself from its constructor until it calls back.
 */
#include "game_lib/effects/ObjectSpinArc.h"

#include "zqf/TimeMan.h"

namespace game_lib {

void ObjectSpinArc::arcTo(QuelElement* element, double x, double y, double scaleX, double scaleY, double alpha,
                          Completion<> callback) {
    make<ObjectSpinArc>(element, Point{x, y}, Point{scaleX, scaleY}, alpha, std::move(callback));
}

// The starting place, scale and alpha are read here, so the element must have them before it is
// thrown. A purely vertical throw counts as one to the right.
ObjectSpinArc::ObjectSpinArc(QuelElement* element, Point dest, Point destScale, double destAlpha, Completion<> callback)
    : MyObject(element), arc(element->position(), dest), startScale{element->scaleX(), element->scaleY()},
      destScale(destScale), StartAlpha(element->alpha), DestAlpha(destAlpha), SpinRight(dest.x >= element->x()),
      CallbackFunction(std::move(callback)) {
    TimeMan::frameListen(method(this, &ObjectSpinArc::onFrameUpdate));
}

void ObjectSpinArc::onFrameUpdate(const UpdateEvent& event) {
    arc.advance(event.UpdateIdealDelta);
    const double turn = BallisticArc::SPIN_RATE * event.UpdateIdealDelta;
    MyObject->setRotation(MyObject->rotation() + (SpinRight ? turn : -turn));
    MyObject->setPosition(arc.position());
    MyObject->setScale(arc.blend(startScale.x, destScale.x), arc.blend(startScale.y, destScale.y));
    if (DestAlpha >= 0 && DestAlpha != MyObject->alpha)
        MyObject->alpha = arc.blend(StartAlpha, DestAlpha);
    if (arc.hasArrived()) {
        // The listening ends before the callback, which may then throw the same element again
        // without two arcs moving it.
        TimeMan::stopFrameListen(method(this, &ObjectSpinArc::onFrameUpdate));
        CallbackFunction.finish();
    }
}

} // namespace game_lib
