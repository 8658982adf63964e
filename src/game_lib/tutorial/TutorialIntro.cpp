/*
 * Shows a dialog with six card backs, then sends copies of them along curves into the board's draw
 * pile while the pile's counter rises. Once the dialog is ready, the copies wait in the board's
 * draw area; the button or a reading timer, whichever comes first, starts the flights, and the
 * last landing closes the dialog. Cleanup can come at any stage, so it stops the timer and the
 * spinning, removes the copies and completes the pile if some cards had not landed.
 */
#include "game_lib/tutorial/TutorialIntro.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_FTUE_addCards";
constexpr int NUMCARDS = 6;
constexpr double CARD_SCALE = 1.2;
constexpr double READING_SECONDS = 3;
constexpr double LEAVING_SECONDS = 0.2;
constexpr double LEAVING_MARGIN = 200;
constexpr double SHORTEST_FLIGHT = 0.3;
constexpr double FLIGHT_STEP = 0.1;
constexpr double SHRINKING_SHARE = 0.6;
constexpr double SPINNING_SHARE = 0.95;
constexpr double LOWEST_ARC = 80;
constexpr double ARC_STEP = 10;
constexpr double APPROACH_DISTANCE = 70;

std::string slotName(int slot) {
    return fmt::format("inst_card_{}", slot);
}

} // namespace

void TutorialIntro::showLevel3Intro(Completion<> next) {
    const auto intro = make<TutorialIntro>(L("LEVEL3_INTRO"));
    intro->onCloseFunction = std::move(next);
    intro->show();
}

TutorialIntro::TutorialIntro(std::string text)
    : NewDialogBase(TEMPLATE), text(std::move(text)), board(GameRoot::currentBoard()) {
    // The dialog has slid off the top by the time the last card lands, so closing has nothing left
    // to animate.
    noClosingAnimation = true;
}

void TutorialIntro::createDialogElements() {
    NewDialogBase::createDialogElements();
    // The template's own button is hidden because a working one is installed in its place next.
    prepareAndInstallComponent(TEMPLATE, {}, 1,
                               NewDialogModList().setText("inst_text", text).hideElement("inst_button"));
    okButton = prepareAndInstallStretchableButton("inst_button", method(this, &TutorialIntro::fillPile), L("OK"));
    // Off until `onDialogReady`, because `fillPile` needs the flying copies, which are made there.
    okButton->disable();
    for (int slot = 1; slot <= NUMCARDS; ++slot)
        addChild(makeCardBack(slot));
}

Ref<QuelImage> TutorialIntro::makeCardBack(int slot) {
    const auto card = make<QuelImage>(CardImages::CardBackTexture);
    layoutComponentFromInstance(card, slotName(slot));
    card->center();
    card->setScale(CARD_SCALE);
    card->interactive = false;
    return card;
}

// Copies of the cards wait under the dialog, at the same places on the screen.
void TutorialIntro::onDialogReady() {
    NewDialogBase::onDialogReady();
    for (int slot = 1; slot <= NUMCARDS; ++slot) {
        // Index 0 puts each copy beneath the draw area's other children. Its layout was worked out
        // in the dialog's coordinates, so the place goes through screen coordinates into those of
        // the draw area.
        const auto card = board->DrawArea->addChildAt(flyingCards.emplace_back(makeCardBack(slot)), 0);
        card->setPosition(board->DrawArea->globalToLocal(localToGlobal(card->position())));
    }
    okButton->enable(false);
    TimeMan::callAfter(method(this, &TutorialIntro::fillPile), READING_SECONDS);
}

void TutorialIntro::fillPile() {
    // A tap after 1 second would otherwise leave the timer to start a second set of flights at 3
    // seconds. Disabling the button shuts out a second tap in the same way.
    TimeMan::cancelCall(method(this, &TutorialIntro::fillPile));
    okButton->disable();
    GenericEaser::ease(this, LEAVING_SECONDS, GenericEaser::ACCEL)
        ->addProp("y", y(), -_dialogBackground->texture()->Height() - LEAVING_MARGIN);
    GameRoot::removeBlurOverlay(true);
    _supressRemoveBlur = true;
    for (int flight = 0; flight < NUMCARDS; ++flight)
        fly(flight);
    TimeMan::frameListen(method(this, &TutorialIntro::spin));
    SoundEffects::play("fillUpCards");
}

// All cards take off together, the last slot first in order of landing. Flight 0 takes 0.3 s and
// flight 5 takes 0.8 s, so they land 0.1 s apart, and each later flight arcs 10 units higher.
void TutorialIntro::fly(int flight) {
    QuelImage* card = flyingCards[NUMCARDS - 1 - flight];
    const double seconds = SHORTEST_FLIGHT + FLIGHT_STEP * flight;
    const double arcY = card->y() - LOWEST_ARC - ARC_STEP * flight;
    GenericEaser::scaleTo(card, GameBoard::DECK_SCALE, GameBoard::DECK_SCALE, SHRINKING_SHARE * seconds,
                          GenericEaser::LINEAR);
    // One turn backwards, ending at the draw button's angle a little before the card lands.
    const int frames = std::max(1, toInt(TimeMan::IdealFPS * seconds * SPINNING_SHARE));
    // With both angles at 0 and 60 frames a second, flight 0 spins for 17 frames (60 * 0.3 * 0.95
    // = 17.1) at about -21.2 degrees each. The minimum of 1 frame keeps the division valid.
    spins.push_back({card, (board->DrawButton->rotation() - card->rotation() - 360) / frames, frames});
    // Both middle points lie at the arc's height, one straight above the start and one 70 units
    // short of the pile, so the card rises, crosses over and drops onto the pile.
    make<BezierTranslate>(card, card->position(), Point{card->x(), arcY},
                          Point{GameBoard::DRAW_X - APPROACH_DISTANCE, arcY},
                          Point{GameBoard::DRAW_X, GameBoard::DECK_Y}, seconds, GenericEaser::LINEAR,
                          closure(this, [this, card] { land(card); }));
}

// Each spin holds its own reference to the card, so the card can be turned even after it has left
// the draw area. Finished spins are erased after the loop, which keeps the iteration valid.
void TutorialIntro::spin() {
    for (Spin& each : spins) {
        each.card->setRotation(each.card->rotation() + each.step);
        --each.framesLeft;
    }
    std::erase_if(spins, [](const Spin& each) { return each.framesLeft == 0; });
    if (spins.empty())
        TimeMan::stopFrameListen(method(this, &TutorialIntro::spin));
}

void TutorialIntro::land(QuelImage* card) {
    card->removeFromParent();
    const int pileSize = board->Level->drawPileCount();
    // Rounded up so that six landings cover the whole pile, and capped below at its size: with 20
    // cards each flight brings 4, and the counter shows 4, 8, 12, 16, 20, 20.
    const int cardsPerFlight = (pileSize + NUMCARDS - 1) / NUMCARDS;
    board->_cardFrame->setCardsLeft(std::min(++landed * cardsPerFlight, pileSize));
    board->DrawButtonContainer->visible = true;
    board->_cardFrame->cardHitPail();
    if (landed == NUMCARDS)
        close();
}

// Another dialog may close this one early, as the pause dialog does; the pile is then filled at once.
void TutorialIntro::cleanup() {
    TimeMan::cancelCall(method(this, &TutorialIntro::fillPile));
    TimeMan::stopFrameListen(method(this, &TutorialIntro::spin));
    spins.clear();
    NewDialogBase::cleanup();
    for (const Ref<QuelImage>& card : std::exchange(flyingCards, {}))
        card->removeFromParent();
    // The board is held weakly and may be gone before the dialog. After a full run `landed` is 6,
    // and the counter is left alone.
    if (landed < NUMCARDS && board && !board->GameOver) {
        board->_cardFrame->setCardsLeft(board->Level->drawPileCount());
        board->DrawButtonContainer->visible = true;
    }
}

} // namespace game_lib
