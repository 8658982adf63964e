// What the window and the headless host share: the GL context, the stage, and the work of one frame.
#pragma once

#include "runtime/display/Stage.h"

#include <memory>

struct SDL_Window;

namespace runtime {

class Compositor;

class Host {
public:
    Host(const Host&) = delete;
    virtual ~Host();

    Stage& stage() const { return *stage_; }
    bool active() const { return active_; }
    // Sends the application to the background, or brings it back.
    void setActive(bool active);

protected:
    Host();

    // Makes the window, its context and the stage. Throws an Error that a player can read.
    void openWindow(int width, int height, std::uint32_t flags);
    // Delivers what timers, loads and sounds have to say, and deletes the objects that nobody holds.
    void serviceBetweenFrames();
    // Runs the game's frame, and draws the display list over the GPU's picture in the given framebuffer.
    void renderFrame(unsigned framebuffer);

    SDL_Window* window = nullptr;

private:
    void* context = nullptr;
    Ref<Stage> stage_;
    std::unique_ptr<Compositor> compositor;
    bool active_ = true;
};

} // namespace runtime
