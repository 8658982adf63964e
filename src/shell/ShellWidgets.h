// What the screens on the display list share: their font, their buttons and their coin readouts.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace shell {

// These take the dotted path of a member of the clip.

// Sets a text in the minigame font of the current language, shrunk to fit.
void setCaption(const Clip& clip, std::string_view path, std::string_view text);
void showBalance(const Clip& clip, std::string_view path);
// Makes the member a button, which reacts to a press and release unless another event is named.
void onTap(const Clip& clip, std::string_view path, const Listener& listener, const char* type = "click");
void offTap(const Clip& clip, std::string_view path, const Listener& listener);

// While the popup is on the stage, the Back key is its own and goes no further: a press runs `onBack` of the newest
// such popup, and the press goes on being the popup's until the key is let go.
void takeBackKey(DisplayObject& popup, const Callback<>& onBack);

} // namespace shell
