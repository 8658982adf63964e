// The number on a tile of the store bar.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}
namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class CountBadge : public QuelElementContainer {
public:
    // From the top left corner of the card that it marks.
    static constexpr Point CORNER_OFFSET{-10, 4};

    CountBadge();

    void setText(std::string_view text);
    void fade(bool in);
    // Swells for a step up, shrinks for a step down.
    void pop(int step, const Callback<>& onDone);

private:
    const Ref<QuelElementContainer> QuantityContainer = make<QuelElementContainer>();
    Ref<QuelTextRendered> QuantityText;
    Ref<GenericEaser> ShowQuantityAnim;
};

} // namespace game_lib
