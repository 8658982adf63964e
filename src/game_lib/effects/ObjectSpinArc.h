// Any element's spinning flight.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElement.h"

namespace game_lib {

class ObjectSpinArc {
public:
    static void arcTo(QuelElement* element, double x, double y, double, double, double, Completion<> onDone) {
        element->setPosition(x, y), onDone(); // PENDING
    }
};

} // namespace game_lib
