// Darkens the board and lifts some of its elements above the darkening, each where it was on the screen.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

using ElementList = std::vector<Ref<QuelElement>>;

class Spotlight {
public:
    // Does nothing for an empty list.
    void turnOn(const ElementList& elements);
    // Puts back what is still lifted: a card that was played stays where it has gone.
    void turnOff();

private:
    struct HighlightedElement {
        Ref<QuelElement> element;
        Weak<QuelElementContainer> parent;
        int index;
        Point position;
    };

    Weak<QuelElementContainer> cardStage;
    Ref<QuelElement> darkening;
    Ref<GenericEaser> fadingIn;
    std::vector<HighlightedElement> lifted;
};

} // namespace game_lib
