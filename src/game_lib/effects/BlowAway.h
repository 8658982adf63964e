// Blows an element off the screen, tumbling, and takes it off its layer.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElement.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class BlowAway : public Object {
public:
    static Ref<BlowAway> blowAway(QuelElement* element, double time, bool rightward = false);

    BlowAway(QuelElement* element, double time, bool rightward);

private:
    void onFrameUpdate(const UpdateEvent& event);

    Ref<QuelElement> Obj;
    double Time;
    double CurrTime = 0;
    // Points and degrees a second.
    Point MoveVector;
    double Rotation;
    // From edge-on to full width.
    double EaserPeriod;
};

} // namespace game_lib
