// The place below the display list where the GPU picture shows, and the source of its context.
#pragma once

#include "runtime/core/Event.h"
#include "runtime/gpu/GpuTypes.h"

namespace runtime {

class GpuContext;

// The host keeps an OpenGL ES 3 context current for the whole run, and owns the swap.
class GpuSlot final : public EventDispatcher {
public:
    // Also sent when a lost context has been replaced. A failure is an ErrorEvent::ERROR.
    static constexpr const char* CONTEXT_CREATED = "context3DCreate";
    static constexpr int BASELINE_TEXTURE_SIZE = 2048;
    static constexpr int EXTENDED_TEXTURE_SIZE = 4096;

    static GpuSlot& primary();

    // Where the back buffer lies, in pixels from the top left corner of a stage of that height.
    int x = 0;
    int y = 0;
    int stageHeight = 0;
    bool visible = true;

    // Answers between frames with the most capable profile, up to the one asked for, that the device has.
    void requestContext(GpuProfile best = GpuProfile::baseline);
    // Null until the first is created, and after a failure.
    const Ref<GpuContext>& context() const { return context_; }

    // The framebuffer, of stage size, that serves as the back buffer; at first the window's.
    static void setBackBuffer(unsigned framebuffer) { backBuffer = framebuffer; }
    // Whether a frame to be shown was presented since the last call. Its alpha channel means nothing.
    static bool takePresented();
    // To be called after any use of the driver that did not go through the context.
    static void invalidateState();
    // Frees everything on the GPU. The host calls it last, while its OpenGL context is still current.
    static void shutDown();

    // For tests: clears of the back buffer, and draws to it, are dropped.
    static inline bool skipFilling = false;
    // For tests: the most capable profile that is granted.
    GpuProfile deviceProfile = GpuProfile::baselineExtended;
    // For tests: so many of the next creations fail.
    void failCreations(int count) { failuresLeft = count; }
    // For tests: disposes the context as a device would lose it, and then creates another.
    void loseContext();

    static int liveTextures();
    static int liveBuffers();

private:
    friend class GpuContext;

    void createContext();

    static inline unsigned backBuffer = 0;
    Ref<GpuContext> context_;
    GpuProfile requested = GpuProfile::baseline;
    int failuresLeft = 0;
    bool presented = false;
};

} // namespace runtime
