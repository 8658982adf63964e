// Opens the runtime to the framework.
#pragma once

#include "runtime/core/Core.h"

namespace zqf {
using namespace runtime;
}
