// Opens the layers below to the renderer.
#pragma once

#include "zqf/Prelude.h"

namespace quelmar {
using namespace zqf;
}
