// The loading indicator: a turning ring, by default over a dimmer that swallows every touch.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class NewDimmer;
class NewLoadingSpinner;

class RefreshingData {
public:
    RefreshingData() = delete;

    // Does nothing while one is up, and one `clear` ends any number of calls.
    static void show(bool dim = true, double xOffset = 0);
    static void clear();

private:
    static inline Ref<NewDimmer> dimmer;
    static inline Ref<NewLoadingSpinner> spinner;
};

} // namespace game_lib
