/*
 * Builds the map's sign and slides it up and down. Its changing texts are lifted out of the board
 * clip, so `update` can reword them over a fixed picture and move the sign to the place its map
 * type asks for. `_hidden` tells where the sign rests or is heading, and `slide` is set while it
 * moves and turns away further moves. `_flyOutQueued` keeps scroll updates from asking again. Once
 * up, the sign starts a timer that takes it down.
 */
#include "game_lib/map/WorldSign.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/Map.h"
#include "game_lib/map/MapDescriptor.h"
#include "game_lib/map/NewWorldLockedScreen.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTextureAtlas.h"
#include "runtime/display/Clip.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/Locale.h"
#include "runtime/text/TextField.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr const char* CLIP = "link_mapSign";
constexpr double DOWN_Y = 100;
constexpr double SLIDE_TIME = 0.5;
constexpr double STARS_TEXT_DROP = 8;
// A sign beyond this keeps its distance from the right edge.
constexpr double RIGHT_HALF = 500;

// Hides the field after copying it, so the text isn't drawn into the board as well. It therefore
// has to run before the board is rasterised.
Ref<QuelTextRendered> takeText(Clip& clip, std::string_view name) {
    auto* field = clip.get<TextField>(name);
    auto text = QuelTextRendered::fromTextField(field);
    field->setVisible(false);
    return text;
}

} // namespace

WorldSign::WorldSign(double mapScale) : _mapScale(mapScale) {
    const auto board = clips::createStopped(CLIP);
    const auto worldName = takeText(*board, "inst_worldName");
    _worldNum = takeText(*board, "inst_worldNum");
    _signImage = addChild(make<QuelImage>(clips::rasterise(board)));
    addChild(worldName);
    addChild(_worldNum);

    // Frame 2 of the same clip lends only the star text and the star's place; its board isn't
    // drawn.
    const auto gated = clips::createStopped(CLIP, 2);
    _starsNeeded = addChild(takeText(*gated, "inst_starsNeeded"));
    _starsNeeded->setY(_starsNeeded->y() + STARS_TEXT_DROP);
    const Clip& star = *gated->get("inst_star");
    _starImage = addImage(clips::rasterise(clips::createStopped("link_starFull_thinBorder")), star.x(), star.y(),
                          star.scaleX(), star.scaleY(), star.rotation());

    // The sign starts out below, which matches `_hidden` being true at first.
    setY(DOWN_Y);
    addEventListener(MouseEvent::CLICK, method(this, &WorldSign::onClick));
}

void WorldSign::update(const Map& map) {
    place(map.world()->mapType);
    // A positive number means the world is locked and that many stars are needed. The star and its
    // text then take the place of the world's number, while the world's name stays.
    const int needed = map.getWorldLockStatus();
    _starImage->visible = needed > 0;
    _worldNum->setText(needed > 0 ? "" : L("WORLD", {{"id", map.world()->id}}));
    _starsNeeded->setText(needed > 0 ? toLocaleUpperCase(L("STARS_NEEDED", {{"stars", needed}})) : "");
}

// Sets the scale first, as the width and the position are worked out from the scaled board.
void WorldSign::place(const std::string& mapType) {
    const Point position = MapDescriptor::getWorldMenuBannerLocationForType(mapType);
    _signScale = MapDescriptor::getWorldMenuBannerScaleForType(mapType);
    setScale(_signScale.x, _signScale.y);
    const double width = _signImage->texture()->Width() * _signScale.x;
    setOffsetX(width / 2);
    // Right of 500 the sign keeps the distance it has from the right edge of the screen's design
    // width. With x 700, width 200, `ScreenWidth` 1000 and `VisibleWidth` 1200, the gap is 100 and
    // `left` becomes 900. Other signs just scale their x with the map.
    const double left = position.x > RIGHT_HALF
                            ? AppBase::VisibleWidth - width - toInt(AppBase::ScreenWidth - (width + position.x))
                            : position.x * _mapScale;
    setX(left + offsetX());
}

// The flag is set before the move is tried. If `flyOut` turns the request down because the sign is
// still rising, the flag stays set, and scrolling has no effect until the sign has come down or
// `flyIn` gets through. At exactly 95 percent nothing changes.
void WorldSign::onScrollUpdate(double percentage) {
    if (_flyOutQueued)
        return;
    if (!_hidden && percentage < SHOW_HIDE_THRESHHOLD) {
        _flyOutQueued = true;
        flyOut();
    } else if (_hidden && percentage > SHOW_HIDE_THRESHHOLD) {
        _flyOutQueued = true;
        flyIn();
    }
}

void WorldSign::flyIn(bool silent) {
    if (slide)
        return;
    // The choice lasts beyond this slide: the next slide down is silent too, until another `flyIn`
    // sets it anew.
    _silent = silent;
    _flyOutQueued = false;
    TimeMan::cancelCall(method(this, &WorldSign::flyOut));
    // Up is a negative y: at a map scale of 1.5 the sign stops at -90. If it is up already, only
    // the pending auto-hide is cancelled.
    if (std::exchange(_hidden, false))
        slideTo(-RISE * _mapScale, GenericEaser::BOUNCE, method(this, &WorldSign::onUp));
}

void WorldSign::flyOut() {
    if (slide)
        return;
    // The scroll may bring the sign down before its timer does, so the timer's call is dropped
    // here.
    TimeMan::cancelCall(method(this, &WorldSign::flyOut));
    if (!std::exchange(_hidden, true))
        slideTo(DOWN_Y, GenericEaser::BACKIN, method(this, &WorldSign::onDown));
}

void WorldSign::slideTo(double y, const Easing& curve, const Callback<>& onDone) {
    if (!_silent)
        SoundEffects::play("mapappear");
    slide = GenericEaser::ease(this, SLIDE_TIME, curve, onDone)->addProp("y", this->y(), y);
}

void WorldSign::onUp() {
    slide = nullptr;
    TimeMan::callAfter(method(this, &WorldSign::flyOut), AUTO_HIDE_TIME);
}

// Frees the sign for the next slide and resets its rotation and its scale to the map type's
// values.
void WorldSign::onDown() {
    slide = nullptr;
    _flyOutQueued = false;
    setRotation(0);
    setScale(_signScale.x, _signScale.y);
}

// Puts the sign down at once, without a slide or a sound, and calls `onDown` itself to reset the
// state.
void WorldSign::hide() {
    TimeMan::cancelCall(method(this, &WorldSign::flyOut));
    if (slide)
        slide->terminate();
    _hidden = true;
    setY(DOWN_Y);
    onDown();
}

void WorldSign::cleanup() {
    removeEventListener(MouseEvent::CLICK, method(this, &WorldSign::onClick));
    TimeMan::cancelCall(method(this, &WorldSign::flyOut));
    _signImage->texture()->Atlas->dispose();
}

void WorldSign::onClick() {
    if (NewWorldPickerDialog::instance() || NewWorldLockedScreen::instance())
        return;
    EventUtils::customEvent("world_menu", 0, "1", "UI", "open", "world_menu_cc");
    interactive = false;
    // The sign takes no taps during the bounce. The picker is looked for again at its end, since
    // one may have opened in the meantime.
    GenericEaser::scaleBounce(this, 1.1, 0.4, closure(this, [this] {
                                  interactive = true;
                                  if (!NewWorldPickerDialog::instance())
                                      make<NewWorldPickerDialog>()->show();
                              }));
}

} // namespace game_lib
