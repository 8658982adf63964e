/*
 * Owns the GL context, stage and compositor, and does the work that each kind of host repeats
 * every frame. openWindow() must succeed before anything else is called, since the stage and
 * compositor do not exist until then. A host then calls serviceBetweenFrames() and, while active,
 * renderFrame().
 */
#include "runtime/host/Host.h"

#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Timer.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/Compositor.h"
#include "runtime/host/System.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/storage/LocalStore.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace runtime {

Host::Host() = default;

// The context stays to the end of the process, because static services still hold textures.
Host::~Host() {
    GpuSlot::shutDown();
    LocalStore::closeDatabase();
    AudioDevice::close();
}

void Host::setActive(bool active) {
    // The new state is stored before the events go out, so listeners that ask active() see it;
    // setting the same state again sends nothing.
    if (std::exchange(active_, active) == active)
        return;
    const char* type = active ? Event::ACTIVATE : Event::DEACTIVATE;
    guarded([&] { System::application().dispatchEvent(type); });
    guarded([&] { stage_->dispatchEvent(type); });
}

void Host::openWindow(int width, int height, std::uint32_t flags) {
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window = SDL_CreateWindow("Tamblo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | flags);
    // A failed window leaves the context null too, so one check covers both failures.
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        throw Error(fmt::format("cannot open a window with OpenGL ES 3: {}", SDL_GetError()));
    stage_ = make<Stage>(width, height);
    compositor = std::make_unique<Compositor>();
}

void Host::serviceBetweenFrames() {
    Timer::fireDue();
    UrlLoader::poll();
    guarded(AudioDevice::poll);
    Object::collect();
}

void Host::renderFrame(unsigned framebuffer) {
    GpuSlot::setBackBuffer(framebuffer);
    stage_->advanceFrame();
    const bool presented = GpuSlot::takePresented();
    if (GpuSlot::skipFilling)
        return;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, stage_->stageWidth(), stage_->stageHeight());
    // glClear obeys the scissor, so one left on by the game's drawing would leave part of the
    // picture uncleared.
    glDisable(GL_SCISSOR_TEST);
    // Clearing after a presented GPU picture would wipe out what the display list is to be drawn
    // over.
    if (!presented) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    guarded([&] { compositor->draw(*stage_); });
    GpuSlot::invalidateState();
}

} // namespace runtime
