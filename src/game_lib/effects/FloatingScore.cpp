/*
 * Shows a score that waits, fades in, rises and fades out, with font, delays and height chosen by
 * its kind. The constructor builds the text and measures it, start places it on the parent, and
 * then each stage sets off the next through an easer or a timed callback.
 */
#include "game_lib/effects/FloatingScore.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/TextStyles.h"
#include "quelmar/QuelText.h"
#include "quelmar/QuelTextRendered.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double X_MARGIN = 5;
constexpr double RISE_TIME = 0.75;
constexpr double FADE_OUT_DELAY = 0.45;
constexpr double CAPTION_SIZE = 28;
constexpr double CAPTION_Y = -40;

struct Look {
    OnDemand<QuelFont>& font;
    double wait;
    double fadeInTime;
    double rise;
    double fadeOutTime;
};

Look lookOf(int kind) {
    switch (kind) {
    case FloatingScore::FLOATING_SCORE_CLEAR_STACK: return {Textures::FloatingClearStackFont, 0.2, 0.5, 60, 0.4};
    case FloatingScore::FLOATING_SCORE_CLEAR_BOARD: return {Textures::FloatingClearBoardFont, 0.8, 0.5, 40, 1.5};
    // Single cards and any unlisted kind come here: no wait, a quick fade in and the longest rise.
    default: return {Textures::FloatingScoreFont, 0, 0.1, 80, 0.3};
    }
}

} // namespace

void FloatingScore::add(int score, int kind, QuelElementContainer* parent, double x, double y) {
    make<FloatingScore>(score, kind)->start(parent, x, y);
}

FloatingScore::FloatingScore(int score, int kind) : _floatie(make<QuelElementContainer>()), _scoreType(kind) {
    _floatie->name = "floatingScore";
    _floatie->interactive = false;
    const auto number = make<QuelText>(lookOf(kind).font.get());
    number->setText(Util::numberFormat(score));
    number->center();
    _textWidth = toInt(number->textWidth());
    if (kind == FLOATING_SCORE_CLEAR_BOARD)
        addCaption();
    _floatie->addChild(number);
}

void FloatingScore::addCaption() {
    const int style = TextStyles::CLEAR_BOARD_SCORE;
    const auto caption =
        make<QuelTextRendered>(200, 100, L("LAST_CARD"), TextStyles::getTextFormat(style, CAPTION_SIZE), true);
    caption->setFilters(TextStyles::getTextFilters(style, CAPTION_SIZE));
    caption->center();
    caption->setY(CAPTION_Y);
    // The wider of the number and the caption counts, so that start keeps both on the screen.
    _textWidth = std::max(_textWidth, toInt(caption->textWidth()));
    _floatie->addChild(caption);
}

void FloatingScore::start(QuelElementContainer* parent, double x, double y) {
    const double margin = _textWidth / 2.0 + X_MARGIN;
    // A text 100 wide has a margin of 55, so an x of 20 becomes 55, and x can reach at most 55
    // short of the right edge.
    _floatie->setPosition(toInt(std::min(std::max<double>(toInt(x), margin), AppBase::ScreenWidth - margin)), y);
    // Hidden during the wait, which lasts 0.8 seconds for a cleared board; fadeIn shows it.
    _floatie->visible = false;
    parent->addChild(_floatie);
    TimeMan::callAfter(method(this, &FloatingScore::fadeIn), lookOf(_scoreType).wait);
}

void FloatingScore::fadeIn() {
    _floatie->visible = true;
    GenericEaser::ease(_floatie, lookOf(_scoreType).fadeInTime, GenericEaser::ACCEL, method(this, &FloatingScore::rise))
        ->addProp("alpha", 0, 1);
}

void FloatingScore::rise() {
    GenericEaser::translateTo(_floatie, _floatie->x(), _floatie->y() - lookOf(_scoreType).rise, RISE_TIME,
                              GenericEaser::ACCEL);
    // The fade starts 0.45 seconds into the 0.75 second rise, so the two overlap. For a single
    // card the 0.3 second fade ends with the rise; for a cleared board it lasts well beyond it.
    TimeMan::callAfter(method(this, &FloatingScore::fadeOut), FADE_OUT_DELAY);
}

void FloatingScore::fadeOut() {
    GenericEaser::ease(_floatie, lookOf(_scoreType).fadeOutTime, GenericEaser::ACCEL, {}, true)->addProp("alpha", 1, 0);
}

} // namespace game_lib
