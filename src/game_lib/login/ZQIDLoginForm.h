// The e-mail and password form of the maker's account, which asks the sign-in service itself.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class TextField;
}

namespace game_lib {

class ZQIDLoginForm : public Sprite {
public:
    static constexpr double BUTTON_WIDTH = 200;

    // `onAccepted` gets the service's reply, which then holds a token.
    ZQIDLoginForm(std::string host, Callback<const Value&> onAccepted, const Listener& onCancel);

    static Ref<Sprite> makeCancelButton(const Listener& onTap);

private:
    Ref<TextField> addRow(std::string_view label, double top);
    void submit();
    void onReply(const Value& text);

    std::string host;
    Callback<const Value&> onAccepted;
    Ref<TextField> email;
    Ref<TextField> password;
};

} // namespace game_lib
