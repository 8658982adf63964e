#include "game_lib/board/Input.h"

#include "game_lib/root/Platform.h"
#include "runtime/display/InputEvents.h"
#include "runtime/host/System.h"

namespace game_lib {

void Input::init() {
    keysDown.clear();
    System::application().addEventListener(KeyboardEvent::KEY_DOWN, &Input::onKeyDown);
    System::application().addEventListener(KeyboardEvent::KEY_UP, &Input::onKeyUp);
}

void Input::onKeyDown(KeyboardEvent& event) {
    if (keysDown.insert(event.keyCode).second && Platform::current)
        Platform::current->onKeyDown(event);
}

void Input::onKeyUp(KeyboardEvent& event) {
    keysDown.erase(event.keyCode);
}

} // namespace game_lib
