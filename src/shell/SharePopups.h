// The two popups that offer coins for a share. The root makes each once, and calls init1 whenever it shows it.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace runtime {
class BitmapObject;
}

namespace shell {

class SharePopup : public Clip {
protected:
    SharePopup(std::string_view clipName, int shareType) : Clip(clipName), shareType(shareType) {}

    void attachButtons();

private:
    void share();
    void close();

    int shareType;
};

class share_mygame : public SharePopup {
public:
    share_mygame();
    void init1();
};

class share_pic : public SharePopup {
public:
    share_pic();
    void init1();
    // Shows the root's latest screenshot, and fits the popup round it.
    void set_img();

private:
    Ref<BitmapObject> imga;
};

} // namespace shell
