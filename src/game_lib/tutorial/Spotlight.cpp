/*
 * Moves the highlighted elements from their own containers to the board's CardStage, above a dark
 * rectangle, and returns them later. turnOn() records where each one came from in `lifted`, and
 * turnOff() works through that record and empties it.
 */
#include "game_lib/tutorial/Spotlight.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelRect.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double DARKNESS = 0.4;
constexpr double FADE_SECONDS = 0.3;

} // namespace

void Spotlight::turnOn(const ElementList& elements) {
    if (elements.empty())
        return;
    cardStage = GameRoot::currentBoard()->CardStage;
    darkening = cardStage->addChild(make<QuelRect>(AppBase::VisibleWidth + 2, AppBase::ScreenHeight, 0x000000));
    // One unit over on either side: for a screen from 0 to 640 it covers -1 to 641.
    darkening->setX(AppBase::VisibleOffset - 1);
    fadingIn = GenericEaser::ease(darkening, FADE_SECONDS, GenericEaser::LINEAR)->addProp("alpha", 0, DARKNESS);

    for (const Ref<QuelElement>& element : elements) {
        const Ref<QuelElementContainer> parent = element->parent();
        // Recorded before addChild() gives the element a new parent.
        lifted.push_back({element, parent, parent->getChildIndex(element), element->position()});
        element->setPosition(cardStage->globalToLocal(parent->localToGlobal(element->position())));
        cardStage->addChild(element);
    }
}

void Spotlight::turnOff() {
    if (darkening) {
        // A panel closed as it opens fades from where the darkening has got to.
        if (const auto rising = std::exchange(fadingIn, nullptr))
            rising->terminate();
        darkening->interactive = false;
        GenericEaser::fadeOut(std::exchange(darkening, nullptr), FADE_SECONDS, {}, true);
    }
    // Backwards, because each index was taken with the earlier elements already gone. If A and B
    // are lifted from A, B, C, both have index 0; B goes back first, then A before it.
    for (; !lifted.empty(); lifted.pop_back()) {
        const auto& [element, parent, index, position] = lifted.back();
        if (!parent || element->parent() != cardStage)
            continue;
        element->removeFromParent();
        parent->addChildAt(element, std::min(index, parent->numChildren()));
        element->setPosition(position);
    }
}

} // namespace game_lib
