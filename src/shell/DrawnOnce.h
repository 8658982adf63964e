// Minigame art that is slow to draw and shown again and again: the patterned backdrops of the tabs, which take many
// frames' time to fill and are made afresh each time a tab is entered, and twenty-one's chips, of which a rich player
// sees dozens at once. Each is drawn once, at twice its size, and shown as that picture. A backdrop carries the panel
// under its pattern too, so that the panel is not a second layer to fill each frame.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace runtime {
class Bitmap;
class Timer;
} // namespace runtime

namespace shell {

class DrawnOnce {
public:
    // Draws those not drawn yet, a band of rows a frame, while the hub is open.
    static void prepare();
    // Puts the picture in the place of the holder's instance of a backdrop, at the size the hub shows it.
    static void show(Clip& holder, std::string_view instance);
    // Lets go of the backdrops made for the hub's size, when the hub closes.
    static void forgetShownSizes();
    // Makes a clip of the library that shows its picture in the place of its own art.
    static Ref<Clip> create(std::string_view clipName);

private:
    static Bitmap* picture(std::string_view clipName);
    static void prepareNext();

    static inline std::map<std::string, Ref<Bitmap>, std::less<>> pictures;
    // A backdrop scaled to the hub's size once, since scaling the large picture down is slow to do on each visit.
    struct ShownSize {
        double scale;
        Ref<Bitmap> picture;
    };
    static inline std::map<std::string, ShownSize, std::less<>> shownSizes;
    static inline Ref<Timer> preparing;
};

} // namespace shell
