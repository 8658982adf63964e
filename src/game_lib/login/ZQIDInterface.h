// The player's account with the maker, and its login in one of two windows: a web page or a form.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class DisplayObject;
class WebView;
} // namespace runtime

namespace game_lib {

class Dimmer;

class ZQIDInterface {
public:
    ZQIDInterface() = delete;

    static inline std::optional<std::string> UserName = "";
    static inline std::optional<std::string> Email;
    static inline std::optional<std::string> AccessToken;
    // A setting: the host of the sign-in service.
    static inline std::string SignInHost;

    // Loads the stored account.
    static void init();
    static bool isAuthed() { return AccessToken.has_value(); }
    // Signs out, and forgets the stored account.
    static void clear();

    // False, with no callback to follow, while a window is open. Else `onDone` is told once whether the login
    // succeeded.
    static bool startZQIDLoginWebview(Completion<bool> onDone = {});
    static bool startZQIDLogin(Completion<bool> onDone = {});
    // Runs no callback.
    static void close();

private:
    static void open(Completion<bool> onDone, double darkness, const Ref<DisplayObject>& content);
    static void finish(bool success);
    static void onLocationChange(const std::string& address);
    static void acceptLogin(const Value& userName, const Value& email, const Value& token);
    static void saveLogin();

    static inline Ref<WebView> webView;
    static inline Ref<Dimmer> dimmer;
    // The page's cancel button, or the form. There is one exactly while a window is open.
    static inline Ref<DisplayObject> controls;
    static inline Completion<bool> onWindowDone;
};

} // namespace game_lib
