// A turning ring with the loading caption.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class NewLoadingSpinner : public QuelElementContainer {
public:
    // The period is the seconds of one turn.
    explicit NewLoadingSpinner(double period = 2.5);

    void cleanup();

private:
    Ref<QuelImage> ring;
    Ref<QuelImage> caption;
    Ref<GenericEaser> turning;
};

} // namespace game_lib
