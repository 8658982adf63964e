#include "game_lib/board/Input.h"

#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"

namespace game_lib {

void Input::init() {
    keysDown.clear();
    // Keys reach the stage whatever has the focus.
    Stage& stage = *GameRoot::Singleton->stage();
    stage.addEventListener(KeyboardEvent::KEY_DOWN, &Input::onKeyDown);
    stage.addEventListener(KeyboardEvent::KEY_UP, &Input::onKeyUp);
}

void Input::onKeyDown(KeyboardEvent& event) {
    if (keysDown.insert(event.keyCode).second && Platform::current)
        Platform::current->onKeyDown(event);
}

void Input::onKeyUp(KeyboardEvent& event) {
    keysDown.erase(event.keyCode);
}

} // namespace game_lib
