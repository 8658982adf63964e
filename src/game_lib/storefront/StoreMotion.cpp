/*
 * Moves, eases and throws the elements of the in-level store, by way of GenericEaser and
 * ObjectSpinArc. A caller of slide lends its own tween slot: the slot names the motion in
 * progress, so the next slide can end it before starting another.
 */
#include "game_lib/storefront/StoreMotion.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/ObjectSpinArc.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/AppBase.h"

namespace game_lib::store_motion {

void end(Ref<GenericEaser>& tween) {
    // The slot is emptied before terminate runs, so code reached from there finds no running
    // tween.
    if (const auto running = std::exchange(tween, nullptr))
        running->terminate();
}

void slide(Ref<GenericEaser>& tween, QuelElement* element, Point to, double seconds, Easing curve,
           const Callback<>& onDone) {
    end(tween);
    // For an element already in place the slot stays empty and no tween is made.
    if (element->x() == to.x && element->y() == to.y)
        onDone();
    else
        tween = GenericEaser::translateTo(element, to.x, to.y, seconds, std::move(curve), onDone);
}

Ref<GenericEaser> dip(QuelElement* element, double distance, double seconds, const Callback<>& onDone) {
    const auto tween = GenericEaser::ease(element, seconds, GenericEaser::WAVE, onDone);
    tween->addProp("y", element->y(), element->y() + distance)->Reset = true;
    return tween;
}

Ref<GenericEaser> pulse(QuelElement* glow, double period) {
    const auto tween = GenericEaser::ease(glow, period, GenericEaser::WAVE)->addProp("alpha", 0, 1);
    tween->Repeat = tween->Reset = true;
    return tween;
}

Ref<QuelImage> addCentred(QuelElementContainer& parent, const Ref<QuelTexture>& texture, Point at) {
    const auto image = parent.addChild(make<QuelImage>(texture));
    if (texture)
        image->center();
    image->setPosition(at);
    return image;
}

void moveTo(QuelElementContainer& parent, const Ref<QuelElement>& element) {
    // The old parent is needed for the conversion, so this comes before addChild. An element
    // without a parent keeps its coordinates, now read in the new parent.
    if (element->parent())
        element->setPosition(parent.globalToLocal(element->parent()->localToGlobal(element->position())));
    parent.addChild(element);
}

void moveAboveCardFrame(const Ref<QuelElement>& element) {
    const auto board = GameRoot::currentBoard();
    if (!board || !board->CardStage)
        return;
    moveTo(*board->CardStage, element);
    // The index is read after the move, since adding the element can shift its siblings. With the
    // front at 4, the element goes to 5.
    if (const int index = board->_cardFrame ? board->CardStage->getChildIndex(board->_cardFrame->front) : -1;
        index >= 0)
        board->CardStage->setChildIndex(element, index + 1);
}

void throwAway(QuelElement* card, double rightward, Completion<> onGone) {
    constexpr double BELOW_SCREEN = 300;
    ObjectSpinArc::arcTo(card, card->x() + rightward, AppBase::ScreenHeight + BELOW_SCREEN, 1, 1, 1, std::move(onGone));
}

} // namespace game_lib::store_motion
