/*
 * Draws a half-transparent black rectangle over the visible width, passes its pointer events to
 * the given listener, and puts it on the modal overlay until `clear` is called.
 */
#include "game_lib/ui/Dimmer.h"

#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/SwallowPointer.h"

namespace game_lib {

Dimmer::Dimmer(const Listener& onClick, double darkness) {
    graphics.beginFill(0x000000, darkness);
    graphics.drawRect(AppBase::VisibleOffset, 0, AppBase::VisibleWidth, AppBase::ScreenHeight);
    graphics.endFill();
    swallowPointerEvents(this, onClick);
}

Ref<Dimmer> Dimmer::addDimmer(const Listener& onClick, double darkness) {
    const auto dimmer = make<Dimmer>(onClick, darkness);
    GameRoot::ModalOverlay->addChild(dimmer);
    return dimmer;
}

void Dimmer::clear() {
    // Drops the listeners added from elsewhere along with those of the constructor.
    removeAllEventListeners();
    removeFromParent();
}

} // namespace game_lib
