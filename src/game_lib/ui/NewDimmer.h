// A dark sheet over the whole GPU stage that swallows every touch.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class NewDimmer : public QuelElementContainer {
public:
    explicit NewDimmer(const Listener& onTap = {}, double darkness = 0.6);

    // On top of the overlay layer.
    static Ref<NewDimmer> addDimmer(const Listener& onTap = {}, double darkness = 0.6);
    void clear();
};

} // namespace game_lib
