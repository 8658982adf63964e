// Turns a clip's file into its definition. docs/clips.md describes the format.
#pragma once

#include "runtime/display/ClipDefinition.h"

namespace runtime {

class ClipStyles;
class SvgFile;

// Throws an Error that names the file and line of the first fault.
std::shared_ptr<ClipDefinition> readClip(SvgFile& file, const ClipStyles& sharedStyles);

} // namespace runtime
