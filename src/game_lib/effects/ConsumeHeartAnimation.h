// Flies a heart from the top bar to where it lies, when a level takes a life, and back when the life is returned.
//
// The caller places the image and owns it. Only what the top bar shows is changed.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelImage.h"

namespace game_lib {

class ConsumeHeartAnimation {
public:
    ConsumeHeartAnimation() = delete;

    // The counter drops half-way. At the end `target` slides aside with the heart, which fades.
    static void consumeHeart(QuelImage* heart, QuelElement* target = nullptr, double scale = 0.56, int numLives = 1,
                             Completion<> onDone = {}, bool particlesAtEnd = false);
    static void consumeTicket(QuelImage* ticket, QuelElement* target = nullptr, double scale = 0.56, int numTickets = 1,
                              Completion<> onDone = {}, bool particlesAtEnd = false);
    // Raising the counter is left to `onDone`.
    static void restoreHeart(QuelImage* heart, double scale = 0.56, int numLives = 1, Completion<> onDone = {},
                             bool particlesAtStart = false);
};

} // namespace game_lib
