/*
 * Slides a strip of thirteen rank columns behind a fixed window until the given rank stands at its
 * start. The strip is built twice, a wide plain copy and a narrow tinted one that marks the spot.
 * setCardValue turns a rank into a column and scrollTo eases both copies there together. The strip
 * runs one way only, and steps back by a whole picture when the column grows too large.
 */
#include "game_lib/map/challenge/ChallengeUIAsc.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"

#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr int RANKS = 13;
// Beyond this column the window would run off the second copy.
constexpr int WRAP = 19;
constexpr int COLUMNS_SHOWN = 5;
constexpr int COLUMNS_LIT = 2;
constexpr double SCROLL_TIME = 0.3;

} // namespace

bool ChallengeUIAsc::isDescending() const {
    return type == LevelChallenge::DESCENDING;
}

void ChallengeUIAsc::create() {
    ChallengeUI::create();
    const Ref<QuelTexture> picture = clips::rasterise(createMc("link_challenge_upDown", isDescending() ? 2 : 1));
    const Point corner = getTransformFromProperty("inst_upDown_array")->position();
    // createStrip sizes its windows by _spacing and adds them to windows, so both must be set
    // before it is called.
    _spacing = picture->Width() / RANKS;
    _origin = corner.x + _spacing;
    windows = make<QuelElementContainer>();
    _scrollBase = createStrip(picture, corner, COLUMNS_SHOWN);
    _scrollHighlight = createStrip(picture, corner, COLUMNS_LIT);
    QuelUtils::setObjectColor(_scrollHighlight, 0, 0.9, 0);
    _scrollHighlight->alpha = 0;
}

Ref<QuelElementContainer> ChallengeUIAsc::createStrip(const Ref<QuelTexture>& picture, Point corner, int columns) {
    // A mask, unlike a scissor, follows the meter as it slides and shakes.
    const Ref<QuelTexture>& square = Textures::SquareMask;
    const auto window = windows->addImage(square, corner.x, corner.y, columns * _spacing / square->Width(),
                                          picture->Height() / square->Height());
    window->visible = false;
    const auto strip = make<QuelElementContainer>();
    strip->setPosition(corner);
    strip->addImage(picture)->setMask(window);
    strip->addImage(picture, picture->Width())->setMask(window);
    return strip;
}

void ChallengeUIAsc::displayMiddle() {
    add(windows);
    add(_scrollBase);
    add(_scrollHighlight);
}

// Rank 2 is column 1 and the ace column 13; descending mirrors this, so a king is column 2. A
// column behind the current one moves on a picture: after rank 5 (column 4), rank 3 is column 15,
// not 2. Rank 8 would then be 20, so it becomes 7 and the strip jumps 13 columns, unseen because
// the picture repeats.
void ChallengeUIAsc::setCardValue(int value) {
    int column = value > 1 ? value - 1 : RANKS;
    if (isDescending())
        column = RANKS + 1 - column;
    while (column < _current)
        column += RANKS;
    if (column > WRAP) {
        column -= RANKS;
        _scrollBase->setX(_scrollBase->x() + RANKS * _spacing);
    }
    _current = column;
    scrollTo(_origin - column * _spacing);
}

void ChallengeUIAsc::scrollTo(double targetX) {
    for (const Ref<GenericEaser>& easer : easers)
        easer->terminate();
    const double fromX = _scrollBase->x();
    // Kept in easers as well, so that the next scroll also stops a fade-in still under way.
    const auto relight = [this] {
        easers.push_back(GenericEaser::ease(_scrollHighlight, SCROLL_TIME / 2)->addProp("alpha", 0, 1));
    };
    // Both copies start from the base's x, as a jump in setCardValue moves the base alone.
    easers = {GenericEaser::ease(_scrollBase, SCROLL_TIME)->addProp("x", fromX, targetX),
              GenericEaser::ease(_scrollHighlight, SCROLL_TIME)->addProp("x", fromX, targetX),
              GenericEaser::ease(_scrollHighlight, SCROLL_TIME / 2, {}, closure(this, relight))
                  ->addProp("alpha", _scrollHighlight->alpha, 0)};
}

} // namespace game_lib
