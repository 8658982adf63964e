#include "game_lib/board/Input.h"

#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"

namespace game_lib {

void Input::init() {
    keysDown.clear();
    // A focused element may keep its keys from bubbling, so keys are taken on their way down to it, and at the
    // stage itself when nothing has the focus.
    Stage& stage = *GameRoot::Singleton->stage();
    for (const bool capture : {true, false}) {
        stage.addEventListener(KeyboardEvent::KEY_DOWN, &Input::onKeyDown, capture);
        stage.addEventListener(KeyboardEvent::KEY_UP, &Input::onKeyUp, capture);
    }
}

void Input::onKeyDown(KeyboardEvent& event) {
    if (event.eventPhase != EventPhase::Bubbling && keysDown.insert(event.keyCode).second && Platform::current)
        Platform::current->onKeyDown(event);
}

void Input::onKeyUp(KeyboardEvent& event) {
    keysDown.erase(event.keyCode);
}

} // namespace game_lib
