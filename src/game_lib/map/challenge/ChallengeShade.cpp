/*
 * Slides a panel between two heights worked out from its art, and stamps a check mark on it once.
 * Creation has to come first: the closed height and the text's place depend on the rasterised
 * shade, and setOpenY reads the text's place. show and hide share one slide and end the running
 * one before starting the next.
 */
#include "game_lib/map/challenge/ChallengeShade.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

// Fractions of the shade's size.
constexpr double PADDING = 0.05;
constexpr double HANDLE_HEIGHT = 0.2;
constexpr double CHECK_SIZE = 0.7;

constexpr double CHECK_ALPHA = 0.4;
constexpr double STAMP_TIME = 0.3;

} // namespace

ChallengeShade::ChallengeShade(std::string description) : _description(std::move(description)) {}

ChallengeShade::~ChallengeShade() = default;

void ChallengeShade::create() {
    createShade();
    createSuccess();
}

void ChallengeShade::display() {
    add(_shade);
    add(_text);
    add(_success);
}

double ChallengeShade::height() const {
    return _shade->texture()->Height();
}

void ChallengeShade::createShade() {
    const Ref<Clip> art = createMc("link_challengeShade");
    TextField* field = art->get<TextField>("inst_challenge_txt");
    _text = QuelTextRendered::fromTextField(field);
    _text->setText(_description);
    // Hidden before rasterising, or the field would be drawn into the background beneath the live
    // text.
    field->setVisible(false);
    hideElement(art, "inst_challenge_txt_bounds");
    _shade = make<QuelImage>(clips::rasterise(art));
    // The text ends at 0.75 of the height: for a shade 400 high and text 100 high, y is 400 * 0.75
    // - 100 = 200.
    _text->setY(height() * (1 - PADDING - HANDLE_HEIGHT) - _text->textHeight());
    _closedY = toInt(-height() / 2);
    setY(_closedY);
}

void ChallengeShade::createSuccess() {
    const double width = _shade->texture()->Width();
    const Ref<Clip> check = createMc("link_greenCheck");
    check->setWidth(CHECK_SIZE * width);
    check->setHeight(CHECK_SIZE * height());
    _success = make<QuelImage>(clips::rasterise(check));
    _success->center();
    _success->setPosition(width / 2, 0.6 * height());
    _success->visible = false;
}

void ChallengeShade::setOpenY(double textTop) {
    // For a height of 400, text at 200 and a textTop of 180, this is 180 - 200 + 20 = 0, which
    // puts the text 20 below textTop.
    _openY = toInt(textTop - _text->y() + PADDING * height());
}

void ChallengeShade::show() {
    if (std::exchange(_open, true))
        return;
    SoundEffects::play("levelChallengeUIOpen");
    if (slide)
        slide->terminate();
    slide = GenericEaser::translateTo(this, x(), _openY, 0.5, GenericEaser::ELASTIC);
}

void ChallengeShade::hide() {
    if (!std::exchange(_open, false))
        return;
    SoundEffects::play("levelChallengeUIClose");
    // Needs no null check: _open is true only after show, which has set slide.
    slide->terminate();
    slide = GenericEaser::translateTo(this, x(), _closedY, 0.3, Back(0.5));
}

void ChallengeShade::success() {
    // The visibility of the check doubles as the record that it was stamped, so a repeated call
    // does nothing.
    if (std::exchange(_success->visible, true))
        return;
    show();
    _success->setScale(5);
    GenericEaser::scaleTo(_success, 1, 1, STAMP_TIME, GenericEaser::BOUNCE);
    GenericEaser::ease(_success, STAMP_TIME)->addProp("alpha", 0, CHECK_ALPHA);
}

} // namespace game_lib
