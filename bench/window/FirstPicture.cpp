// Preloaded into the real program by bench/window-measures: notes the moment the window first shows a picture, that
// is a frame that is not one flat colour, and writes how long that took from TAMBLO_LAUNCHED_NS (CLOCK_REALTIME)
// into the file TAMBLO_FIRST_PICTURE.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <vector>

namespace {

bool shown = false;

std::int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool isPicture(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, bound);
    for (const std::uint32_t pixel : pixels)
        if ((pixel & 0xFFFFFF) != (pixels.front() & 0xFFFFFF))
            return true;
    return false;
}

void report(std::int64_t at) {
    const char* launched = std::getenv("TAMBLO_LAUNCHED_NS");
    const char* path = std::getenv("TAMBLO_FIRST_PICTURE");
    if (!launched || !path)
        return;
    if (FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%.3f\n", double(at - std::strtoll(launched, nullptr, 10)) / 1e9);
        std::fclose(file);
    }
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (!shown && isPicture(window)) {
        shown = true;
        swap(window);
        glFinish();
        report(nowNs());
        return;
    }
    swap(window);
}
