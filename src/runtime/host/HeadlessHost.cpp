/*
 * Runs the shared frame work under a caller's control. The clock is frozen, and each step() moves
 * it on by one frame, services timers and loads, and renders into an offscreen window unless in
 * the background. picture() reads that window's framebuffer back.
 */
#include "runtime/host/HeadlessHost.h"

#include "runtime/audio/AudioDevice.h"
#include "runtime/display/Bitmap.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/Clock.h"
#include "runtime/host/System.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace runtime {

HeadlessHost::HeadlessHost(int width, int height, double wallTimeMs) {
    Clock::freeze(wallTimeMs);
    System::screenWidth = width;
    System::screenHeight = height;
    // The override priority also beats an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(SDL_INIT_VIDEO);
    openWindow(width, height, SDL_WINDOW_HIDDEN);
    AudioDevice::openSilent();
}

void HeadlessHost::step() {
    // In milliseconds: at 60 frames a second each step adds about 16.67.
    Clock::advance(1000 / stage().frameRate);
    serviceBetweenFrames();
    if (active())
        renderFrame(0);
    Object::collect();
}

Ref<Bitmap> HeadlessHost::picture() const {
    const int width = stage().stageWidth();
    const int height = stage().stageHeight();
    Bytes rgba(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    GpuSlot::invalidateState();

    auto bitmap = make<Bitmap>(width, height, false);
    std::uint32_t* out = bitmap->editPixels();
    // GL returns the bottom row first and the bitmap starts at the top, so rows are copied last to
    // first.
    for (int row = height - 1; row >= 0; --row) {
        const std::uint8_t* in = rgba.data() + static_cast<size_t>(row) * width * 4;
        for (int column = 0; column < width; ++column, in += 4)
            *out++ = 0xFF000000u | in[0] << 16 | in[1] << 8 | in[2];
    }
    return bitmap;
}

} // namespace runtime
