/*
 * Takes a title through its turn in the top bar. `queue` asks for a place, and the queue calls
 * back `show` and `hide`, which slide the placard in and out. `QueueID` and `_isShowing` keep it
 * from being queued again while it waits or shows.
 */
#include "game_lib/effects/placards/GameBoardEffectPlacard.h"

#include "game_lib/assets/PlacardImages.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "zqf/AppBase.h"

namespace game_lib {

namespace {

constexpr double HIDDEN_Y = -200;
constexpr double REST_Y = 40;
constexpr double MAX_TITLE_SCALE = 0.6;
// What the objective panel and the star meter take of the top edge.
constexpr double HUD_WIDTH = 570;

} // namespace

void GameBoardEffectPlacard::QueueEntry::remove() {
    // The entry is emptied before the queue is called, so a removal that comes back here finds
    // nothing. An id whose token has expired is not passed on, as it may now belong to another
    // message.
    const QueueEntry entry = std::exchange(*this, {});
    if (entry.exists())
        TopBarMessageQueue::removeFromQueue(entry.id);
}

GameBoardEffectPlacard::GameBoardEffectPlacard(const Ref<QuelTexture>& texture) : _texture(texture) {
    interactive = false;
    _placardImage = addChild(PlacardImages::buildPlacard(texture));
    _placardImage->setY(0);
    // With 1170 visible, 600 is left beside the HUD. A title 1200 wide is scaled to 0.5, while one
    // 800 wide would get 0.75 and is held at 0.6.
    _placardImage->setScale(std::min(MAX_TITLE_SCALE, (AppBase::VisibleWidth - HUD_WIDTH) / texture->Width()));
}

void GameBoardEffectPlacard::queue() {
    if (_isShowing || QueueID.exists())
        return;
    QueueID = addToQueue();
    checkBypassDisplay();
}

GameBoardEffectPlacard::QueueEntry GameBoardEffectPlacard::addToQueue() {
    // Only the hide closure keeps the token alive after this returns, so the token expires when
    // the queue lets that closure go.
    const auto token = std::make_shared<bool>();
    const int id = TopBarMessageQueue::addToQueue(method(this, &GameBoardEffectPlacard::show),
                                                  closure(this, [this, token] { hide(); }));
    return {id, token};
}

void GameBoardEffectPlacard::checkBypassDisplay() {
    if (QueueID.exists())
        return;
    show();
    hide();
}

void GameBoardEffectPlacard::show() {
    _isShowing = true;
    setX(0);
    GameRoot::currentBoard()->StageEffects->addChild(this);
    slide(HIDDEN_Y, REST_Y, SHOW_TIME, GenericEaser::BOUNCE, false);
}

void GameBoardEffectPlacard::hide(bool) {
    deQueue();
    // A second `hide` starts no slide. The first leaves from the present y, so a drop cut short
    // does not jump.
    if (std::exchange(_isShowing, false))
        slide(y(), HIDDEN_Y, HIDE_TIME, GenericEaser::ACCEL, true);
}

void GameBoardEffectPlacard::slide(double fromY, double toY, double seconds, const Easing& curve, bool remove) {
    // Two easers would otherwise both be setting y.
    if (_anim)
        _anim->terminate();
    _anim = GenericEaser::ease(this, seconds, curve, {}, remove)->addProp("y", fromY, toY);
}

} // namespace game_lib
