/*
 * Keeps at most one loading spinner on the overlay layer, with an optional dimmer beneath it, from
 * `show` until `clear`.
 */
#include "game_lib/ui/RefreshingData.h"

#include "game_lib/ui/NewDimmer.h"
#include "game_lib/ui/NewLoadingSpinner.h"
#include "quelmar/QuelStage.h"

namespace game_lib {

namespace {

constexpr Point SPINNER_POSITION{512, 364};

} // namespace

void RefreshingData::show(bool dim, double xOffset) {
    // While a spinner is up, a further call is ignored, along with its dimming and offset.
    if (spinner)
        return;
    if (dim)
        dimmer = NewDimmer::addDimmer();
    // Added after the dimmer, so that it lies above it.
    spinner = QuelStage::current()->getLayerOverlay()->addChild(make<NewLoadingSpinner>());
    spinner->setPosition(SPINNER_POSITION + Point{xOffset, 0});
}

void RefreshingData::clear() {
    if (dimmer)
        std::exchange(dimmer, nullptr)->clear();
    if (spinner) {
        spinner->removeFromParent();
        std::exchange(spinner, nullptr)->cleanup();
    }
}

} // namespace game_lib
