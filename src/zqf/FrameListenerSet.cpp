/*
 * Holds listeners in the order they were added and calls them once a pass. Removal just marks a
 * slot through retire, because the listener may be running at that moment. The sweep later erases
 * marked slots, at the start of notify or when the owner asks for it.
 */
#include "zqf/FrameListenerSet.h"

#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

namespace zqf {

void FrameListenerSet::add(const FrameListener& listener) {
    if (!listener || listener.targetIsGone())
        return;
    // A listener added again before the sweep gets its old slot and place back.
    Slot*& slot = byListener[listener.key()];
    if (!slot)
        slot = slots.emplace_back(std::make_unique<Slot>(Slot{listener})).get();
    slot->listening = true;
}

void FrameListenerSet::remove(const FrameListener& listener) {
    const auto found = byListener.find(listener.key());
    if (found != byListener.end() && found->second->listener == listener)
        retire(*found->second);
}

void FrameListenerSet::clear() {
    for (const auto& slot : slots)
        retire(*slot);
}

void FrameListenerSet::notify(UpdateEvent& event) {
    sweep();
    // The count is fixed first, so listeners added during the pass wait for the next one. Slots
    // are allocated singly, so the reference survives growth of the vector.
    for (size_t index = 0, count = slots.size(); index < count; ++index) {
        Slot& slot = *slots[index];
        if (!slot.listening)
            continue;
        try {
            slot.listener(event);
        } catch (const std::exception& error) {
            TimeMan::onCaughtError(describe(error));
            Console::error("Error in frame listener:", error);
            retire(slot);
        }
    }
}

void FrameListenerSet::sweep() {
    if (!std::exchange(needsSweep, false))
        return;
    // The map goes first, since its keys are read from the slots.
    for (const auto& slot : slots)
        if (!slot->listening)
            byListener.erase(slot->listener.key());
    std::erase_if(slots, [](const auto& slot) { return !slot->listening; });
}

void FrameListenerSet::retire(Slot& slot) {
    slot.listening = false;
    needsSweep = true;
}

} // namespace zqf
