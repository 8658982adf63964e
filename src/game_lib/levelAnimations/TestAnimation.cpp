/*
 * Loops a test clip and writes the given label into its text field through a callback on the name
 * part.
 */
#include "game_lib/levelAnimations/TestAnimation.h"

#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"

namespace game_lib {

namespace {

// The closure owns its copy of the label, as the caller's view may be gone when the part is made.
Callback<DisplayObject&> labelWriter(std::string label) {
    return closure([label = std::move(label)](Clip& part) { part.get<TextField>("inst_text")->setText(label); });
}

} // namespace

TestAnimation::TestAnimation(std::string_view label)
    : InstanceNamedAnimation(
          ClipLibrary::create("anim_test"), {"inst_test", "inst_name"},
          {.instanceCallbacks = {{"inst_name", labelWriter(std::string(label))}}, .useDisk = false}) {
    SetRepeating(true);
}

} // namespace game_lib
