// The patterned backdrops of the minigame tabs. A pattern takes many frames' time to fill, and a tab is made afresh
// each time it is entered, so each backdrop is drawn once, at twice its size, and the tabs show that picture.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace runtime {
class Bitmap;
class Timer;
} // namespace runtime

namespace shell {

class Backdrops {
public:
    // Draws those not drawn yet, one a frame, while the hub is open.
    static void prepare();
    // Puts the picture in the place of the holder's instance of a backdrop.
    static void show(Clip& holder, std::string_view instance);

private:
    static Bitmap* picture(std::string_view clipName);
    static void prepareNext();

    static inline std::map<std::string, Ref<Bitmap>, std::less<>> pictures;
    static inline Ref<Timer> preparing;
};

} // namespace shell
