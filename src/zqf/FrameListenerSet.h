// The listeners of one pass of the frame clock. They may add and remove listeners while the pass runs.
#pragma once

#include "zqf/UpdateEvent.h"

#include <unordered_map>

namespace zqf {

class FrameListenerSet {
public:
    void add(const FrameListener& listener);
    void remove(const FrameListener& listener);
    void clear();

    // Calls those that are in the set both now and at their turn. One that fails is reported and removed.
    void notify(UpdateEvent& event);
    // Lets go of the removed listeners. Not to be called during a pass.
    void sweep();

private:
    struct Slot {
        Completion<UpdateEvent&> listener;
        bool listening = true;
    };

    void retire(Slot& slot);

    std::vector<std::unique_ptr<Slot>> slots;
    std::unordered_map<CallbackKey, Slot*> byListener;
    bool needsSweep = false;
};

} // namespace zqf
