// The commands that every debug console starts with.
#pragma once

#include "zqf/console/Console.h"

namespace zqf {

CommandDefinitions builtInCommands();

} // namespace zqf
