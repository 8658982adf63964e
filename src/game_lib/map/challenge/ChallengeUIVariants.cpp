/*
 * Three meters that extend the plain one by building extra parts in create and placing them among
 * its own when shown. One exchanges its bar for another when a mistake is made or undone, one lays
 * a second bar over the first, and one shows a colour swatch chosen by the discard's suit. Each
 * runs the base create first, since its parts build on what that makes.
 */
#include "game_lib/map/challenge/ChallengeUIVariants.h"

#include "game_lib/board/GameCard.h"
#include "game_lib/locale/L.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"

namespace game_lib {

namespace {

constexpr int FRAME_FAIL = 2;
constexpr int FRAME_RED = 1;
constexpr int FRAME_BLACK = 2;
constexpr const char* SWATCH = "inst_alternate_icon";

} // namespace

void ChallengeUINoMistake::create() {
    ChallengeUI::create();
    _progressFail = createImage("link_ingame_HUD_challenge_noMistakesMeter", "inst_noMistakes_meter", true, FRAME_FAIL);
}

void ChallengeUINoMistake::challengeFailed() {
    _count->setText(L("MISTAKE_MADE"));
    shake();
    swap(_progressFail, progress.image);
}

void ChallengeUINoMistake::resetChallenge() {
    _count->setText(L("NO_MISTAKES"));
    swap(progress.image, _progressFail);
}

// Does nothing if the outgoing bar is not on show, so a reset without a failure, or a second
// failure, is harmless. Otherwise the depth is kept: with the outgoing bar at 3, the incoming one
// enters at 4 and drops to 3 on the removal.
void ChallengeUINoMistake::swap(const Ref<QuelImage>& incoming, const Ref<QuelImage>& outgoing) {
    if (!outgoing->parent())
        return;
    addChildAt(incoming, getChildIndex(outgoing) + 1);
    remove(outgoing);
}

void ChallengeUIFever::create() {
    ChallengeUI::create();
    fire = createBar(FIRE_BAR);
    // Both bars measure against the plain bar's length.
    fire.fullScale = progress.fullScale;
}

void ChallengeUIFever::displayMiddle() {
    ChallengeUI::displayMiddle();
    add(fire.image);
    add(fire.cap);
}

void ChallengeUIAlt::create() {
    ChallengeUI::create();
    _next = QuelTextRendered::fromTextField(createLayout()->get<TextField>("inst_next"));
    _next->setText(L("NEXT"));
    _black = createSwatch(FRAME_BLACK);
    _red = createSwatch(FRAME_RED);
}

Ref<QuelImage> ChallengeUIAlt::createSwatch(int frame) const {
    const Ref<Clip> art = createLayout()->get(SWATCH);
    // The frame must be set before rasterising, which draws the clip as it then stands.
    art->gotoAndStop(frame);
    const auto swatch = make<QuelImage>(clips::rasterise(art));
    setPositionFromInfo(getTransformFromProperty(SWATCH), swatch);
    return swatch;
}

void ChallengeUIAlt::display() {
    ChallengeUI::display();
    add(_black);
    add(_red);
    add(_next);
    // Goes in last so that the swatches and label do not cover it.
    add(_success);
}

void ChallengeUIAlt::setCardSuit(int suit) {
    // Black is never hidden; red lies over it. A heart hides red and so reveals black, while a
    // club leaves red on top.
    _red->visible = suit != GameCard::SUIT_DIAMONDS && suit != GameCard::SUIT_HEARTS;
}

} // namespace game_lib
