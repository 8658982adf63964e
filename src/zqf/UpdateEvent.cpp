/*
 * Copies an event with its type and both steps, and describes it by type.
 */
#include "zqf/UpdateEvent.h"

namespace zqf {

std::unique_ptr<Event> UpdateEvent::clone() const {
    return std::make_unique<UpdateEvent>(type, UpdateIdealDelta, UpdateActualDelta);
}

std::string UpdateEvent::toString() const {
    return "UpdateEvent " + type;
}

} // namespace zqf
