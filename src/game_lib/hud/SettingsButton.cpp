/*
 * Makes a button from rasterised clip art, with a square touch target behind the picture, centred
 * across its width.
 */
#include "game_lib/hud/SettingsButton.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTarget.h"

namespace game_lib {

namespace {

constexpr double TOUCH_SIZE = 70;

} // namespace

SettingsButton::SettingsButton(Listener onTap)
    : ButtonBase(make<QuelImage>(clips::rasterise(clips::createStopped("lowerHUD_settingsBtn"))), std::move(onTap)) {
    addChildAt(make<QuelTarget>(TOUCH_SIZE, TOUCH_SIZE), 0)->setX((width() - TOUCH_SIZE) / 2);
}

} // namespace game_lib
