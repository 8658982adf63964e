/*
 * Sends a worm across the screen along the row of the played card, clearing the top layer of free
 * cards near that row. WormBurn starts the sweep and lets the card fly out at the top. init picks
 * the side and builds the movie, startCrawling begins the movement after a delay, and
 * onFrameUpdate scans until the worm is past the far edge. The hold taken in go is given back in
 * stop.
 */
#include "game_lib/powerups/WormBurner.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/powerups/BonusCard.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelMovie.h"
#include "vux/messages/Perks.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr double START_DELAY = 0.25;
constexpr double CARD_EXIT_TIME = 0.3;
constexpr double CARD_EXIT_Y = -50;

} // namespace

void WormBurner::WormBurn(GameCard* card) {
    make<WormBurnerBase>(card)->go();
    GameBoard::Singleton->StageEffects->addChild(card);
    // The card makes one full turn and ends 50 above the top edge.
    GenericEaser::ease(card, CARD_EXIT_TIME, GenericEaser::ACCEL, {}, true)
        ->addProp("y", card->y(), CARD_EXIT_Y)
        ->addProp("rotation", card->rotation(), card->rotation() + 360);
}

WormBurnerBase::WormBurnerBase(GameCard* card)
    : CardSweep(card, GameSettings::WormRadius, msg::PerkBuff::PerkBuffType::WORMBURNER_RADIUS) {}

void WormBurnerBase::init() {
    initVars();
    initSafeCards();
    TravellingLeft = Util::randNumber(1) < 0.5;
    // The worm starts a margin outside the edge it crawls away from.
    XPos = TravellingLeft ? AppBase::ScreenWidth + SCREEN_MARGIN : -SCREEN_MARGIN;
    // Read once, so the row stays put while the card itself flies up.
    YPos = Card->y();

    Container = board->StageEffects->addChild(make<QuelElementContainer>());
    Container->interactive = false;
    Container->setY(YPos);
    Ball = Container->addChild(make<QuelMovie>(Textures::WormCrawl.get()));
    Ball->setOffset(45, 75);
    Ball->setX(XPos);
    // Speed and picture are set for a crawl to the right, so a leftward one flips both.
    if (TravellingLeft) {
        Velocity = -Velocity;
        Ball->setScaleX(-Ball->scaleX());
    }
    TimeMan::callAfter(method(this, &WormBurnerBase::startCrawling), START_DELAY);
}

void WormBurnerBase::go() {
    // Taken before the start delay, so the board is already held while the worm waits.
    board->PowerupPauser->increment();
    Running = true;
    startActions();
    SoundEffects::play("godori1");
}

void WormBurnerBase::startCrawling() {
    TimeMan::frameListen(method(this, &WormBurnerBase::onFrameUpdate));
}

void WormBurnerBase::onFrameUpdate(const UpdateEvent& event) {
    XPos += Velocity * event.UpdateIdealDelta;
    Ball->setX(XPos);
    scan();
    // Tested after the scan, so the last position is still scanned.
    if (TravellingLeft ? XPos < -SCREEN_MARGIN : XPos > AppBase::ScreenWidth + SCREEN_MARGIN) {
        TimeMan::stopFrameListen(method(this, &WormBurnerBase::onFrameUpdate));
        TimeMan::callAfterNextFrame(method(this, &WormBurnerBase::stop));
    }
}

bool WormBurnerBase::reaches(const GameCard& target) const {
    // Positive in front of the worm, negative behind it. Crawling left at 500, a card at 450 gives
    // 50 and one at 600 gives -100. There is no lower limit, so a card behind that becomes free
    // later can still be hit, unless it is safe.
    const double ahead = TravellingLeft ? XPos - target.x() : target.x() - XPos;
    return std::abs(target.y() - YPos) <= MaxRadius && ahead <= HIT_OFFSET;
}

void WormBurnerBase::hitCard(GameCard* target) {
    if (!breakThroughOneLayer(target))
        return;
    // The worm's present position sets the side, so a card in front is thrown forward and one
    // behind is thrown back.
    clear(target, XPos);
    BonusCard::countCleared(board->Minilog->NumCardsClearedByWorm, "NumCardsClearedByBird1_500");
}

// The next-frame queue outlives a board.
void WormBurnerBase::stop() {
    Running = false;
    Ball->stop();
    Container->removeFromParent();
    // board is a weak reference and is empty once the board is gone; there is no hold left to give
    // back then.
    if (board)
        board->PowerupPauser->decrement();
}

} // namespace game_lib
