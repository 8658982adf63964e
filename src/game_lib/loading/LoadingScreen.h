// Covers start-up with a line of changing tips, and paces the start-up steps to one a frame.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class Clip;
class Timer;
} // namespace runtime

namespace game_lib {

class LoadingScreen : public Sprite {
public:
    static constexpr double MIN_BLURB_TIME = 2;

    LoadingScreen();

    static void show(bool showCreditLine);
    static void clear();
    static Ref<LoadingScreen> instance() { return Instance; }
    // Runs the step in the next frame; at once when there is no screen.
    static void advance(Completion<> nextStep);
    // Replaces the tips for good.
    static void setLoadingText(std::string_view text);

    void setTopText(std::string_view text);

private:
    void updateText();
    void stopTips();
    void showInTipBar(std::string_view text);
    void runWaitingSteps();

    static inline Ref<LoadingScreen> Instance;

    Ref<Clip> clip;
    std::vector<std::string> tips;
    size_t currentTip = 0;
    Ref<Timer> tipTimer;
    std::vector<Completion<>> waitingSteps;
};

} // namespace game_lib
