// What is alive: objects by class, and the GPU's textures and buffers, as tests of leaks compare them.
#pragma once

#include "rig/Device.h"

#include <map>
#include <string>

namespace rig {

// Each figure is the lowest of so many samples half a second apart, since a screen's scenery comes and goes.
std::map<std::string, int> census(Device& device, int samples);

} // namespace rig
