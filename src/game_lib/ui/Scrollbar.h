// Arrows, a channel and a thumb that drive a ScrollContainer, drawn from a frame of `link_scrollBars`.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogElementInfo.h"
#include "quelmar/QuelElementContainer.h"
#include "runtime/display/Clip.h"

namespace runtime {
class Stage;
}

namespace game_lib {

class ScrollContainer;

class Scrollbar : public QuelElementContainer {
public:
    Scrollbar(const NewDialogElementInfo* layout, ScrollContainer* container, const Frame& style);

    bool enabled = false;

    bool canScroll() const;
    void cleanup();

private:
    void measureRange(const QuelImage& channel);
    double along(Point point) const { return vertical ? point.y : point.x; }
    void setThumbFraction(double fraction);
    void updateThumb();
    void onArrowDown(Event& event);
    void onArrowUp();
    void onThumbDown(MouseEvent& event);
    void onThumbMove(MouseEvent& event);
    void onThumbUp();

    Weak<ScrollContainer> container;
    Ref<QuelImage> upArrow;
    Ref<QuelImage> downArrow;
    Ref<QuelImage> thumb;
    bool vertical = true;
    double minimum = 0;
    double length = 0;
    double thumbLength = 0;
    // Set while the thumb is dragged.
    Weak<Stage> dragStage;
};

} // namespace game_lib
