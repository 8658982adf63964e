/*
 * Gives a sheet one listener for each of ten pointer event types, which stops the event there or,
 * for a tap, may call the caller's listener instead.
 */
#include "game_lib/ui/SwallowPointer.h"

#include "zqf/Util.h"

namespace game_lib {

void swallowPointerEvents(EventDispatcher* sheet, const Listener& onTap) {
    const Listener stop = [](Event& event) { event.stopImmediatePropagation(); };
    for (const char* type : {"click", "doubleClick", "mouseDown", "mouseMove", "mouseOut", "mouseOver", "mouseUp",
                             "mouseWheel", "rollOut", "rollOver"})
        sheet->addEventListener(type, onTap && type == Util::TouchClickEvent ? onTap : stop);
    // This also removes listeners that others have put on the sheet.
    sheet->addEventListener(Event::REMOVED_FROM_STAGE, method(sheet, &EventDispatcher::removeAllEventListeners));
}

} // namespace game_lib
