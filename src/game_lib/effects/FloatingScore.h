// Points that rise from where they were earned, and fade.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class FloatingScore : public Object {
public:
    static constexpr int FLOATING_SCORE_CLEAR_CARD = 1;
    static constexpr int FLOATING_SCORE_CLEAR_STACK = 2;
    static constexpr int FLOATING_SCORE_CLEAR_BOARD = 3;

    static void add(int score, int kind, QuelElementContainer* parent, double x, double y);

    FloatingScore(int score, int kind);

    // Keeps the text inside the design screen.
    void start(QuelElementContainer* parent, double x, double y);

private:
    void addCaption();
    void fadeIn();
    void rise();
    void fadeOut();

    Ref<QuelElementContainer> _floatie;
    int _scoreType;
    int _textWidth;
};

} // namespace game_lib
