// The content of one tab of the minigame hub. It is made when the tab is entered, and discarded when it is left.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace shell {

class HubTab : public Clip {
public:
    using Clip::Clip;

    // The hub is about to discard the tab. Closing the hub is not leaving: the tab comes back as it was.
    virtual void leave() {}
};

} // namespace shell
