// A device with the engine running and no game: a frame clock and an empty GPU stage, scaled as the root scales it.
#pragma once

#include "quelmar/QuelStage.h"
#include "rig/Device.h"

namespace rig {

class Scene : public Device {
public:
    explicit Scene(const Options& options = {});

    // Puts an element on the middle layer.
    template <class T>
    Ref<T> add(Ref<T> element) {
        return gpu->getDefaultUILayer()->addChild(element);
    }

    Ref<QuelStage> gpu;
};

} // namespace rig
