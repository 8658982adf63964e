// The vocabulary that every layer above the runtime is written in.
#pragma once

#include "runtime/core/Callback.h"
#include "runtime/core/Error.h"
#include "runtime/core/Event.h"
#include "runtime/core/Geometry.h"
#include "runtime/core/Numbers.h"
#include "runtime/core/Object.h"
#include "runtime/core/Strings.h"
#include "runtime/core/Tweenable.h"
#include "runtime/core/Value.h"

#include <optional>
