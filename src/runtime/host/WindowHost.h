// The game's window and its loop.
#pragma once

#include "runtime/host/Host.h"

#include <functional>

union SDL_Event;
struct SDL_Cursor;

namespace runtime {

class WindowHost : public Host {
public:
    // Opens the window, lets `start` put the game on the stage, and loops until it quits. Gives the exit status; what
    // keeps the game from starting is said in one line on standard error.
    static int run(const std::function<void(Stage&)>& start);

private:
    WindowHost();

    void describeSystem() const;
    void setIcon() const;
    void loop();
    void handle(const SDL_Event& event);
    void handleWindowEvent(int kind);
    void showFrame();
    void showScaledFrame();
    void showPointerAndKeyboard();
    // Where the stage shows in the window: as large as fits, in its own shape.
    Rectangle pictureArea() const;
    Point toStage(int windowX, int windowY) const;

    unsigned scalingFramebuffer = 0;
    SDL_Cursor* handCursor = nullptr;
    bool windowHasAlpha = false;
};

} // namespace runtime
