/*
 * Holds the one GPU context and replaces it on request. A request only stores the wanted profile
 * and sets a timer; createContext then disposes the old context, settles the profile and reports
 * the outcome by an event.
 */
#include "runtime/gpu/GpuSlot.h"

#include "runtime/core/Timer.h"
#include "runtime/gpu/GpuContext.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace runtime {

namespace {

GpuProfile driverProfile() {
    // Stays 0 if the query fails, which gives none; a limit of 3000 gives baseline.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    if (size >= GpuSlot::EXTENDED_TEXTURE_SIZE)
        return GpuProfile::baselineExtended;
    return size >= GpuSlot::BASELINE_TEXTURE_SIZE ? GpuProfile::baseline : GpuProfile::none;
}

} // namespace

GpuSlot& GpuSlot::primary() {
    static const Ref<GpuSlot> slot = make<GpuSlot>();
    return *slot;
}

void GpuSlot::requestContext(GpuProfile best) {
    requested = best;
    Timer::once(0, method(this, &GpuSlot::createContext));
}

bool GpuSlot::takePresented() {
    GpuSlot& slot = primary();
    // The flag is cleared even while the slot is hidden, so an old frame is not reported later.
    return std::exchange(slot.presented, false) && slot.visible;
}

void GpuSlot::invalidateState() {
    if (GpuContext* context = primary().context_)
        context->invalidateState();
}

void GpuSlot::shutDown() {
    if (const Ref<GpuContext> context = std::exchange(primary().context_, nullptr))
        context->dispose();
}

void GpuSlot::loseContext() {
    if (!context_)
        return;
    // Until the timer runs createContext, context_ still holds this disposed context.
    context_->dispose();
    requestContext(requested);
}

int GpuSlot::liveTextures() {
    return GpuTexture::liveCount();
}

int GpuSlot::liveBuffers() {
    return GpuBuffer::liveCount();
}

void GpuSlot::createContext() {
    if (context_)
        std::exchange(context_, nullptr)->dispose();
    // Profiles ascend in capability, so the least one wins: baselineExtended asked of a driver
    // limited to 2048 gives baseline.
    const GpuProfile profile = std::min({requested, deviceProfile, driverProfile()});
    if (failuresLeft > 0 || profile == GpuProfile::none) {
        failuresLeft = std::max(failuresLeft - 1, 0);
        dispatchEvent(ErrorEvent(ErrorEvent::ERROR, "the device has no graphics context to give"));
        return;
    }
    context_ = make<GpuContext>(*this, profile);
    dispatchEvent(CONTEXT_CREATED);
}

} // namespace runtime
