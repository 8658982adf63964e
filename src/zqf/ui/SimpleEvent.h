// What the debug widgets tell their owners.
#pragma once

#include "zqf/Prelude.h"

namespace zqf {

// Carries nothing but its type, so a listener asks the widget for details, as SimpleLog reads the
// scrollbar's position on SCROLLED.
class SimpleEvent : public Event {
public:
    static constexpr const char* CLICK_INSTANT = "SUIClickInstant";
    static constexpr const char* CLICK_REPEAT = "SUIClickRepeat";
    static constexpr const char* SCROLLED = "SUIScrolled";
    // SimpleLog stops following new lines from this event until DONESCROLLING.
    static constexpr const char* SCROLLING = "SUIScrolling";
    static constexpr const char* DONESCROLLING = "SUIDoneScrolling";
    static constexpr const char* ENTER = "SUIEnter";
    static constexpr const char* TAB = "SUITab";
    static constexpr const char* UP = "SUIUp";
    static constexpr const char* DOWN = "SUIDown";

    explicit SimpleEvent(std::string_view type) : Event(type) {}

    // Copies the type alone; a field added to this class must be copied here too.
    std::unique_ptr<Event> clone() const override { return std::make_unique<SimpleEvent>(type); }
    std::string toString() const override { return "UIEvent " + type; }
};

} // namespace zqf
