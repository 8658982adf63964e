// The meter of ascending and descending runs: in place of a bar, a strip of the ranks scrolls to the discard's.
#pragma once

#include "game_lib/map/challenge/ChallengeUI.h"

namespace game_lib {

class ChallengeUIAsc : public ChallengeUI {
public:
    using ChallengeUI::ChallengeUI;

    void setCardValue(int value);

protected:
    void create() override;
    void displayMiddle() override;

private:
    bool isDescending() const;
    // The picture twice, side by side, seen through a window of so many columns.
    Ref<QuelElementContainer> createStrip(const Ref<QuelTexture>& picture, Point corner, int columns);
    void scrollTo(double targetX);

    Ref<QuelElementContainer> _scrollBase;
    Ref<QuelElementContainer> _scrollHighlight;
    Ref<QuelElementContainer> windows;
    std::vector<Ref<GenericEaser>> easers;
    double _origin = 0;
    double _spacing = 0;
    // The column of the discard's rank; -1 before the first.
    int _current = -1;
};

} // namespace game_lib
