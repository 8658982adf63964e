// Jiggles an element along a line for a moment, and puts it back. An element has one shake at a time.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElement.h"
#include "zqf/UpdateEvent.h"

#include <map>

namespace game_lib {

class Shake : public Object {
public:
    // The angle is in radians; 0 is horizontal.
    static Ref<Shake> shake(QuelElement* element, double angle = 0, int distance = 4, double time = 0.1);
    static void reset();

    Shake(QuelElement* element, double angle, int distance, double time);

    // Ends the shake at once.
    void onDone();

private:
    void onFrameUpdate(const UpdateEvent& event);

    static inline std::map<const QuelElement*, Ref<Shake>> Shaking;

    Ref<QuelElement> Obj;
    Point start;
    Point amplitude;
    double Time;
    double CurrTime = 0;
    int NumShakes;
    bool Done = false;
};

} // namespace game_lib
