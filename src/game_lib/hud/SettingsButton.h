// The button at the left end of the map's footer.
#pragma once

#include "game_lib/ui/ButtonBase.h"

namespace game_lib {

class SettingsButton : public ButtonBase {
public:
    explicit SettingsButton(Listener onTap);
};

} // namespace game_lib
