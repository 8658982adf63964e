// Throws any element along an arc, spinning, while its scale and alpha change.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/effects/BallisticArc.h"
#include "quelmar/QuelElement.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class ObjectSpinArc : public Object {
public:
    // A negative alpha leaves the alpha alone. The element keeps the rotation that it has spun to.
    static void arcTo(QuelElement* element, double x, double y, double scaleX, double scaleY, double alpha = -1,
                      Completion<> callback = {});

    ObjectSpinArc(QuelElement* element, Point dest, Point destScale, double destAlpha, Completion<> callback);

private:
    void onFrameUpdate(const UpdateEvent& event);

    Ref<QuelElement> MyObject;
    BallisticArc arc;
    Point startScale;
    Point destScale;
    double StartAlpha;
    double DestAlpha;
    bool SpinRight;
    Completion<> CallbackFunction;
};

} // namespace game_lib
