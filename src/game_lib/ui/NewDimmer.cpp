/*
 * Covers the visible width of the stage with a translucent black rectangle, passes its touches to
 * the given listener, and stays on the overlay layer until `clear` removes it.
 */
#include "game_lib/ui/NewDimmer.h"

#include "game_lib/ui/SwallowPointer.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "zqf/AppBase.h"

namespace game_lib {

NewDimmer::NewDimmer(const Listener& onTap, double darkness) {
    const auto sheet = addChild(make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0x000000));
    // The alpha is set on the sheet, so the container itself stays opaque.
    sheet->alpha = darkness;
    sheet->setX(AppBase::VisibleOffset);
    swallowPointerEvents(this, onTap);
}

Ref<NewDimmer> NewDimmer::addDimmer(const Listener& onTap, double darkness) {
    return QuelStage::current()->getLayerOverlay()->addChild(make<NewDimmer>(onTap, darkness));
}

void NewDimmer::clear() {
    removeAllEventListeners();
    removeFromParent();
}

} // namespace game_lib
