// Carries one frame's two time steps to the listeners of the frame clock.
#pragma once

#include "zqf/Prelude.h"

namespace zqf {

class UpdateEvent : public Event {
public:
    static constexpr const char* UPDATE = "UpdateZQFEvent";
    static constexpr const char* REAL_UPDATE = "RealUpdateZQFEvent";

    UpdateEvent(std::string_view type, double idealDelta, double actualDelta)
        : Event(type), UpdateIdealDelta(idealDelta), UpdateActualDelta(actualDelta) {}

    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

    double UpdateIdealDelta;  // seconds of game time: always the fixed step
    double UpdateActualDelta; // seconds that the frame really took
};

using FrameListener = Callback<UpdateEvent&>;

} // namespace zqf
